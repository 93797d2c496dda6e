/*
 * Grabs the coverage atlas and turns it into the opacity interpolation map. Each view is rendered
 * through the viewport's opacity G-buffer, whose end event runs the grab material into the view
 * texture that the template then dilates, halves and copies into its cell. After the last view,
 * finish() uploads the whole atlas as a texture, composes it into an atlas-sized output and reads
 * that back asynchronously. onOpacityImage then makes the result the atlas and moves the task to
 * GRAB_RELEASE.
 */
#include <tools/impostor_grabber/GrabOpacityThread.h>

#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <editor_core/render/RenderRitual.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneRender.h>

#include <new>

namespace Impostors {

GrabOpacityThread::GrabOpacityThread(const GrabParams &params)
    : GrabThreadTemplate(params)
{
}

void GrabOpacityThread::prepare()
{
    // A missing material has been logged by the look-up; its pass is then skipped.
    grabMaterial_ = findManualMaterial("Editor::impostor_grab_gbuffer_post");
    if (grabMaterial_)
        grabMaterial_->setState("grab_mode", 0);
    composeMaterial_ = findManualMaterial("Editor::impostor_compose_opacity_map");
    // The compose pass gets the grid size: 8 x 4 views give {8, 4, 0, 0}.
    if (composeMaterial_)
        composeMaterial_->setParameterFloat4("impostor_transform", {float(numPhi_), float(numTheta_), 0.0f, 0.0f});
}

void GrabOpacityThread::setupViewport()
{
    viewport_->setSkipFlags(2);
    viewport_->setRenderMode(1);
    // onOpacityReady runs inside every renderNode call, once that view's opacity G-buffer is
    // complete.
    viewport_->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(this, &GrabOpacityThread::onOpacityReady));
}

void GrabOpacityThread::renderView(const Korvane::Ptr<Korvane::Camera> &camera)
{
    viewport_->renderNode(camera, node_);
}

void GrabOpacityThread::onOpacityReady()
{
    if (grabMaterial_)
        RenderRitual(target_, {viewTexture_}).render(grabMaterial_);
}

bool GrabOpacityThread::finish()
{
    // Returning false lets the template release at once when the compose material is missing; the
    // atlas then stays the raw coverage.
    if (!composeMaterial_)
        return false;
    const Korvane::Ptr<Korvane::Texture> coverage = Korvane::Texture::create(atlas_, 0x400000);
    // The atlas was made at a size textures take: only memory can refuse its copy.
    if (!coverage || coverage->isEmpty())
        throw std::bad_alloc();
    const Korvane::Ptr<Korvane::Texture> output = makeTexture(atlasWidth_, atlasHeight_, imageFormat_, 0x200);
    RenderRitual(target_, {output}).render(composeMaterial_, {coverage});
    Korvane::Render::transferTextureToImage(Korvane::MakeCallback(this, &GrabOpacityThread::onOpacityImage), output);
    return true;
}

void GrabOpacityThread::onOpacityImage(Korvane::Ptr<Korvane::Image> image)
{
    atlas_ = copyImage(image);
    setStep(GRAB_RELEASE);
}

} // namespace Impostors
