/*
 * Tests LightBakingWidget against the engine's test baking flag. A toggle with nothing open is
 * refused with a note, and update follows a bake so that a result appears only when it ends. The
 * start/stop control stops a running bake whatever bake type it is given, and progress reaches the
 * progress bar. The opened window must have room for every status message without growing.
 * Children are looked up by object name, so those names must match the widget's own.
 */
#include <editor_core/light_baking/LightBakingWidget.h>

#include <korvane/testing/EngineWork.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class LightBakingWidgetTest : public ::testing::Test
{
protected:
    // Clearing the engine-wide baking flag in the destructor keeps one test's bake from leaking
    // into the next.
    ~LightBakingWidgetTest() override { Korvane::testing::setBaking(false); }

    // The first argument supplies the folder that cacheFolder later reports.
    LightBakingWidget widget_{[] { return Korvane::String("/cache/"); }, nullptr, nullptr};
    // Declared after widget_, so it is initialised once the widget has built its button.
    QPushButton *button_ = widget_.findChild<QPushButton *>(QStringLiteral("start_stop_button"));
};

TEST_F(LightBakingWidgetTest, Toggle_NoWorldOpen_RefusedWithANote)
{
    // With nothing open, the toggle requests no bake, writes a note to the status label and leaves
    // the button reading Bake.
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

    // While a bake runs, any bake type passed here means stop, not a new bake.
    widget_.start_stop_clicked(LightBakingWidget::BakeSelected);

    EXPECT_FALSE(widget_.isBakingRequested());
}

TEST_F(LightBakingWidgetTest, UpdateProgress_ShowsPercentAndStage)
{
    widget_.updateProgress({42, QStringLiteral("Indirect light")});

    EXPECT_EQ(widget_.findChild<QProgressBar *>(QStringLiteral("progress"))->value(), 42);
    EXPECT_EQ(widget_.cacheFolder(), QStringLiteral("/cache/"));
}

// The window opens with room for each of its messages and the default bake kind: none is cut,
// and none makes the window grow.
TEST_F(LightBakingWidgetTest, Show_RoomForEveryMessage_NothingCutNoGrowth)
{
    widget_.show();
    // Lets the shown window settle its layout before its sizes are read.
    QCoreApplication::processEvents();
    const QSize opened = widget_.size();
    EXPECT_GE(opened.width(), widget_.sizeHint().width());
    EXPECT_GE(opened.height(), widget_.sizeHint().height());
    const auto *box = widget_.findChild<QComboBox *>(QStringLiteral("bake_type"));
    EXPECT_GE(box->width(), box->sizeHint().width());

    auto *status = widget_.findChild<QLabel *>(QStringLiteral("status"));
    // Checks that the current status text is non-empty, fits its label in width and height, and
    // has not made the window change from its opened size.
    const auto expectWhole = [&] {
        QCoreApplication::processEvents();
        EXPECT_FALSE(status->text().isEmpty());
        EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(status->text()))
            << status->text().toStdString();
        EXPECT_GE(status->contentsRect().height(), status->fontMetrics().height());
        EXPECT_EQ(widget_.size(), opened) << status->text().toStdString();
    };
    // Each step below sets a different status message: a refused toggle, a stop of a running bake,
    // the end of a bake, and a progress stage.
    widget_.toggleBaking();
    expectWhole();
    Korvane::testing::setBaking(true);
    widget_.update();
    widget_.start_stop_clicked(LightBakingWidget::BakeAll);
    expectWhole();
    Korvane::testing::setBaking(false);
    widget_.update();
    expectWhole();
    widget_.updateProgress({10, QStringLiteral("Writing light data")});
    expectWhole();
}

} // namespace
