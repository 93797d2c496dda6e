/*
 * Keeps a paused flag that pauseRender sets and startRender clears; the constructor ignores its
 * argument.
 */
#include <editor_core/vr/VRPresenter.h>

namespace vr {

VRPresenter::VRPresenter(EditorLogic *)
{
}

void VRPresenter::pauseRender()
{
    paused_ = true;
}

void VRPresenter::startRender()
{
    paused_ = false;
}

} // namespace vr
