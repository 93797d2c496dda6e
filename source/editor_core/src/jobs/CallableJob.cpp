/*
 * Wraps a std::function as a queue job; once the callable returns, the work reports success.
 */
#include <editor_core/jobs/CallableJob.h>

namespace tbb {

CallableJob::CallableJob(std::function<void()> callable, QObject *parent)
    : QJob(parent)
    , callable_(std::move(callable))
{
}

bool CallableJob::runWork()
{
    callable_();
    return true;
}

} // namespace tbb
