/*
 * Builds the lighting texture by running one GrabLightingLayerThread per layer, one after another.
 * Each call to update drives the current layer's thread, creating it first if needed. When a layer
 * finishes, its image is copied into one slice of a 2D-array image, and the next call starts the
 * next layer. Progress is reported as the whole job's share, and the finished array is handed over
 * by takeImage.
 */
#include <tools/impostor_grabber/GrabLightingThread.h>

#include <tools/impostor_grabber/GrabLightingLayerThread.h>

#include <korvane/Assert.h>

#include <new>
#include <utility>

namespace Impostors {

GrabLightingThread::GrabLightingThread(const GrabParams &params)
    : params_(params)
{
}

GrabLightingThread::~GrabLightingThread()
{
    // Deletes a layer thread still running when this object goes away; a finished one has already
    // been handed to deleteLater and cleared.
    delete layer_thread_;
}

void GrabLightingThread::update()
{
    // After the last layer, or after cancel, update does nothing.
    if (layer_ >= NUM_LIGHTING_LAYERS)
        return;
    if (!layer_thread_) {
        layer_thread_ = new GrabLightingLayerThread(params_, layer_);
        // Direct connections make these slots run inside the layer thread's update call, on the
        // same stack.
        connect(layer_thread_, &FrameThread::finished, this, &GrabLightingThread::onLayerFinished, Qt::DirectConnection);
        connect(layer_thread_, &FrameThread::progress, this, &GrabLightingThread::onLayerProgress, Qt::DirectConnection);
    }
    layer_thread_->update();
}

void GrabLightingThread::cancel()
{
    if (layer_thread_) {
        layer_thread_->cancel();
        // Deleted at once here, since cancel is not running inside that thread's own update.
        delete layer_thread_;
        layer_thread_ = nullptr;
    }
    // Moving layer_ to the end keeps any later update from starting another layer.
    layer_ = NUM_LIGHTING_LAYERS;
    FrameThread::cancel();
}

Korvane::Ptr<Korvane::Image> GrabLightingThread::takeImage()
{
    // The move leaves image_ null, so a second call returns null.
    return std::move(image_);
}

void GrabLightingThread::onLayerFinished()
{
    KORVANE_ASSERT_MSG(layer_thread_, "layer_thread_");
    const Korvane::Ptr<Korvane::Image> atlas = layer_thread_->takeImage();
    // A layer that produced no image leaves its slice uncopied; the first layer that did produce
    // one sets the array's size and format.
    if (atlas) {
        if (!image_) {
            Korvane::Ptr<Korvane::Image> layers = Korvane::Image::create();
            // The size is a layer's, which was made: only memory can refuse it.
            if (!layers->create2DArray(atlas->getWidth(), atlas->getHeight(), NUM_LIGHTING_LAYERS, atlas->getFormat()))
                throw std::bad_alloc();
            image_ = layers;
        }
        image_->copy(atlas, layer_);
    }
    // Called from inside the layer's own update.
    layer_thread_->deleteLater();
    layer_thread_ = nullptr;
    KORVANE_ASSERT_MSG(layer_ < NUM_LIGHTING_LAYERS, "layer_ < NUM_LIGHTING_LAYERS");
    // The counter moves on even for a layer that had no image; stop and finished come only after
    // the last layer.
    if (++layer_ == NUM_LIGHTING_LAYERS) {
        stop();
        emit finished();
    }
}

void GrabLightingThread::onLayerProgress(float value)
{
    KORVANE_ASSERT_MSG(layer_ < NUM_LIGHTING_LAYERS, "layer_ < NUM_LIGHTING_LAYERS");
    // Layer 2 at 0.5 reports (2 + 0.5) × 0.25 = 0.625.
    emit progress((float(layer_) + value) * 0.25f);
}

} // namespace Impostors
