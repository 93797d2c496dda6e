/*
 * Renders one lighting layer. prepare creates the layer's light and the node list, and release
 * frees them. For each camera, renderView places the light at the layer's fixed rotation and
 * switches it on only for that one draw, lighting the object against the editor environment
 * texture.
 */
#include <tools/impostor_grabber/GrabLightingLayerThread.h>

#include <tools/impostor_grabber/ImpostorLights.h>

#include <cmath>

namespace Impostors {

GrabLightingLayerThread::GrabLightingLayerThread(const GrabParams &params, int layer)
    : GrabThreadTemplate(params)
    , layer_(layer)
{
}

Korvane::Math::dmat4 GrabLightingLayerThread::layerLightRotation(int layer)
{
    // cos 45° and sin 45° (the square root of one half), used for the tilt about X.
    constexpr float Half = 0.70710677f;
    // Layer 0 gives 180°, where c = -1 and s = 0; layer 1 gives 90°, c = 0 and s = 1; layer 2
    // gives 0°, the identity.
    const double angle = (180.0 - 90.0 * layer) * 3.14159265358979323846 / 180.0;
    // Whole quarter turns: exact axes, not cosines of nearly zero.
    const double c = std::round(std::cos(angle)), s = std::round(std::sin(angle));
    // Rotates a vector about Z by the layer's angle; with layer 1 the point (1, 0, 0) becomes (0,
    // 1, 0).
    const auto turn = [c, s](double x, double y, double z) { return Korvane::Math::dvec3{c * x - s * y, s * x + c * y, z}; };
    Korvane::Math::dmat4 rotation;
    // The three columns are those of the 45° X rotation, each turned about Z, so the result equals
    // the Z turn times the X turn.
    rotation.setColumn3(0, turn(1.0, 0.0, 0.0));
    rotation.setColumn3(1, turn(0.0, Half, Half));
    rotation.setColumn3(2, turn(0.0, -Half, Half));
    return rotation;
}

void GrabLightingLayerThread::prepare()
{
    light_ = makeLayerLight();
    // The list is cleared before it is filled, so calling prepare again does not add the nodes
    // twice.
    nodes_.clear();
    nodes_.append(node_);
    nodes_.append(light_);
}

void GrabLightingLayerThread::release()
{
    // The list drops its reference before the light is released.
    nodes_.clear();
    releaseLight(light_);
}

void GrabLightingLayerThread::setupViewport()
{
    viewport_->setNodeLightUsage(2);
    viewport_->setSkipFlags(2);
    viewport_->setEnvironmentTexturePath("editor2/textures/editor_environment.texture");
}

void GrabLightingLayerThread::renderView(const Korvane::Ptr<Korvane::Camera> &camera)
{
    light_->setWorldTransform(layerLightRotation(layer_));
    light_->setEnabled(true);
    viewport_->renderNodesTexture2D(camera, nodes_, viewTexture_);
    // The light is switched back off at once, so it is lit only during this thread's draw.
    light_->setEnabled(false);
}

} // namespace Impostors
