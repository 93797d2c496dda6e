/*
 * Runs one grab as a step machine driven by update(). GRAB_PREPARE calls prepare() and makes the
 * buffers; then each view goes through the render, pad, read-back, copy and polled-wait steps, and
 * nextView() loops back to GRAB_RENDER or ends with finish(). The kinds' hooks run inside these
 * steps: setupViewport() from createTargets(), preRender(), renderView() and postRender() around
 * each view, and release() at the end or on cancel. The view image and the atlas are shared
 * between the updating thread and the background copy, which is why cancel() and the destructor
 * both wait for the copy first.
 */
#include <tools/impostor_grabber/GrabThreadTemplate.h>

#include <tools/impostor_grabber/ImpostorHelpers.h>
#include <tools/impostor_grabber/RenderSettingsScope.h>

#include <editor_core/jobs/ThreadStart.h>
#include <editor_core/render/RenderRitual.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneRender.h>

#include <QScopeGuard>

#include <new>
#include <utility>

namespace Impostors {

namespace {

using Korvane::Ptr;
using Korvane::Texture;

constexpr int ViewFlags = 0x400200;
constexpr int MaskFlags = 0x200;
constexpr int ScratchFlags = 0x1C200;
constexpr int AlphaFormat = 3;

} // namespace

GrabThreadTemplate::GrabThreadTemplate(const GrabParams &params)
{
    // Either count below 1 means no views, so the assertion wants an empty modelviews. Such a task
    // starts at GRAB_RELEASE, and its first update calls release() without prepare() and finishes
    // with no atlas. Worked sizes: 256 x 256 cells, supersampling 2 and 8 x 4 views give 512 x 512
    // renders and a 2048 x 1024 atlas.
    const int views = params.numPhi < 1 || params.numTheta < 1 ? 0 : params.numPhi * params.numTheta;
    KORVANE_ASSERT_MSG(int(params.modelviews.size()) == views,
                       "grab_params.modelviews.size() == grab_params.numPhi * grab_params.numTheta");
    node_ = params.node;
    distance_ = params.distance;
    projection_ = params.projection;
    modelviews_ = params.modelviews;
    numPhi_ = params.numPhi;
    numTheta_ = params.numTheta;
    supersampling_ = params.supersampling;
    cellWidth_ = params.cellWidth;
    cellHeight_ = params.cellHeight;
    padding_ = params.padding;
    renderWidth_ = cellWidth_ * supersampling_;
    renderHeight_ = cellHeight_ * supersampling_;
    atlasWidth_ = numPhi_ * cellWidth_;
    atlasHeight_ = numTheta_ * cellHeight_;
    if (numPhi_ < 1 || numTheta_ < 1)
        step_ = GRAB_RELEASE;
}

GrabThreadTemplate::~GrabThreadTemplate()
{
    copyJob_.waitForFinished();
}

void GrabThreadTemplate::update()
{
    // Each call does one step and sets the next, so a view takes several updates; the caller keeps
    // calling until `finished`.
    switch (step_) {
    case GRAB_PREPARE:
        prepare();
        createTargets();
        step_ = GRAB_RENDER;
        break;
    case GRAB_RENDER:
        setupView();
        step_ = GRAB_PAD;
        break;
    case GRAB_PAD:
        postProcess();
        step_ = GRAB_READ_BACK;
        break;
    case GRAB_READ_BACK:
        readBack();
        step_ = GRAB_COPY;
        break;
    case GRAB_COPY:
        // The copy writes viewImage_ and atlas_ off this thread; nothing else touches them until
        // GRAB_WAIT_COPY sees that it has ended.
        copyJob_ = tbb::runInBackground([this] { copyToAtlas(); });
        step_ = GRAB_WAIT_COPY;
        break;
    case GRAB_WAIT_COPY:
        // Polled rather than waited for: while the copy runs, an update returns at once.
        if (copyJob_.isRunning())
            break;
        // Told here, on the thread whose caller gives the bake up.
        if (copyOutOfMemory_)
            throw std::bad_alloc();
        // Set before nextView() so that a slot of `progress`, which is emitted inside it, reads
        // GRAB_NEXT_VIEW from step(); nextView() then sets the real next step.
        step_ = GRAB_NEXT_VIEW;
        nextView();
        break;
    case GRAB_NEXT_VIEW:
        nextView();
        break;
    // The template never sets this step itself; a kind can enter it with setStep() to run finish()
    // in an update of its own.
    case GRAB_FINISH:
        if (!finish())
            step_ = GRAB_RELEASE;
        break;
    case GRAB_RELEASE:
        release();
        dropTargets();
        // DONE is set before `finished` is emitted, so slots see a finished task and a later
        // cancel() skips release().
        step_ = GRAB_DONE;
        stop();
        emit finished();
        break;
    default:
        break;
    }
}

void GrabThreadTemplate::cancel()
{
    copyJob_.waitForFinished();
    // Once the task is done, release() has already run in GRAB_RELEASE.
    if (step_ != GRAB_DONE)
        release();
    dropTargets();
    // Clearing the atlas makes takeImage() return nothing after a cancel.
    atlas_ = {};
    step_ = GRAB_DONE;
    FrameThread::cancel();
}

Ptr<Korvane::Image> GrabThreadTemplate::takeImage()
{
    return std::move(atlas_);
}

void GrabThreadTemplate::dropTargets()
{
    viewImage_ = {};
    viewTexture_ = {};
    mask_ = {};
    scratch_ = {};
    alpha_ = {};
    alphaScratch_ = {};
    target_ = {};
    viewport_ = {};
}

void GrabThreadTemplate::createTargets()
{
    // The indices restart here, so every grab begins with view (0, 0); the atlas is made once per
    // grab and filled cell by cell.
    phiIndex_ = 0;
    thetaIndex_ = 0;
    viewImage_ = Korvane::Image::create();
    atlas_ = makeImage(atlasWidth_, atlasHeight_, imageFormat_);
    viewTexture_ = makeTexture(renderWidth_, renderHeight_, textureFormat_, ViewFlags);
    mask_ = makeTexture(renderWidth_, renderHeight_, 0, MaskFlags);
    scratch_ = makeTexture(renderWidth_, renderHeight_, textureFormat_, ScratchFlags);
    if (separateAlpha_) {
        alpha_ = makeTexture(renderWidth_, renderHeight_, AlphaFormat, ScratchFlags);
        alphaScratch_ = makeTexture(renderWidth_, renderHeight_, AlphaFormat, ScratchFlags);
    }
    target_ = Korvane::RenderTarget::create();
    viewport_ = Korvane::Viewport::create();
    setupViewport();
}

void GrabThreadTemplate::setupView()
{
    // Same layout as GrabParams::modelviews: with 8 views per row, phi 3 of theta row 2 is element
    // 19.
    const size_t index = size_t(thetaIndex_ * numPhi_ + phiIndex_);
    Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setProjection(projection_);
    camera->setModelview(modelviews_[index]);

    const NodeShownScope shown(node_);
    const ViewSettingsScope settings;
    const ShaderCompileModeScope compile_mode;
    preRender();
    // The kind puts its settings back also when the render runs out of memory.
    const auto restore = qScopeGuard([this] { postRender(); });
    // The scopes end in reverse order: first the render state, then postRender(), then the compile
    // mode, view settings and shown node. postRender() therefore runs while the node is still
    // shown.
    const RenderStateScope render_state(renderWidth_, renderHeight_);
    renderView(camera);
}

void GrabThreadTemplate::postProcess()
{
    // No padding means no dilation; a missing post material also skips it and leaves the view
    // undilated.
    if (padding_ <= 0)
        return;
    const Ptr<Korvane::Material> extrude = findManualMaterial("Editor::extrude_post");
    const Ptr<Korvane::Material> read_channel = findManualMaterial("Editor::read_channel_post");
    const Ptr<Korvane::Material> write_channel = findManualMaterial("Editor::write_channel_post");
    if (!extrude || !read_channel || !write_channel)
        return;

    extrude->setState("is_separate_alpha_texture", separateAlpha_ ? 1 : 0);
    read_channel->setState("channel", 3);
    // Channel 3 of the undilated view is saved in mask_, and the view is copied to scratch_ as the
    // first source of the dilation.
    RenderRitual(target_, {mask_}).render(read_channel, {viewTexture_});
    RenderRitual(target_, {scratch_}).copyTexture2D(viewTexture_);
    // One extrude pass per render pixel, so padding counts atlas pixels: padding 4 at
    // supersampling 2 makes 8 passes. The swap leaves the newest result in scratch_ as the next
    // pass's source.
    for (int pass = 0; pass < supersampling_ * padding_; ++pass) {
        if (separateAlpha_) {
            RenderRitual(target_, {viewTexture_, alphaScratch_}).render(extrude, {scratch_, alpha_});
            viewTexture_->swap(scratch_);
            alphaScratch_->swap(alpha_);
        } else {
            RenderRitual(target_, {viewTexture_}).render(extrude, {scratch_});
            viewTexture_->swap(scratch_);
        }
    }
    // After the last swap the result is in scratch_ and is copied back. write_channel, fed
    // scratch_ and mask_, then writes channel 0 into channel 3 of the view, so that channel comes
    // from the coverage read before the dilation.
    RenderRitual(target_, {viewTexture_}).copyTexture2D(scratch_);
    write_channel->setState("in_channel", 0);
    write_channel->setState("out_channel", 3);
    RenderRitual(target_, {viewTexture_}).render(write_channel, {scratch_, mask_});
}

void GrabThreadTemplate::readBack()
{
    Ptr<Texture> texture = viewTexture_;
    // Halves until either side reaches the cell size: a 1024 render at supersampling 4 becomes
    // 512, then 256 for a 256 cell. Each half is a new texture; viewTexture_ itself is not
    // resized.
    int w = texture->getWidth(0), h = texture->getHeight(0);
    while (w > cellWidth_ && h > cellHeight_) {
        w /= 2;
        h /= 2;
        const Ptr<Texture> half = makeTexture(w, h, textureFormat_, ViewFlags);
        RenderRitual(Korvane::RenderTarget::create(), {half}).copyTexture2D(texture);
        texture = half;
    }
    texture->createMipmaps();
    Korvane::Render::transferTextureToImage(Korvane::MakeCallback(this, &GrabThreadTemplate::onViewImage), texture);
}

void GrabThreadTemplate::onViewImage(Ptr<Korvane::Image> image)
{
    // The read-back image is copied, so it stays valid after the callback; GRAB_COPY lets the next
    // update start the copy.
    viewImage_ = copyImage(image);
    step_ = GRAB_COPY;
}

void GrabThreadTemplate::copyToAtlas()
{
    // The flag is cleared for each copy and read by the update, which rethrows there, because the
    // exception cannot cross from the background job.
    copyOutOfMemory_ = false;
    try {
        if (!Korvane::Render::isFlipped())
            viewImage_->flipY();
        // Cell (phi, theta) starts at (cellWidth * phi, cellHeight * theta): with 256 x 256 cells,
        // phi 3 and theta 1 start at (768, 256). Only a cell-sized region is taken from the view
        // image.
        atlas_->copy(viewImage_, cellWidth_ * phiIndex_, cellHeight_ * thetaIndex_, 0, 0, cellWidth_, cellHeight_,
                     false);
    } catch (const std::bad_alloc &) {
        copyOutOfMemory_ = true;
    }
    // Cleared on failure as well, so the view's pixels are freed before the next view.
    viewImage_->clear();
}

void GrabThreadTemplate::nextView()
{
    // Phi runs fastest, and theta advances after the last column. With 8 x 4 views, leaving (7, 0)
    // reports 8 / 32 = 0.25, and the last view reports 32 / 32 = 1.
    if (++phiIndex_ >= numPhi_) {
        phiIndex_ = 0;
        ++thetaIndex_;
    }
    emit progress(float(phiIndex_ + numPhi_ * thetaIndex_) / float(numPhi_ * numTheta_));
    if (phiIndex_ < numPhi_ && thetaIndex_ < numTheta_) {
        step_ = GRAB_RENDER;
        return;
    }
    // A kind whose finish() returns true has moved the task on itself.
    step_ = GRAB_RELEASE;
    if (!finish())
        step_ = GRAB_RELEASE;
}

} // namespace Impostors
