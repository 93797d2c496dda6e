/*
 * Tests ProgressiveJob running a ProgressiveWorker on the job queue, and checks that CallableJob
 * runs its function once on a worker thread. Description, progress and done signals reach a
 * receiver on the GUI thread in that order. A cancel while the work runs makes the listener's
 * setValue fail, and a cancel before start skips the worker, yet done still comes. A worker that
 * throws is logged and marked failed, and the queue drops its hold once the job is done.
 * ScriptedWorker blocks on semaphores so the test can act at a known point, and makeJob keeps a
 * raw pointer to it after the job takes ownership.
 */
#include <editor_core/jobs/ProgressiveJob.h>

#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>
#include <testsupport/Jobs.h>

#include <korvane/testing/LogCapture.h>
#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

using Korvane::testing::LogCapture;

namespace {

// A worker whose steps the test controls: it reports it started, waits for the go, then
// reports the given progress and returns what the listener let it do.
class ScriptedWorker : public tbb::ProgressiveWorker
{
public:
    // Records its thread, releases started, then blocks on proceed, so the test can connect or
    // cancel while runWork is known to be inside. It then stops at the first setValue that returns
    // false and records whether the listener was interrupted.
    bool runWork(core::ProgressListener *listener) override
    {
        thread = QThread::currentThread();
        started.release();
        proceed.acquire();
        listener->setDescription(QStringLiteral("Copying"));
        for (int value = 1; value <= 3; ++value) {
            // Reports 1/3, 2/3 and 3/3. A false return, as after cancel, ends the work as a
            // failure.
            if (!listener->setValue(3, value)) {
                interrupted = listener->isInterrupted();
                return false;
            }
        }
        return true;
    }

    // Both semaphores start at zero: runWork releases started once, and the test releases proceed.
    QSemaphore started;
    QSemaphore proceed;
    std::atomic<QThread *> thread{nullptr};
    std::atomic<bool> interrupted{false};
};

// A worker that fails by throwing.
template <typename Thrown>
class ThrowingWorker : public tbb::ProgressiveWorker
{
public:
    explicit ThrowingWorker(Thrown thrown)
        : thrown_(thrown)
    {
    }
    // Throws a copy of the stored value whatever its type, so both a std::exception and a plain
    // int reach the queue's handler.
    bool runWork(core::ProgressListener *) override { throw thrown_; }

private:
    Thrown thrown_;
};

struct Made
{
    std::shared_ptr<tbb::ProgressiveJob> job;
    // Stays usable while the job still owns the worker, that is, until takeWorker hands it out.
    ScriptedWorker *worker;
};

Made makeJob()
{
    auto worker = std::make_unique<ScriptedWorker>();
    ScriptedWorker *raw = worker.get();
    return {std::make_shared<tbb::ProgressiveJob>(std::move(worker)), raw};
}

} // namespace

TEST(ProgressiveJob, RunsOnAWorkerThread_ProgressThenDoneOnTheGuiThread)
{
    tbb::Queue queue;
    Made made = makeJob();
    QObject receiver;
    QStringList events;
    QThread *done_thread = nullptr;
    QObject::connect(made.job.get(), &tbb::ProgressiveJob::progressValue, &receiver,
                     [&](int max, int value) { events << QStringLiteral("%1/%2").arg(value).arg(max); });
    QObject::connect(made.job.get(), &tbb::ProgressiveJob::progressDescription, &receiver,
                     [&](const QString &text) { events << text; });

    // The done slot is attached only after the worker has started, which shows that a late
    // connection still gets the signal.
    queue.enqueue(made.job);
    // Connected only after enqueue, and while the work runs: never too late.
    made.worker->started.acquire();
    QObject::connect(made.job.get(), &tbb::QJob::done, &receiver, [&](const tbb::JobPtr &job) {
        events << QStringLiteral("done");
        done_thread = QThread::currentThread();
        EXPECT_EQ(job.get(), made.job.get());
    });
    made.worker->proceed.release();

    ASSERT_TRUE(testsupport::waitForDone(made.job.get()));
    // Delivers any queued cross-thread signal calls still pending for receiver before events is
    // checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_NE(made.worker->thread.load(), QThread::currentThread());
    EXPECT_EQ(done_thread, QThread::currentThread());
    EXPECT_EQ(events, (QStringList{QStringLiteral("Copying"), QStringLiteral("1/3"), QStringLiteral("2/3"),
                                   QStringLiteral("3/3"), QStringLiteral("done")}));
    EXPECT_TRUE(made.job->isSuccess());
    EXPECT_FALSE(made.job->isCanceled());
    // takeWorker hands the worker out once, so the second call returns null.
    EXPECT_EQ(made.job->takeWorker().get(), made.worker);
    EXPECT_EQ(made.job->takeWorker(), nullptr);
}

TEST(ProgressiveJob, CancelWhileRunning_SetValueFailsAndDoneStillComes)
{
    tbb::Queue queue;
    Made made = makeJob();
    queue.enqueue(made.job);
    made.worker->started.acquire();
    made.job->cancel();
    made.worker->proceed.release();

    ASSERT_TRUE(testsupport::waitForDone(made.job.get()));
    EXPECT_TRUE(made.worker->interrupted);
    EXPECT_TRUE(made.job->isCanceled());
    EXPECT_TRUE(made.job->isInterrupted());
    EXPECT_FALSE(made.job->isSuccess());
}

TEST(ProgressiveJob, CancelBeforeStart_WorkerNeverRunsButDoneComes)
{
    tbb::Queue queue;
    // With one thread, waiting sits behind blocker in the queue, so the cancel reaches it before
    // it can start.
    queue.setMaxThreads(1);
    Made blocker = makeJob();
    Made waiting = makeJob();
    queue.enqueue(blocker.job);
    queue.enqueue(waiting.job);
    blocker.worker->started.acquire();
    waiting.job->cancel();
    blocker.worker->proceed.release();

    ASSERT_TRUE(testsupport::waitForDone(waiting.job.get()));
    // thread is still null, so the cancelled job's runWork never ran.
    EXPECT_EQ(waiting.worker->thread.load(), nullptr);
    EXPECT_FALSE(waiting.job->isSuccess());
    EXPECT_TRUE(blocker.job->isSuccess());
}

TEST(ProgressiveJob, ThrowingWorker_IsReportedAsFailed)
{
    struct Case
    {
        std::unique_ptr<tbb::ProgressiveWorker> worker;
        std::string line;
    };
    // A std::exception puts its what() text into the error line, while an int gives the
    // unknown-exception line.
    Case cases[] = {
        {std::make_unique<ThrowingWorker<std::runtime_error>>(std::runtime_error("disk full")),
         "Job queue: a job failed with an exception: disk full\n"},
        {std::make_unique<ThrowingWorker<int>>(42), "Job queue: a job failed with an unknown exception\n"},
    };
    tbb::Queue queue;
    for (Case &c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture capture;
        auto job = std::make_shared<tbb::ProgressiveJob>(std::move(c.worker));
            queue.enqueue(job);
        ASSERT_TRUE(testsupport::waitForDone(job.get()));
        EXPECT_FALSE(job->isSuccess());
        EXPECT_EQ(capture.texts(Korvane::Log::Error), std::vector<std::string>{c.line});
    }
}

TEST(ProgressiveJob, QueueKeepsTheJobUntilDoneThenLetsItGo)
{
    tbb::Queue queue;
    Made made = makeJob();
    std::weak_ptr<tbb::ProgressiveJob> weak = made.job;
    tbb::ProgressiveJob *job = made.job.get();
    queue.enqueue(made.job);
    // From here only the queue owns the job, and once it is done the queue lets go, so weak
    // expires.
    made.job.reset();
    // proceed is released before runWork waits on it. The semaphore keeps the count, so the work
    // goes straight through.
    made.worker->proceed.release();

    // Uses the raw pointer because the test's shared_ptr was reset above.
    ASSERT_TRUE(testsupport::waitForDone(job));
    EXPECT_TRUE(weak.expired());
}

TEST(CallableJob, RunsItsFunctionOnceOnAWorkerThread)
{
    std::atomic<int> calls{0};
    std::atomic<QThread *> thread{nullptr};
    auto job = std::make_shared<tbb::CallableJob>([&] {
        ++calls;
        thread = QThread::currentThread();
    });
    tbb::Queue::instance()->enqueue(job);

    ASSERT_TRUE(testsupport::waitForDone(job.get()));
    EXPECT_EQ(calls, 1);
    EXPECT_NE(thread.load(), QThread::currentThread());
    EXPECT_TRUE(job->isSuccess());
}
