/*
 * Runs a ProgressiveWorker as a queue job and passes this job to the worker as its progress sink.
 * Progress and description go out as signals, and setValue also tells the worker whether it may go
 * on. While any ProgressLockstep exists, each setValue on a non-GUI thread blocks until the GUI
 * thread has handled its earlier events.
 */
#include <editor_core/jobs/ProgressiveJob.h>

#include <korvane/Assert.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace tbb {

namespace {

// A count rather than a flag, so nested ProgressLockstep scopes work.
std::atomic<int> lockstep_count{0};

// Returns once the GUI thread has handled every event posted to it before: a queued progress
// report among them.
void waitForGuiThread()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        QMetaObject::invokeMethod(application, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace

ProgressiveJob::ProgressiveJob(std::unique_ptr<ProgressiveWorker> worker, QObject *parent)
    : QJob(parent)
    , worker_(std::move(worker))
{
}

ProgressiveJob::~ProgressiveJob() = default;

std::unique_ptr<ProgressiveWorker> ProgressiveJob::takeWorker()
{
    // After this, runWork fails its soft assert and returns false.
    return std::move(worker_);
}

bool ProgressiveJob::setValue(int max_value, int value)
{
    emit progressValue(max_value, value);
    if (lockstep_count.load() > 0)
        waitForGuiThread();
    return !isCanceled();
}

bool ProgressiveJob::isInterrupted() const
{
    return isCanceled();
}

void ProgressiveJob::setDescription(const QString &description)
{
    emit progressDescription(description);
}

bool ProgressiveJob::runWork()
{
    SOFT_ASSERT_RETURN(worker_, false);
    return worker_->runWork(this);
}

namespace testing {

ProgressLockstep::ProgressLockstep()
{
    ++lockstep_count;
}

ProgressLockstep::~ProgressLockstep()
{
    --lockstep_count;
}

} // namespace testing

} // namespace tbb
