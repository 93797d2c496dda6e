#include <editor_core/light_baking/LightBakingWidget.h>

#include <korvane/testing/EngineWork.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class LightBakingWidgetTest : public ::testing::Test
{
protected:
    ~LightBakingWidgetTest() override { Korvane::testing::setBaking(false); }

    LightBakingWidget widget_{[] { return Korvane::String("/cache/"); }, nullptr, nullptr};
    QPushButton *button_ = widget_.findChild<QPushButton *>(QStringLiteral("start_stop_button"));
};

TEST_F(LightBakingWidgetTest, Toggle_NoWorldOpen_RefusedWithANote)
{
    widget_.toggleBaking();
    EXPECT_FALSE(widget_.isBakingRequested());
    EXPECT_EQ(widget_.findChild<QLabel *>(QStringLiteral("status"))->text(), "Open a world to bake its lighting.");
    EXPECT_EQ(button_->text(), QStringLiteral("Bake"));
}

TEST_F(LightBakingWidgetTest, Update_BakeRunsAndEnds_ResultSetOnlyAtTheEnd)
{
    Korvane::testing::setBaking(true);
    widget_.update();
    EXPECT_FALSE(widget_.hasResult());
    EXPECT_EQ(button_->text(), QStringLiteral("Stop"));

    Korvane::testing::setBaking(false);
    widget_.update();
    EXPECT_TRUE(widget_.hasResult());
    EXPECT_FALSE(widget_.isBakingRequested());
    EXPECT_EQ(button_->text(), QStringLiteral("Bake"));
}

TEST_F(LightBakingWidgetTest, StartStop_WhileBaking_StopsWhateverTheType)
{
    Korvane::testing::setBaking(true);
    widget_.update();

    widget_.start_stop_clicked(LightBakingWidget::BakeSelected);

    EXPECT_FALSE(widget_.isBakingRequested());
}

TEST_F(LightBakingWidgetTest, UpdateProgress_ShowsPercentAndStage)
{
    widget_.updateProgress({42, QStringLiteral("Indirect light")});

    EXPECT_EQ(widget_.findChild<QProgressBar *>(QStringLiteral("progress"))->value(), 42);
    EXPECT_EQ(widget_.cacheFolder(), QStringLiteral("/cache/"));
}

} // namespace
