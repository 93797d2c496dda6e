#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/jobs/ThreadStart.h>
#include <editor_core/jobs/WorkerPool.h>
#include <editor_core/testing/ThreadStart.h>

#include <korvane/KorvaneVector.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <testsupport/Jobs.h>

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Korvane::Log;
using Korvane::testing::LogCapture;
using Korvane::testing::ScopedFailingAllocation;
using Korvane::testing::ScopedQtMessagesTakeMemory;
using Korvane::testing::Shortage;
using Korvane::testing::ShortThreads;

// The warning lines of `log` that begin with `start`.
int warningsStartingWith(const LogCapture &log, const std::string &start)
{
    int n = 0;
    for (const std::string &text : log.texts(Log::Warning))
        n += text.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}

// Takes a block of the engine allocator, as the engine's containers do.
void takeEngineMemory()
{
    Korvane::Vector<int> values;
    values.resize(64);
}

const std::string Refused = "A thread could not start: ";

// Whether `work` returns within a bound far beyond what it needs: a wait that never ends fails
// the test instead of holding the run. `work` runs on a thread of its own, left behind when it
// hangs, so it must own all it touches.
bool endsInTime(std::function<void()> work)
{
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> future = ended->get_future();
    std::thread([work = std::move(work), ended] {
        work();
        ended->set_value();
    }).detach();
    return future.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
}

} // namespace

TEST(WorkerPool, TasksBeyondItsThreadsAllRunOnThem)
{
    std::atomic<int> ran{0};
    std::set<std::thread::id> threads;
    QMutex mutex;
    {
        tbb::WorkerPool pool(3);
        for (int i = 0; i < 50; ++i) {
            pool.start([&] {
                ++ran;
                QMutexLocker locker(&mutex);
                threads.insert(std::this_thread::get_id());
            });
        }
        pool.waitForDone();
        EXPECT_EQ(ran.load(), 50);
        EXPECT_LE(pool.threadCount(), 3);
    }
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

// Under a process cap a pool gets fewer threads than it asks for, or none: every task still runs,
// on the threads it got or, without any, on the caller; nothing waits for a thread that never
// started.
TEST(WorkerPool, RefusedThreads_EveryTaskRunsAndWaitingEnds)
{
    for (const int starting : {0, 1, 2}) {
        const LogCapture log;
        const tbb::testing::ScopedThreadStartRefusal refusal(starting);
        std::atomic<int> ran{0};
        std::atomic<int> on_caller{0};
        const std::thread::id caller = std::this_thread::get_id();
        // The pool's threads hold their tasks until all are given, so each task finds them busy
        // and asks for another thread, however the system schedules them.
        std::promise<void> given;
        const std::shared_future<void> all_given = given.get_future().share();
        tbb::WorkerPool pool(4);
        for (int i = 0; i < 20; ++i) {
            pool.start([&] {
                ++ran;
                if (std::this_thread::get_id() == caller)
                    ++on_caller;
                else
                    all_given.wait();
            });
        }
        given.set_value();
        pool.waitForDone();
        EXPECT_EQ(ran.load(), 20) << starting;
        EXPECT_EQ(pool.threadCount(), starting) << starting;
        EXPECT_EQ(on_caller.load(), starting == 0 ? 20 : 0) << starting;
        // Once for the refusals in a row, not for every task.
        EXPECT_EQ(warningsStartingWith(log, Refused), 1) << starting;
    }
}

// A task that throws is done wherever it ran: on the caller its exception leaves start(), on a
// thread of the pool it is logged and the pool runs the next one; waiting and ending the pool
// return either way.
TEST(WorkerPool, ThrowingTask_CountedDone_WaitingAndEndingReturn)
{
    for (const bool on_caller : {true, false}) {
        SCOPED_TRACE(on_caller ? "on the caller" : "on a thread of the pool");
        const LogCapture log;
        std::unique_ptr<tbb::testing::ScopedThreadStartRefusal> refusal;
        if (on_caller)
            refusal = std::make_unique<tbb::testing::ScopedThreadStartRefusal>();
        struct Outcome
        {
            std::atomic<int> ran{0};
            std::atomic<int> thrown_to_caller{0};
        };
        auto outcome = std::make_shared<Outcome>();
        EXPECT_TRUE(endsInTime([outcome] {
            tbb::WorkerPool pool(1);
            const std::function<void()> tasks[] = {
                [] { throw std::runtime_error("no room for the rewrite"); },
                [] { throw std::bad_alloc(); },
                [outcome] { ++outcome->ran; },
            };
            for (const std::function<void()> &task : tasks) {
                try {
                    pool.start(task);
                } catch (const std::exception &) {
                    ++outcome->thrown_to_caller;
                }
            }
            pool.waitForDone();
        }));
        EXPECT_EQ(outcome->ran.load(), 1);
        EXPECT_EQ(outcome->thrown_to_caller.load(), on_caller ? 2 : 0);
        EXPECT_EQ(log.contains("Worker pool: a task failed with an exception: no room for the rewrite\n"), !on_caller);
        EXPECT_EQ(log.contains("Worker pool: a task ran out of memory\n"), !on_caller);
    }
}

TEST(WorkerPool, OneThreadAtATimeWhenSoLimited)
{
    tbb::WorkerPool pool(4);
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    pool.setMaxThreadCount(1);
    for (int i = 0; i < 20; ++i) {
        pool.start([&] {
            most = std::max(most.load(), ++running);
            std::this_thread::yield();
            --running;
        });
    }
    pool.waitForDone();
    EXPECT_EQ(most.load(), 1);
}

TEST(RunInBackground, OnAThreadOfItsOwn_OrOnTheCallerWhenNoneStarts)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool refused : {false, true}) {
        const LogCapture log;
        std::unique_ptr<tbb::testing::ScopedThreadStartRefusal> refusal;
        if (refused)
            refusal = std::make_unique<tbb::testing::ScopedThreadStartRefusal>();
        std::thread::id ran_on;
        QFuture<void> future = tbb::runInBackground([&] { ran_on = std::this_thread::get_id(); });
        if (refused)
            EXPECT_TRUE(future.isFinished());
        future.waitForFinished();
        EXPECT_EQ(ran_on == caller, refused);
        EXPECT_EQ(warningsStartingWith(log, Refused), refused ? 1 : 0);
    }
}

// With no thread to be had, the editor's job queue cancels its jobs (they count on a thread of
// their own, waiting for the GUI thread) and the import system's serial queue runs its file
// operations on the caller; both report every job done, and shutting down waits for nothing.
TEST(Queue, RefusedThreads_JobsCancelledOrRunOnTheCallerAndReportDone)
{
    for (const bool serial : {false, true}) {
        const LogCapture log;
        const tbb::testing::ScopedThreadStartRefusal refusal;
        tbb::Queue queue(serial ? std::make_unique<as::SyncScheduler>() : nullptr);
        std::atomic<int> ran{0};
        std::vector<std::shared_ptr<tbb::CallableJob>> jobs;
        std::vector<std::unique_ptr<QSignalSpy>> done;
        for (int i = 0; i < 3; ++i) {
            jobs.push_back(std::make_shared<tbb::CallableJob>([&] { ++ran; }));
            done.push_back(std::make_unique<QSignalSpy>(jobs.back().get(), &tbb::QJob::done));
            queue.enqueue(jobs.back());
        }
        for (size_t i = 0; i < jobs.size(); ++i) {
            ASSERT_TRUE(done[i]->count() == 1 || done[i]->wait(10000)) << serial << i;
            EXPECT_EQ(jobs[i]->isSuccess(), serial) << serial << i;
            EXPECT_EQ(jobs[i]->isCanceled(), !serial) << serial << i;
        }
        EXPECT_EQ(ran.load(), serial ? 3 : 0) << serial;
        queue.shutdown();
        EXPECT_GE(warningsStartingWith(log, Refused), 1) << serial;
        EXPECT_EQ(warningsStartingWith(log, "Job queue: no thread could start, a job was cancelled\n"), serial ? 0 : 3)
            << serial;
    }
}

// A thread is refused most often when memory runs short: the refusal is told without asking
// memory for any, and the start gives a thread that is not joinable instead of throwing.
TEST(StartThread, RefusedWhereMemoryIsOut_ToldWithoutAskingForMemory)
{
    const LogCapture log;
    const ScopedQtMessagesTakeMemory messages;
    const tbb::testing::ScopedThreadStartRefusal refusal;
    const ScopedFailingAllocation failing(0, Shortage::Lasting, ShortThreads::Calling);
    EXPECT_THROW(takeEngineMemory(), std::bad_alloc);
    bool ran = false;
    std::thread thread = tbb::startThread([&ran] { ran = true; });
    EXPECT_FALSE(thread.joinable());
    EXPECT_FALSE(ran);
    EXPECT_EQ(warningsStartingWith(log, Refused), 1);
}

// Work that runs out of memory on a thread of its own ends there, told by one line made without
// memory (where a Qt message would need it), and nothing waits for it for good: the future
// finishes, the pool's waiting returns, the job reports done as failed.
TEST(ThreadBody, OutOfMemoryOnItsThread_RefusedWithOneLineAndWaitingEnds)
{
    struct Case
    {
        const char *line;
        // Runs `work` as a body of its kind and returns once whoever waits for it may go on.
        std::function<void(std::function<void()> work)> runAndWait;
    };
    const Case cases[] = {
        {"Background work ran out of memory\n",
         [](std::function<void()> work) { tbb::runInBackground(std::move(work)).waitForFinished(); }},
        {"Worker pool: a task ran out of memory\n",
         [](std::function<void()> work) {
             tbb::WorkerPool pool(1);
             pool.start(std::move(work));
             pool.waitForDone();
         }},
        {"Job queue: a job ran out of memory\n",
         [](std::function<void()> work) {
             tbb::Queue queue;
             const auto job = std::make_shared<tbb::CallableJob>(std::move(work));
             queue.enqueue(job);
             ASSERT_TRUE(testsupport::waitForDone(job.get()));
             EXPECT_FALSE(job->isSuccess());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const LogCapture log;
        const ScopedQtMessagesTakeMemory messages;
        std::atomic<bool> went_on{false};
        {
            const ScopedFailingAllocation failing(0, Shortage::Lasting, ShortThreads::Others);
            c.runAndWait([&went_on] {
                takeEngineMemory();
                went_on = true;
            });
            EXPECT_TRUE(failing.failed());
        }
        EXPECT_FALSE(went_on);
        EXPECT_EQ(log.texts(Log::Error), std::vector<std::string>{c.line});
    }
}
