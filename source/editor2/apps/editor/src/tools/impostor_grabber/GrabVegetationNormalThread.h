#pragma once

#include <tools/impostor_grabber/GrabThreadTemplate.h>

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneNode.h>

#include <array>

namespace Impostors {

// The normal map of vegetation: every view lit four times, by lights along the camera's right,
// left, up and down, with every surface drawn white; the four pictures composed into a normal
// by "Editor::impostor_compose_veg_normal_post".
class GrabVegetationNormalThread : public GrabThreadTemplate
{
    Q_OBJECT

public:
    explicit GrabVegetationNormalThread(const GrabParams &params);

protected:
    void prepare() override;
    void release() override;
    void setupViewport() override;
    void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override;

private:
    void onVegetationNormalLit();

    Korvane::Ptr<Korvane::LightWorld> light_;
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    Korvane::Ptr<Korvane::Material> lightingMaterial_;
    Korvane::Ptr<Korvane::Material> composeMaterial_;
    std::array<Korvane::Ptr<Korvane::Texture>, 4> lightTextures_;
    // The one of the four that the lighting pass writes.
    Korvane::Ptr<Korvane::Texture> currentTexture_;
};

} // namespace Impostors
