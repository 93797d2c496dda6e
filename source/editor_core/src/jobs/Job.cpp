#include <editor_core/jobs/Job.h>

#include <korvane/KorvaneLog.h>

#include <exception>

namespace tbb {

void Job::execute()
{
    if (canceled_)
        return;
    try {
        success_ = runWork();
    } catch (const std::exception &error) {
        Korvane::Log::error("Job queue: a job failed with an exception: %s\n", error.what());
        success_ = false;
    } catch (...) {
        Korvane::Log::error("Job queue: a job failed with an unknown exception\n");
        success_ = false;
    }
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
