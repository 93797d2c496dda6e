#pragma once

#include <tools/impostor_grabber/GrabThreadTemplate.h>

#include <korvane/KorvaneNode.h>

namespace Impostors {

// One layer of the lighting texture: every view lit by one light from 45 degrees above the
// horizon whose direction is fixed in the world, one direction per layer.
class GrabLightingLayerThread : public GrabThreadTemplate
{
    Q_OBJECT

public:
    GrabLightingLayerThread(const GrabParams &params, int layer);

    // The light's world rotation of a layer (0 to 3): a turn of 180 - 90 x layer degrees about
    // the world Z axis after a turn of 45 degrees about the world X axis.
    static Korvane::Math::dmat4 layerLightRotation(int layer);

protected:
    void prepare() override;
    void release() override;
    void setupViewport() override;
    void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override;

private:
    int layer_;
    Korvane::Ptr<Korvane::LightWorld> light_;
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
};

} // namespace Impostors
