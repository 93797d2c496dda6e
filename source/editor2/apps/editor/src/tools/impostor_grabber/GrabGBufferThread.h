#pragma once

#include <tools/impostor_grabber/GrabThreadTemplate.h>

namespace Impostors {

// One layer of the G-buffer (albedo, normal, shading, ambient occlusion, translucence, depth
// and others), drawn from inside the view's render by "Editor::impostor_grab_gbuffer_post".
class GrabGBufferThread : public GrabThreadTemplate
{
    Q_OBJECT

public:
    // Layers 0 to 8; 8 is the depth, in a float format.
    GrabGBufferThread(const GrabParams &params, int layer);

    int layer() const { return layer_; }

protected:
    void setupViewport() override;
    void preRender() override;
    void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override;
    void postRender() override;

private:
    // The layers drawn with the screen-space ambient occlusion forced on.
    bool forcesSSAO() const;
    void onGBufferReady();

    int layer_;
    int savedSSRTGIPreset_ = 0;
    int savedSSAO_ = 0;
    float savedSSAOIntensity_ = 0.0f;
    float savedSSAOIntensityReflection_ = 0.0f;
    int savedSSAOCavity_ = 0;
    float savedSSAOCavityIntensity_ = 0.0f;
    float savedSSAOCavityRadius_ = 0.0f;
    float savedSSAOThreshold_ = 0.0f;
};

} // namespace Impostors
