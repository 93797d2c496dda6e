#include <editor_core/frames/FrameThreadManager.h>

#include <editor_core/frames/FrameThread.h>

#include <algorithm>
#include <utility>

FrameThreadManager::FrameThreadManager() = default;

FrameThreadManager::~FrameThreadManager() = default;

void FrameThreadManager::add(FrameThread *thread)
{
    // Null tasks, tasks already listed, and any task offered after shutdown are ignored.
    if (shut_down_ || !thread || threads_.contains(thread))
        return;
    threads_.append(thread);
}

void FrameThreadManager::cancel(FrameThread *thread)
{
    // Only a listed task is cancelled, and it is taken off the list first.
    if (!thread || !threads_.removeAll(thread))
        return;
    thread->cancel();
}

void FrameThreadManager::update()
{
    prune();
    // A step may start, stop or delete tasks; the tasks started now wait for the next tick.
    const QList<QPointer<FrameThread>> current = threads_;
    for (const QPointer<FrameThread> &thread : current) {
        if (thread && thread->isRunning())
            thread->update();
    }
    prune();
}

void FrameThreadManager::shutdown()
{
    shut_down_ = true;
    // The list is emptied before cancelling, so nothing a cancelled task does touches the tasks
    // being walked.
    const QList<QPointer<FrameThread>> current = std::exchange(threads_, {});
    for (const QPointer<FrameThread> &thread : current) {
        if (thread && thread->isRunning())
            thread->cancel();
    }
}

// Lists only live, running tasks; stopped ones not yet pruned are left out.
QList<FrameThread *> FrameThreadManager::threads() const
{
    QList<FrameThread *> result;
    for (const QPointer<FrameThread> &thread : threads_) {
        if (thread && thread->isRunning())
            result.append(thread);
    }
    return result;
}

// Drops deleted tasks and those no longer running.
void FrameThreadManager::prune()
{
    threads_.erase(std::remove_if(threads_.begin(), threads_.end(),
                                  [](const QPointer<FrameThread> &thread) { return !thread || !thread->isRunning(); }),
                   threads_.end());
}
