/*
 * Grabs the vegetation translucence atlas: each view is rendered once with the object and one
 * world light placed at CameraLight::C relative to the camera. During that render, the viewport's
 * begin-composite-deferred event runs the lighting pass into lightTexture_. It then softens the
 * result straight into the view texture, which the template dilates, halves and copies into its
 * cell.
 */
#include <tools/impostor_grabber/GrabVegetationTranslucenceThread.h>

#include <tools/impostor_grabber/ImpostorHelpers.h>
#include <tools/impostor_grabber/ImpostorLights.h>
#include <tools/impostor_grabber/VegetationLightScope.h>

#include <editor_core/render/RenderRitual.h>

#include <korvane/KorvaneCallback.h>

namespace Impostors {

GrabVegetationTranslucenceThread::GrabVegetationTranslucenceThread(const GrabParams &params)
    : GrabThreadTemplate(params)
{
}

void GrabVegetationTranslucenceThread::prepare()
{
    light_ = makeVegetationLight();
    nodes_.clear();
    // The light is added to the node list so renderNodes draws it with the object; release()
    // clears the list and releases the light.
    nodes_.append(node_);
    nodes_.append(light_);
    lightingMaterial_ = findManualMaterial("Editor::impostor_grab_lighting_post");
    softenMaterial_ = findManualMaterial("Editor::impostor_soften_translucence_post");
    lightTexture_ = makeTexture(renderWidth_, renderHeight_, 3, 0x200);
}

void GrabVegetationTranslucenceThread::release()
{
    lightTexture_ = {};
    nodes_.clear();
    releaseLight(light_);
}

void GrabVegetationTranslucenceThread::setupViewport()
{
    viewport_->setNodeLightUsage(2);
    viewport_->setSkipFlags(2);
    viewport_->setRenderMode(2);
    viewport_->getEventBeginCompositeDeferred().connect(
        Korvane::MakeCallback(this, &GrabVegetationTranslucenceThread::onVegetationTranslucenceLit));
    viewport_->setEnvironmentTexturePath(nullptr);
}

void GrabVegetationTranslucenceThread::onVegetationTranslucenceLit()
{
    RenderRitual(target_, {lightTexture_}).render(lightingMaterial_);
    RenderRitual(target_, {viewTexture_}).render(softenMaterial_, {lightTexture_});
}

void GrabVegetationTranslucenceThread::renderView(const Korvane::Ptr<Korvane::Camera> &camera)
{
    // When hasDebugLights is false the view is not rendered.
    if (!VegetationLightScope::hasDebugLights("GrabVegetationTranslucenceThread"))
        return;
    const VegetationLightScope scope(distance_, false);
    // Enabled only for this render, so the light stays off between views.
    light_->setEnabled(true);
    light_->setWorldTransform(cameraLightTransform(camera->getIModelview(), CameraLight::C));
    viewport_->renderNodes(camera, nodes_);
    light_->setEnabled(false);
}

} // namespace Impostors
