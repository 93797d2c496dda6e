/*
 * Pauses the editor for a build from the build's worker thread: execute runs the pause on the GUI
 * thread and waits, queues the matching resume as a post-operation, then reports its single step
 * done.
 */
#include <build_tool/EditorStopper.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

#include <QApplication>
#include <QCoreApplication>
#include <QThread>

namespace build {

int EditorStopper::priority() const
{
    return Priority;
}

bool EditorStopper::execute(core::ProgressListener *listener, PostOperationQueue &queue)
{
    listener->setDescription(QCoreApplication::translate("EditorStopper", "Pausing Editor modules."));
    runOnMainThread(false);
    // Queued before the cancel can be seen, so a cancelled build resumes the editor too.
    queue.add([] { runOnMainThread(true); });
    return listener->setValue(1, 1);
}

void EditorStopper::runOnMainThread(bool resume)
{
    // The call waits for the GUI thread to run the task, so it must come from another thread.
    KORVANE_ASSERT_MSG(QApplication::instance()->thread() != QThread::currentThread(),
                       "QApplication::instance()->thread() != QThread::currentThread()");
    core::MainThreadRunner::runWait(
        [resume] {
            // Pause and resume touch the same three things in the same order, each undoing the
            // other; a global that is not set is skipped.
            if (resume)
                engine::LoopState::releaseUpdate();
            else
                engine::LoopState::stopUpdate();
            if (depr::g.asset_manager) {
                if (resume)
                    depr::g.asset_manager->activateFileSystemWatcher();
                else
                    depr::g.asset_manager->deactivateFileSystemWatcher();
            }
            if (depr::g.editor)
                depr::g.editor->blockSignals(!resume);
            return 1;
        },
        100);
}

} // namespace build
