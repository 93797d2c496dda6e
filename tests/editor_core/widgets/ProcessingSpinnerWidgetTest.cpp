/*
 * Checks that ProcessingSpinnerWidget advances one step per 80 ms of manual timer time only while
 * spinning. The step wraps after twelve, the widget starts at its size hint, and the step stays
 * put after stop.
 */
#include <editor_core/widgets/ProcessingSpinnerWidget.h>

#include <editor_core/timers/ManualTimers.h>

#include <gtest/gtest.h>

namespace {

TEST(ProcessingSpinnerWidget, StartAndStop_TheBrightDotTurnsOnlyWhileSpinning)
{
    core::testing::ManualTimers timers;
    ProcessingSpinnerWidget spinner;
    EXPECT_FALSE(spinner.isSpinning());
    EXPECT_EQ(spinner.size(), spinner.sizeHint());

    spinner.start();
    EXPECT_TRUE(spinner.isSpinning());
    timers.advance(80);
    EXPECT_EQ(spinner.step(), 1);
    // Twelve dots: the thirteenth step is the first again.
    timers.advance(12 * 80);
    // Twelve more 80 ms ticks from step 1 wrap back to step 1.
    EXPECT_EQ(spinner.step(), 1);

    spinner.stop();
    EXPECT_FALSE(spinner.isSpinning());
    timers.advance(1000);
    // After stop, a further 1000 ms leaves the step where it was.
    EXPECT_EQ(spinner.step(), 1);
    spinner.grab();
}

} // namespace
