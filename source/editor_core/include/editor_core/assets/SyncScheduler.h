#pragma once

#include <editor_core/jobs/Queue.h>

#include <QThreadPool>

namespace as {

// Runs the tasks of the import system's queue one after another, in order, on one thread of
// its own: two file operations of the pipeline never overlap.
class SyncScheduler : public tbb::Scheduler
{
public:
    SyncScheduler();
    // Waits for the tasks already handed over.
    ~SyncScheduler() override;

    void dispatch(std::function<void()> task) override;

private:
    QThreadPool pool_;
};

} // namespace as
