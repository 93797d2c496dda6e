/*
 * Tests the light-baking Watcher, which polls the engine's baking flag on each doUpdate and
 * announces status and progress only when they change. Also tests the ProgressWidget, which caps
 * its percent at 100 and emits onStopPressed when its button is clicked.
 */
#include <editor_core/light_baking/LightBakingWatcher.h>

#include <editor_core/light_baking/LightBakingProgressWidget.h>

#include <korvane/testing/EngineWork.h>

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class LightBakingWatcherTest : public ::testing::Test
{
protected:
    // The baking flag is engine-wide, so it is cleared after every test, pass or fail.
    void TearDown() override { Korvane::testing::setBaking(false); }

    LightBakingTool::Watcher watcher_;
};

} // namespace

TEST_F(LightBakingWatcherTest, DoUpdate_StatusChangesAnnouncedOnce)
{
    QSignalSpy status(&watcher_, &LightBakingTool::Watcher::onStatusChanged);
    QSignalSpy progress(&watcher_, &LightBakingTool::Watcher::onProgressChanged);
    watcher_.doUpdate();
    EXPECT_EQ(status.count(), 0);

    Korvane::testing::setBaking(true);
    watcher_.doUpdate();
    // A second poll with the flag unchanged must emit nothing more.
    watcher_.doUpdate();
    ASSERT_EQ(status.count(), 1);
    EXPECT_TRUE(status[0][0].toBool());
    EXPECT_TRUE(watcher_.isBaking());
    // A new bake tells where it starts, then only changes: a bake held by a test stands still.
    ASSERT_EQ(progress.count(), 1);
    // A bake started by the test never advances, so only the starting 0% progress is announced.
    EXPECT_EQ(progress[0][0].value<LightBakingTool::ProgressInfo>().percent, 0);

    Korvane::testing::setBaking(false);
    watcher_.doUpdate();
    ASSERT_EQ(status.count(), 2);
    EXPECT_FALSE(status[1][0].toBool());
    EXPECT_FALSE(watcher_.isBaking());
}

TEST(LightBakingProgressWidget, UpdateProgress_ShowsPercentAndStageAndStopIsAnnounced)
{
    LightBakingTool::ProgressWidget widget(nullptr);
    widget.updateProgress({42, QStringLiteral("Indirect light")});
    EXPECT_EQ(widget.percent(), 42);
    EXPECT_EQ(widget.stageText(), QStringLiteral("Indirect light"));
    // A percent above 100 is shown as 100.
    widget.updateProgress({150, QString()});
    EXPECT_EQ(widget.percent(), 100);

    QSignalSpy stop(&widget, &LightBakingTool::ProgressWidget::onStopPressed);
    widget.findChild<QPushButton *>()->click();
    EXPECT_EQ(stop.count(), 1);
}
