/*
 * Checks that check() starts a run when the engine reports compiled shaders, and that the
 * watcher's one-second timer ends the run only once a tick finds nothing compiling. The timers are
 * manual, so time moves only through advance().
 */
#include <tools/watchers/ShadersCompilationWatcher.h>

#include <editor_core/timers/ManualTimers.h>

#include <korvane/testing/EngineWork.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ShadersCompilationWatcherTest : public ::testing::Test
{
protected:
    // The compiled-shader count is global test state in the engine, so it is zeroed for the next
    // test.
    void TearDown() override { Korvane::testing::setNumCompiledShaders(0); }

    core::testing::ManualTimers timers_;
    ShadersCompilationWatcher watcher_;
    // Members initialise in declaration order, so the spies are built after watcher_, whose
    // address they take.
    QSignalSpy started_{&watcher_, &ShadersCompilationWatcher::started};
    QSignalSpy finished_{&watcher_, &ShadersCompilationWatcher::finished};
};

} // namespace

TEST_F(ShadersCompilationWatcherTest, Check_NothingCompiled_StaysInactive)
{
    watcher_.check();
    timers_.advance(5000);
    EXPECT_FALSE(watcher_.isActive());
    EXPECT_EQ(started_.count(), 0);
    EXPECT_EQ(finished_.count(), 0);
}

TEST_F(ShadersCompilationWatcherTest, Check_CompilingThenQuietForASecond_StartsAndFinishesOnce)
{
    Korvane::testing::setNumCompiledShaders(3);
    watcher_.check();
    watcher_.check();
    EXPECT_EQ(started_.count(), 1);
    EXPECT_TRUE(watcher_.isActive());

    // Still compiling when the second is up: it stays.
    timers_.advance(1000);
    EXPECT_TRUE(watcher_.isActive());
    Korvane::testing::setNumCompiledShaders(0);
    // The count drops to zero at 1000 ms, and the watcher is still active at 1999 ms. It switches
    // off at 2000 ms, which is the first tick that sees nothing compiling.
    timers_.advance(999);
    EXPECT_TRUE(watcher_.isActive());
    timers_.advance(1);
    EXPECT_FALSE(watcher_.isActive());
    EXPECT_EQ(finished_.count(), 1);

    // A new compilation is a new run.
    Korvane::testing::setNumCompiledShaders(1);
    // After a finished run, a new check that sees compiling emits started again.
    watcher_.check();
    EXPECT_EQ(started_.count(), 2);
}
