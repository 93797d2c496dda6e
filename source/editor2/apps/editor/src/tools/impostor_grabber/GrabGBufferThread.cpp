/*
 * Grabs one G-buffer layer per thread. The constructor picks formats and whether a separate
 * coverage pass runs. setupViewport hooks onGBufferReady to a point inside the viewport's frame
 * that depends on the layer. For layers 1 and 6, preRender saves the engine-wide SSAO and SSRTGI
 * settings and forces its own values, and postRender puts the saved ones back, so each render must
 * sit between exactly one preRender and one postRender. onGBufferReady then runs the post material
 * into target_.
 */
#include <tools/impostor_grabber/GrabGBufferThread.h>

#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <editor_core/render/RenderRitual.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneRender.h>

namespace Impostors {

namespace {

constexpr int DepthLayer = 8;
constexpr int ShadingLayer = 4;

} // namespace

GrabGBufferThread::GrabGBufferThread(const GrabParams &params, int layer)
    : GrabThreadTemplate(params)
    , layer_(layer)
{
    // Only the depth and shading layers set separateAlpha_; depth also replaces the texture and
    // image formats of the base thread.
    if (layer_ == DepthLayer) {
        textureFormat_ = 16;
        imageFormat_ = 8;
        separateAlpha_ = true;
    } else if (layer_ == ShadingLayer) {
        separateAlpha_ = true;
    }
}

bool GrabGBufferThread::forcesSSAO() const
{
    // layer_ is fixed at construction, so preRender and postRender always agree on whether the
    // settings were saved.
    return layer_ == 1 || layer_ == 6;
}

void GrabGBufferThread::setupViewport()
{
    // The event chooses where in the frame onGBufferReady runs: by default at the end of the
    // opacity G-buffer with render mode 1. Layers 1 and 6 use the start of the deferred composite
    // and layer 3 the end of SSRTGI, both with render mode 2.
    Korvane::Event<> *event = &viewport_->getEventEndOpacityGBuffer();
    int render_mode = 1;
    if (forcesSSAO()) {
        event = &viewport_->getEventBeginCompositeDeferred();
        render_mode = 2;
    } else if (layer_ == 3) {
        event = &viewport_->getEventEndSSRTGI();
        render_mode = 2;
    }
    event->connect(Korvane::MakeCallback(this, &GrabGBufferThread::onGBufferReady));
    viewport_->setSkipFlags(2);
    viewport_->setRenderMode(render_mode);
}

void GrabGBufferThread::preRender()
{
    if (!forcesSSAO())
        return;
    using Korvane::Render;
    // Every Render setting changed below is saved first, because these settings are global to the
    // engine and postRender must restore them. The two booleans are stored as 0 or 1.
    savedSSRTGIPreset_ = Render::getSSRTGIPreset();
    savedSSAO_ = Render::isSSAO() ? 1 : 0;
    savedSSAOIntensity_ = Render::getSSAOIntensity();
    savedSSAOIntensityReflection_ = Render::getSSAOIntensityReflection();
    savedSSAOCavity_ = Render::isSSAOCavity() ? 1 : 0;
    savedSSAOCavityIntensity_ = Render::getSSAOCavityIntensity();
    savedSSAOCavityRadius_ = Render::getSSAOCavityRadius();
    savedSSAOThreshold_ = Render::getSSAOThreshold();
    // This selects the last preset: with four preset names, index 3.
    Render::setSSRTGIPreset(Render::getSSRTGIPresetNumNames() - 1);
    Render::setSSAO(true);
    Render::setSSAOIntensity(1.0f);
    Render::setSSAOIntensityReflection(1.0f);
    Render::setSSAOCavity(true);
    Render::setSSAOCavityIntensity(1.0f);
    Render::setSSAOCavityRadius(1.0f);
    Render::setSSAOThreshold(1.0f);
}

void GrabGBufferThread::renderView(const Korvane::Ptr<Korvane::Camera> &camera)
{
    viewport_->renderNode(camera, node_);
}

void GrabGBufferThread::postRender()
{
    if (!forcesSSAO())
        return;
    using Korvane::Render;
    // Restores the values in the same set that preRender saved, turning the stored ints back into
    // booleans.
    Render::setSSRTGIPreset(savedSSRTGIPreset_);
    Render::setSSAO(savedSSAO_ != 0);
    Render::setSSAOIntensity(savedSSAOIntensity_);
    Render::setSSAOIntensityReflection(savedSSAOIntensityReflection_);
    Render::setSSAOCavity(savedSSAOCavity_ != 0);
    Render::setSSAOCavityIntensity(savedSSAOCavityIntensity_);
    Render::setSSAOCavityRadius(savedSSAOCavityRadius_);
    Render::setSSAOThreshold(savedSSAOThreshold_);
}

void GrabGBufferThread::onGBufferReady()
{
    const Korvane::Ptr<Korvane::Material> material = findManualMaterial("Editor::impostor_grab_gbuffer_post");
    // Without the post material nothing is written to target_ and the grab goes on silently.
    if (!material)
        return;
    if (layer_ == DepthLayer)
        material->setParameterFloat("impostor_plane_distance", distance_);
    {
        // grab_mode carries the layer number, so the material writes that layer from viewTexture_
        // into target_.
        material->setState("grab_mode", layer_);
        RenderRitual(target_, {viewTexture_}).render(material);
    }
    // The coverage of the layers whose own alpha holds something else.
    if (separateAlpha_) {
        // Mode 0 is set again before the second pass, which reads alpha_ for the coverage.
        material->setState("grab_mode", 0);
        RenderRitual(target_, {alpha_}).render(material);
    }
}

} // namespace Impostors
