/*
 * Tests the editor's job queue: the application-owned instance, start order with one thread,
 * shutdown, and how a pluggable Scheduler decides where a job's task runs. HeldScheduler stores
 * each dispatched task so the test can run it on its own thread at a chosen moment.
 * OutOfMemoryScheduler throws bad_alloc from dispatch, and the queue must then cancel the job
 * rather than leave it queued. Jobs report completion through the done signal, and tests read the
 * success and cancel flags afterwards.
 */
#include <editor_core/jobs/Queue.h>

#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/MainThreadRunner.h>
#include <korvane/KorvaneHeap.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/Jobs.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::shared_ptr<tbb::CallableJob> callable(std::function<void()> function)
{
    return std::make_shared<tbb::CallableJob>(std::move(function));
}

// Holds the tasks of a queue until the test runs them, on the test's thread.
class HeldScheduler : public tbb::Scheduler
{
public:
    // Runs nothing itself: each task waits in tasks until the test calls it.
    void dispatch(std::function<void()> task) override { tasks.push_back(std::move(task)); }

    std::vector<std::function<void()>> tasks;
};

// Has no memory to take a task.
class OutOfMemoryScheduler : public tbb::Scheduler
{
public:
    // Every dispatch fails, as a failed allocation of the task would.
    void dispatch(std::function<void()>) override { throw std::bad_alloc(); }
};

} // namespace

TEST(Queue, Instance_IsOneQueueOwnedByTheApplication)
{
    tbb::Queue *queue = tbb::Queue::instance();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(tbb::Queue::instance(), queue);
    EXPECT_EQ(queue->parent(), QCoreApplication::instance());
    EXPECT_GE(queue->maxThreads(), 2);
}

TEST(Queue, OneThread_StartsJobsInTheirOrder)
{
    tbb::Queue queue;
    queue.setMaxThreads(1);
    QMutex mutex;
    std::vector<int> order;
    std::vector<std::shared_ptr<tbb::CallableJob>> jobs;
    for (int i = 0; i < 5; ++i) {
        // Each job records its index under the mutex. With one thread the recorded order must
        // equal the enqueue order.
        jobs.push_back(callable([&, i] {
            QMutexLocker locker(&mutex);
            order.push_back(i);
        }));
        queue.enqueue(jobs.back());
    }
    // Waiting only for the last job is enough because the single thread runs the jobs one after
    // another.
    ASSERT_TRUE(testsupport::waitForDone(jobs.back().get()));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Queue, Shutdown_WaitsForTheRunningJobAndDropsTheQueued)
{
    tbb::Queue queue;
    queue.setMaxThreads(1);
    QSemaphore started;
    std::atomic<int> wait_result{0};
    std::atomic<bool> running_finished{false};
    std::atomic<bool> gui_step_ran{false};
    std::atomic<bool> queued_ran{false};
    // The running job waits for a GUI step that never comes: the GUI thread is inside shutdown.
    auto running = callable([&] {
        started.release();
        // This blocks the worker while the GUI thread sits in shutdown. The test expects runWait
        // to give up with -1 and the step never to run.
        wait_result = core::MainThreadRunner::runWait(
            [&] {
                gui_step_ran = true;
                return 1;
            },
            5);
        running_finished = true;
    });
    auto queued = callable([&] { queued_ran = true; });
    queue.enqueue(running);
    queue.enqueue(queued);
    // Ensures running holds the only thread and queued is still waiting before shutdown begins.
    started.acquire();

    queue.shutdown();
    EXPECT_TRUE(queue.isShutDown());
    EXPECT_TRUE(running_finished);
    EXPECT_EQ(wait_result, -1);
    EXPECT_FALSE(queued_ran);
    EXPECT_TRUE(queued->isCanceled());

    // Queued was cancelled, not run, yet it still reports done.
    ASSERT_TRUE(testsupport::waitForDone(queued.get()));
    EXPECT_FALSE(queued->isSuccess());
    EXPECT_FALSE(gui_step_ran);

    // A job enqueued after shutdown is cancelled and reported done but never run, so queued_ran
    // stays false.
    auto late = callable([&] { queued_ran = true; });
    queue.enqueue(late);
    ASSERT_TRUE(testsupport::waitForDone(late.get()));
    EXPECT_FALSE(queued_ran);
    EXPECT_TRUE(late->isCanceled());
}

TEST(Queue, Scheduler_DecidesWhereTasksRun)
{
    auto scheduler = std::make_unique<HeldScheduler>();
    HeldScheduler *held = scheduler.get();
    tbb::Queue queue(std::move(scheduler));
    std::atomic<QThread *> thread{nullptr};
    auto job = callable([&] { thread = QThread::currentThread(); });
    QSignalSpy done(job.get(), &tbb::QJob::done);
    queue.enqueue(job);
    ASSERT_EQ(held->tasks.size(), 1u);
    EXPECT_EQ(thread.load(), nullptr);

    // Runs the job's task here, on the test thread. done is not emitted during the call and
    // arrives only once wait spins the event loop.
    held->tasks.front()();
    EXPECT_EQ(thread.load(), QThread::currentThread());
    EXPECT_EQ(done.count(), 0);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(job->isSuccess());
}

// The heap's free memory stays while a job runs: its work takes back what it frees.
TEST(Queue, Run_MarksHeapWorkUnderWayWhileTheJobRuns)
{
    auto scheduler = std::make_unique<HeldScheduler>();
    HeldScheduler *held = scheduler.get();
    tbb::Queue queue(std::move(scheduler));
    const int before = Korvane::Heap::figures().work_under_way;
    int during = -1;
    auto job = callable([&] { during = Korvane::Heap::figures().work_under_way; });
    queue.enqueue(job);
    EXPECT_EQ(Korvane::Heap::figures().work_under_way, before) << "marked while only queued";
    ASSERT_EQ(held->tasks.size(), 1u);
    held->tasks.front()();
    // work_under_way rises by one only while the task runs the job, not while the job is merely
    // queued, and falls back afterwards.
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(Korvane::Heap::figures().work_under_way, before);
}

// A job that memory has no room to hand over is cancelled and reports done, with a line, instead
// of staying queued for good with its owner waiting.
TEST(Queue, NoMemoryToHandAJobOver_CancelledAndReportedDone)
{
    const Korvane::testing::LogCapture log;
    tbb::Queue queue(std::make_unique<OutOfMemoryScheduler>());
    bool ran = false;
    auto job = callable([&ran] { ran = true; });
    // dispatch throws, so the job never runs, yet done must still come with the job cancelled and
    // one warning line logged.
    queue.enqueue(job);
    ASSERT_TRUE(testsupport::waitForDone(job.get()));
    EXPECT_TRUE(job->isCanceled());
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{"Job queue: out of memory, a job was cancelled\n"});
}
