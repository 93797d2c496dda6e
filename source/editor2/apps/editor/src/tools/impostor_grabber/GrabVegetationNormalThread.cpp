/*
 * Grabs the vegetation normal atlas: every view is rendered four times with the object and one
 * world light, and the light moves to a different camera-relative transform each time. The
 * viewport's begin-composite-deferred event runs the lighting pass into whichever of the four
 * textures currentTexture_ points at. Setting currentTexture_ before each render therefore sends
 * each light's picture to its own texture. The compose material then merges the four into the view
 * texture that the template dilates and stores.
 */
#include <tools/impostor_grabber/GrabVegetationNormalThread.h>

#include <tools/impostor_grabber/ImpostorHelpers.h>
#include <tools/impostor_grabber/ImpostorLights.h>
#include <tools/impostor_grabber/VegetationLightScope.h>

#include <editor_core/render/RenderRitual.h>

#include <korvane/KorvaneCallback.h>

namespace Impostors {

GrabVegetationNormalThread::GrabVegetationNormalThread(const GrabParams &params)
    : GrabThreadTemplate(params)
{
}

void GrabVegetationNormalThread::prepare()
{
    light_ = makeVegetationLight();
    nodes_.clear();
    // The light joins the node list so renderNodes draws both; the four light textures live for
    // the whole grab and are dropped in release().
    nodes_.append(node_);
    nodes_.append(light_);
    lightingMaterial_ = findManualMaterial("Editor::impostor_grab_lighting_post");
    composeMaterial_ = findManualMaterial("Editor::impostor_compose_veg_normal_post");
    for (Korvane::Ptr<Korvane::Texture> &texture : lightTextures_)
        texture = makeTexture(renderWidth_, renderHeight_, 3, 0x200);
}

void GrabVegetationNormalThread::release()
{
    for (Korvane::Ptr<Korvane::Texture> &texture : lightTextures_)
        texture = {};
    currentTexture_ = {};
    nodes_.clear();
    releaseLight(light_);
}

void GrabVegetationNormalThread::setupViewport()
{
    viewport_->setNodeLightUsage(2);
    viewport_->setSkipFlags(2);
    viewport_->setRenderMode(2);
    viewport_->getEventBeginCompositeDeferred().connect(
        Korvane::MakeCallback(this, &GrabVegetationNormalThread::onVegetationNormalLit));
    viewport_->setEnvironmentTexturePath(nullptr);
}

void GrabVegetationNormalThread::onVegetationNormalLit()
{
    RenderRitual(target_, {currentTexture_}).render(lightingMaterial_);
}

void GrabVegetationNormalThread::renderView(const Korvane::Ptr<Korvane::Camera> &camera)
{
    // When hasDebugLights is false nothing is drawn, and the view texture keeps what it held.
    if (!VegetationLightScope::hasDebugLights("GrabVegetationNormalThread"))
        return;
    {
        const VegetationLightScope scope(distance_, true);
        light_->setEnabled(true);
        const CameraLight lights[4] = {CameraLight::A, CameraLight::B, CameraLight::C, CameraLight::D};
        for (int i = 0; i < 4; ++i) {
            light_->setWorldTransform(cameraLightTransform(camera->getIModelview(), lights[i]));
            // Texture i receives light lights[i], so the compose inputs follow the order A, B, C,
            // D.
            currentTexture_ = lightTextures_[size_t(i)];
            viewport_->renderNodes(camera, nodes_);
        }
        light_->setEnabled(false);
    }
    if (composeMaterial_) {
        RenderRitual(target_, {viewTexture_})
            .render(composeMaterial_, {lightTextures_[0], lightTextures_[1], lightTextures_[2], lightTextures_[3]});
    }
}

} // namespace Impostors
