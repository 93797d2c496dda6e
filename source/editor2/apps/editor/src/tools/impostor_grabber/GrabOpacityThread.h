#pragma once

#include <tools/impostor_grabber/GrabThreadTemplate.h>

#include <korvane/KorvaneMaterials.h>

namespace Impostors {

// The object's coverage in every view, composed at the end into the opacity interpolation map
// by "Editor::impostor_compose_opacity_map".
class GrabOpacityThread : public GrabThreadTemplate
{
    Q_OBJECT

public:
    explicit GrabOpacityThread(const GrabParams &params);

protected:
    void prepare() override;
    void setupViewport() override;
    void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override;
    bool finish() override;

private:
    void onOpacityReady();
    void onOpacityImage(Korvane::Ptr<Korvane::Image> image);

    Korvane::Ptr<Korvane::Material> grabMaterial_;
    Korvane::Ptr<Korvane::Material> composeMaterial_;
};

} // namespace Impostors
