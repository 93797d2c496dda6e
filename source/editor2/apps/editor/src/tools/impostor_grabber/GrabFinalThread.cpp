/*
 * Fills the base thread's two hooks: setupViewport clears node light usage, sets the skip flags
 * and a null environment texture path, and renderView draws node_ alone into viewTexture_ for each
 * camera.
 */
#include <tools/impostor_grabber/GrabFinalThread.h>

namespace Impostors {

GrabFinalThread::GrabFinalThread(const GrabParams &params)
    : GrabThreadTemplate(params)
{
}

void GrabFinalThread::setupViewport()
{
    viewport_->setNodeLightUsage(0);
    viewport_->setSkipFlags(0x12);
    viewport_->setEnvironmentTexturePath(nullptr);
}

void GrabFinalThread::renderView(const Korvane::Ptr<Korvane::Camera> &camera)
{
    viewport_->renderNodeTexture2D(camera, node_, viewTexture_);
}

} // namespace Impostors
