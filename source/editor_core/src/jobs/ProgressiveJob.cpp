#include <editor_core/jobs/ProgressiveJob.h>

#include <korvane/Assert.h>

namespace tbb {

ProgressiveJob::ProgressiveJob(std::unique_ptr<ProgressiveWorker> worker, QObject *parent)
    : QJob(parent)
    , worker_(std::move(worker))
{
}

ProgressiveJob::~ProgressiveJob() = default;

std::unique_ptr<ProgressiveWorker> ProgressiveJob::takeWorker()
{
    return std::move(worker_);
}

bool ProgressiveJob::setValue(int max_value, int value)
{
    emit progressValue(max_value, value);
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

} // namespace tbb
