#pragma once

#include <tools/impostor_grabber/GrabParams.h>
#include <tools/impostor_grabber/GrabThreadBase.h>

namespace Impostors {

class GrabLightingLayerThread;

// The lighting texture: a 2D-array image of four atlases, each lit from one of four fixed world
// directions, grabbed one layer task after the other.
class GrabLightingThread : public GrabThreadBase
{
    Q_OBJECT

public:
    static constexpr int NUM_LIGHTING_LAYERS = 4;

    explicit GrabLightingThread(const GrabParams &params);
    ~GrabLightingThread() override;

    void update() override;
    // Cancels and deletes the running layer; the finished layers stay in the image.
    void cancel() override;
    Korvane::Ptr<Korvane::Image> takeImage() override;

    // The layer being grabbed; NUM_LIGHTING_LAYERS once all are done or after a cancel.
    int layer() const { return layer_; }
    // The running layer task, null between layers.
    GrabLightingLayerThread *layerThread() const { return layer_thread_; }

private:
    void onLayerFinished();
    void onLayerProgress(float value);

    GrabParams params_;
    Korvane::Ptr<Korvane::Image> image_;
    int layer_ = 0;
    GrabLightingLayerThread *layer_thread_ = nullptr;
};

} // namespace Impostors
