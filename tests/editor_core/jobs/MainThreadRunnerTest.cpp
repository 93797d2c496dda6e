/*
 * Tests that runWait calls its step directly when it is already on the GUI thread. When a queued
 * worker job calls it instead, the GUI thread runs the step and the worker gets back the step's
 * return value.
 */
#include <editor_core/jobs/MainThreadRunner.h>

#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>
#include <testsupport/Jobs.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

TEST(MainThreadRunner, OnTheGuiThread_CallsDirectly)
{
    bool called = false;
    const int result = core::MainThreadRunner::runWait(
        [&] {
            called = true;
            return 7;
        },
        100);
    EXPECT_TRUE(called);
    EXPECT_EQ(result, 7);
}

TEST(MainThreadRunner, FromAWorker_RunsTheStepOnTheGuiThreadAndReturnsItsResult)
{
    // These are atomics because the worker job and the GUI thread write them while the test thread
    // reads them.
    std::atomic<QThread *> step_thread{nullptr};
    std::atomic<int> result{0};
    auto job = std::make_shared<tbb::CallableJob>([&] {
        result = core::MainThreadRunner::runWait(
            [&] {
                step_thread = QThread::currentThread();
                return 42;
            },
            10);
    });
    tbb::Queue::instance()->enqueue(job);

    // The nested event loop of the wait serves the step.
    ASSERT_TRUE(testsupport::waitForDone(job.get()));
    EXPECT_EQ(result, 42);
    // The step ran on the test's own thread, the GUI thread, although runWait was called from the
    // worker.
    EXPECT_EQ(step_thread.load(), QThread::currentThread());
}
