/*
 * Checks that each ScopeTimer, when its scope ends, records its label and elapsed time into a
 * core::testing::ScopeTimings recorder, including timers that run on other threads.
 */
#include <editor_core/timers/ScopeTimer.h>

#include <gtest/gtest.h>

#include <thread>

TEST(ScopeTimerTest, NestedScopes_RecordedInTheOrderTheyEnd)
{
    // The recorder must exist before the timers end for their timings to be kept.
    const core::testing::ScopeTimings timings;
    {
        const ScopeTimer outer("outer");
        {
            const ScopeTimer inner("inner");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_STREQ(outer.label(), "outer");
        EXPECT_GE(outer.elapsedNanoseconds(), 2'000'000);
    }
    // A timer ending on another thread is recorded too, after outer.
    std::thread([] { const ScopeTimer worker("worker"); }).join();

    // Entries are ordered by when the timers ended, so inner comes before outer.
    EXPECT_EQ(timings.labels(), (std::vector<QByteArray>{"inner", "outer", "worker"}));
    const auto measurements = timings.measurements();
    EXPECT_GE(measurements[0].nanoseconds, 2'000'000);
    EXPECT_GE(measurements[1].nanoseconds, measurements[0].nanoseconds);
    EXPECT_EQ(timings.total("inner"), measurements[0].nanoseconds);
    // A label that was never recorded totals 0.
    EXPECT_EQ(timings.total("missing"), 0);
}

TEST(ScopeTimerTest, WithoutRecorder_NothingIsKept)
{
    { const ScopeTimer unseen("unseen"); }
    const core::testing::ScopeTimings timings;
    EXPECT_TRUE(timings.measurements().empty());
}
