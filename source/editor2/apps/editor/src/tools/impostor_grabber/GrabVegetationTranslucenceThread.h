#pragma once

#include <tools/impostor_grabber/GrabThreadTemplate.h>

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneNode.h>

namespace Impostors {

// The translucence map of vegetation: every view lit from the camera's up with every surface
// drawn white, softened by "Editor::impostor_soften_translucence_post".
class GrabVegetationTranslucenceThread : public GrabThreadTemplate
{
    Q_OBJECT

public:
    explicit GrabVegetationTranslucenceThread(const GrabParams &params);

protected:
    void prepare() override;
    void release() override;
    void setupViewport() override;
    void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override;

private:
    void onVegetationTranslucenceLit();

    Korvane::Ptr<Korvane::LightWorld> light_;
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes_;
    Korvane::Ptr<Korvane::Material> lightingMaterial_;
    Korvane::Ptr<Korvane::Material> softenMaterial_;
    Korvane::Ptr<Korvane::Texture> lightTexture_;
};

} // namespace Impostors
