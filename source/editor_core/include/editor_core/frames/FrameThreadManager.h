#pragma once

#include <QList>
#include <QPointer>

class FrameThread;

// Steps the running frame-stepped tasks: update() (the frame tick) calls FrameThread::update
// once on each task that was running when the tick began. Tasks are watched, not owned: one
// deleted meanwhile is simply dropped. GUI thread only.
class FrameThreadManager
{
public:
    FrameThreadManager();
    ~FrameThreadManager();
    FrameThreadManager(const FrameThreadManager &) = delete;
    FrameThreadManager &operator=(const FrameThreadManager &) = delete;

    // Starts stepping the task (once, however often it is added).
    void add(FrameThread *thread);
    // Cancels a task of this manager (FrameThread::cancel) and lets it go.
    void cancel(FrameThread *thread);
    void update();
    // Cancels every running task; the manager steps nothing afterwards.
    void shutdown();

    // The tasks that the next tick steps, in the order they were added.
    QList<FrameThread *> threads() const;

private:
    // Forgets deleted and stopped tasks.
    void prune();

    QList<QPointer<FrameThread>> threads_;
    bool shut_down_ = false;
};
