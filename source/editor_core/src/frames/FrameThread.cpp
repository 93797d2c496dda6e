/*
 * A per-frame task that, once run, sets up its work and registers with the global frame thread
 * manager. stop clears the work, and cancel also emits cancelled.
 */
#include <editor_core/frames/FrameThread.h>

#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/Assert.h>

FrameThread::FrameThread(QObject *parent)
    : QObject(parent)
{}

FrameThread::~FrameThread() = default;

void FrameThread::run()
{
    SOFT_ASSERT(depr::g.frame_thread_manager);
    work_.emplace();
    depr::g.frame_thread_manager->add(this);
}

void FrameThread::stop()
{
    work_.reset();
}

void FrameThread::cancel()
{
    stop();
    emit cancelled();
}
