/*
 * Checks, with time advanced by hand through core::testing::ManualTimers, that ThrottlingTimer
 * expires once after its latest postpone and never after cancel.
 */
#include <editor_core/timers/ThrottlingTimer.h>

#include <editor_core/timers/ManualTimers.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ThrottlingTimer, Postpone_RestartsTheCountdownToOneExpiry)
{
    core::testing::ManualTimers manual;
    core::ThrottlingTimer timer;
    QSignalSpy expired(&timer, &core::ThrottlingTimer::expired);

    timer.postpone(200);
    manual.advance(150);
    // At 150 the new postpone moves expiry to 350, so nothing fires at 300, and it fires once at
    // 350.
    timer.postpone(200);
    manual.advance(150);
    EXPECT_EQ(expired.count(), 0);
    EXPECT_TRUE(timer.isActive());
    manual.advance(50);
    EXPECT_EQ(expired.count(), 1);
    manual.advance(1000);
    EXPECT_EQ(expired.count(), 1);
    EXPECT_FALSE(timer.isActive());

    timer.postpone(10);
    timer.cancel();
    manual.advance(100);
    EXPECT_EQ(expired.count(), 1);
}
