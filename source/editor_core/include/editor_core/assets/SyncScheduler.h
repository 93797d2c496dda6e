#pragma once

#include <editor_core/jobs/Queue.h>

#include <editor_core/jobs/WorkerPool.h>

namespace as {

// Runs the tasks of the import system's queue one after another, in order, on one thread of
// its own (on the dispatching thread when that thread can't start): two file operations of the
// pipeline never overlap.
class SyncScheduler : public tbb::Scheduler
{
public:
    SyncScheduler();
    // Waits for the tasks already handed over.
    ~SyncScheduler() override;

    void dispatch(std::function<void()> task) override;

private:
    tbb::WorkerPool pool_{1};
};

} // namespace as
