#include "RefreshPacer.h"

#include <gtest/gtest.h>

namespace {

using Korvane::detail::presentFrame;
using Korvane::detail::RefreshClock;
using Korvane::detail::RefreshPeriod;
using namespace std::chrono_literals;

TEST(RefreshPacerTest, FirstFrame_ShownAtOnce)
{
    RefreshClock::time_point next_refresh;
    const RefreshClock::time_point now = RefreshClock::now();
    EXPECT_EQ(presentFrame(now, next_refresh), now);
    EXPECT_EQ(next_refresh, now + RefreshPeriod);
}

TEST(RefreshPacerTest, QuickFrames_OneRefreshApart)
{
    RefreshClock::time_point next_refresh;
    const RefreshClock::time_point start = RefreshClock::now();
    presentFrame(start, next_refresh);
    // Frames that take a millisecond are each shown one refresh after the one before.
    RefreshClock::time_point shown = start;
    for (int frame = 1; frame <= 3; ++frame) {
        shown = presentFrame(shown + 1ms, next_refresh);
        EXPECT_EQ(shown, start + frame * RefreshPeriod) << "frame " << frame;
    }
}

TEST(RefreshPacerTest, SlowFrameOrPause_ShownAtOnceAndPacedFromThere)
{
    RefreshClock::time_point next_refresh;
    const RefreshClock::time_point start = RefreshClock::now();
    presentFrame(start, next_refresh);
    // A frame finished a refresh and a half later has missed its refresh: it does not wait for
    // the next one, and the frame after it waits a whole period from it.
    const RefreshClock::time_point late = start + RefreshPeriod + RefreshPeriod / 2;
    EXPECT_EQ(presentFrame(late, next_refresh), late);
    EXPECT_EQ(presentFrame(late + 1ms, next_refresh), late + RefreshPeriod);
}

} // namespace
