#pragma once

#include <QMetaType>

#include <memory>

namespace tbb {

class JobInterface;
using JobPtr = std::shared_ptr<JobInterface>;

// A unit of work that tbb::Queue runs on one of its threads.
class JobInterface
{
public:
    virtual ~JobInterface() = default;

    // Runs the work on the calling thread; does nothing once cancelled. Never throws.
    virtual void execute() = 0;
    // Thread-safe. A job cancelled before it starts never runs its work.
    virtual void cancel() = 0;
    virtual bool isCanceled() const = 0;
    // Called once by the queue on its own thread (the GUI thread) after execute() has returned,
    // through an event posted then, so after every queued signal the work emitted.
    virtual void notifyDone(const JobPtr &self) = 0;
};

} // namespace tbb

Q_DECLARE_METATYPE(tbb::JobPtr)
