#include <editor_core/jobs/Job.h>

#include <korvane/KorvaneThread.h>

namespace tbb {

void Job::execute()
{
    if (canceled_)
        return;
    // A work that throws (out of memory, above all) leaves success_ false: the job failed, and is
    // reported done all the same.
    Korvane::runThreadBody("Job queue: a job", [this] { success_ = runWork(); });
}

void Job::cancel()
{
    canceled_ = true;
}

bool Job::isCanceled() const
{
    return canceled_;
}

void Job::notifyDone(const JobPtr &)
{
}

bool Job::isSuccess() const
{
    return success_;
}

} // namespace tbb
