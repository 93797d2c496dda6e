/*
 * Passes stop and release requests to the engine's loop state; the answer to whether frames are
 * stopped comes from the presenter.
 */
#include <presenter/EngineLoopImpl.h>

#include <presenter/Presenter.h>

#include <editor_core/engine/LoopState.h>

namespace KorvaneEditor {

EngineLoopImpl::EngineLoopImpl(const Presenter *presenter)
    : presenter_(presenter)
{
}

void EngineLoopImpl::stopUpdate()
{
    engine::LoopState::stopUpdate();
}

bool EngineLoopImpl::isStopped() const
{
    // This needs both an idle frame tick and a stopped loop state.
    return presenter_->is_engine_loop_stopped();
}

void EngineLoopImpl::releaseUpdate()
{
    engine::LoopState::releaseUpdate();
}

} // namespace KorvaneEditor
