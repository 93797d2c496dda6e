#pragma once

#include <tools/impostor_grabber/GrabParams.h>
#include <tools/impostor_grabber/GrabThreadBase.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>

#include <QFuture>

namespace Impostors {

// Renders one atlas, one view per cell: each view is rendered at supersampling x the cell size,
// its colours dilated by the padding, halved down to the cell size, read back and copied into
// its cell on a thread of its own (or in the update, when no thread can start). What a view
// shows is left to the hooks of the kinds. Five updates a view at least; progress after every
// view, `finished` once with the atlas made. An update throws std::bad_alloc when memory has no
// room for the grab's buffers; cancel() then releases what the grab holds.
class GrabThreadTemplate : public GrabThreadBase
{
    Q_OBJECT

public:
    enum Step
    {
        GRAB_PREPARE = 0,
        GRAB_RENDER = 1,
        GRAB_PAD = 2,
        GRAB_READ_BACK = 3,
        GRAB_COPY = 5,
        GRAB_WAIT_COPY = 6,
        GRAB_NEXT_VIEW = 7,
        GRAB_FINISH = 8,
        GRAB_RELEASE = 10,
        GRAB_DONE = 11,
    };

    explicit GrabThreadTemplate(const GrabParams &params);
    // Waits for a running copy: it writes into this task's images.
    ~GrabThreadTemplate() override;

    void update() override;
    // Waits for a running copy, releases the kind's resources once and emits `cancelled`.
    void cancel() override;
    Korvane::Ptr<Korvane::Image> takeImage() override;

    int step() const { return step_; }
    // The running copy into the atlas (idle between copies).
    QFuture<void> copyJob() const { return copyJob_; }

protected:
    // The kinds' hooks, called in this order over a grab; the defaults do nothing.
    virtual void prepare() {}
    virtual void release() {}
    virtual void setupViewport() {}
    virtual void preRender() {}
    virtual void renderView(const Korvane::Ptr<Korvane::Camera> &camera) { (void)camera; }
    virtual void postRender() {}
    // After the last view; true when the kind moves the task on to GRAB_RELEASE itself.
    virtual bool finish() { return false; }

    void setStep(Step step) { step_ = step; }

    int textureFormat_ = 3;
    int imageFormat_ = 3;
    Korvane::Ptr<Korvane::Node> node_;
    float distance_ = 0.0f;
    Korvane::Math::mat4 projection_;
    Korvane::Vector<Korvane::Math::dmat4> modelviews_;
    int numPhi_ = 0;
    int numTheta_ = 0;
    int supersampling_ = 1;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int renderWidth_ = 0;
    int renderHeight_ = 0;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    int padding_ = 0;
    // The view's coverage is held in a texture of its own (alpha_).
    bool separateAlpha_ = false;
    int phiIndex_ = 0;
    int thetaIndex_ = 0;
    Korvane::Ptr<Korvane::Image> viewImage_;
    Korvane::Ptr<Korvane::Image> atlas_;
    Korvane::Ptr<Korvane::Texture> viewTexture_;
    Korvane::Ptr<Korvane::Texture> mask_;
    Korvane::Ptr<Korvane::Texture> scratch_;
    Korvane::Ptr<Korvane::RenderTarget> target_;
    Korvane::Ptr<Korvane::Viewport> viewport_;
    Korvane::Ptr<Korvane::Texture> alpha_;
    Korvane::Ptr<Korvane::Texture> alphaScratch_;

private:
    void createTargets();
    void setupView();
    void postProcess();
    void readBack();
    void onViewImage(Korvane::Ptr<Korvane::Image> image);
    void copyToAtlas();
    void nextView();
    // A grab that has ended keeps none of its render buffers (a view's textures and G-buffer,
    // about 100 MiB at the creator's defaults): the task itself goes only once the event loop
    // runs, and the next map's grab needs the room.
    void dropTargets();

    int step_ = GRAB_PREPARE;
    QFuture<void> copyJob_;
    // Set by the copy; read once it has ended.
    bool copyOutOfMemory_ = false;
};

} // namespace Impostors
