/*
 * Runs dispatched tasks on the scheduler's own thread pool, and destruction blocks until the
 * pool's running and queued tasks have finished.
 */
#include <editor_core/assets/SyncScheduler.h>

namespace as {

SyncScheduler::SyncScheduler() = default;

SyncScheduler::~SyncScheduler()
{
    pool_.waitForDone();
}

void SyncScheduler::dispatch(std::function<void()> task)
{
    pool_.start(std::move(task));
}

} // namespace as
