#pragma once

#include <editor_core/frames/FrameThread.h>

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneVector.h>

#include <utility>

namespace Impostors {

// How an object is looked at for its impostor: the numPhi x numTheta view matrices around it and
// an orthographic projection whose half-size is fitted to the union of the object's silhouettes
// over all views. The fit renders, reads back and measures over several updates.
class ImpostorGrabberCameraSetup
{
public:
    enum State
    {
        STATE_NONE = 0,
        STATE_RENDER_INITIAL = 1,
        STATE_MEASURE_INITIAL = 2,
        STATE_MEASURE_SHRUNK = 3,
        STATE_CHECK = 4,
        STATE_VERIFY = 5,
        STATE_WAIT_IMAGE = 6,
        STATE_BUILD_PROJECTION = 7,
        STATE_DONE = 8,
    };

    // The silhouettes are rendered this many pixels on their longer side.
    static constexpr int SilhouetteResolution = 1024;

    Korvane::Ptr<Korvane::Node> node;
    int numPhi = 0;
    int numTheta = 0;
    // Height / width of one view cell.
    float aspect = 0.0f;
    Korvane::Math::dvec3 centre;
    float distance = 0.0f;
    // Element row * numPhi + column.
    Korvane::Vector<Korvane::Math::dmat4> modelviews;
    Korvane::Math::mat4 projection;
    float fittedSize = 0.0f;
    float radius = 0.0f;
    State state = STATE_NONE;
    float initialSize = 0.0f;
    float size = 0.0f;
    // Empty border count - 1 of the last measurement; negative: the silhouette touches the edge.
    int margin = 0;
    float shrink = 0.0f;
    Korvane::Ptr<Korvane::Image> image;

    // Bounds and view matrices; false (nothing to fit) without a node or with a vanishing radius.
    bool init();
    bool computeBounds();
    void computeModelviews();
    // One step of the fit.
    void update();

    // Renders every view at that half-size and returns the union of the silhouettes.
    Korvane::Ptr<Korvane::Texture> renderSilhouettes(float halfSize) const;
    // The half-size that leaves one empty pixel at the tightest side, and the margin measured.
    std::pair<float, int> measureSilhouette(float halfSize, const Korvane::Ptr<Korvane::Image> &silhouette) const;
    // The empty border of the tighter side (columns scaled by `aspect`) and whether it is the
    // width's.
    static std::pair<int, bool> measureBorder(const Korvane::Ptr<Korvane::Image> &silhouette, float aspect);
    // The read-back of a silhouette: keeps a copy and moves on to `next`.
    void onImageReady(Korvane::Ptr<Korvane::Image> delivered, State next);

private:
    // Renders at `halfSize`, waits for the read-back, which moves the fit on to `next`.
    void renderAndReadBack(float halfSize, State next);
    void verify();
};

// The camera set-up as a frame-stepped task: one fit step per update, `finished` on every update
// once the fit is done. A step that runs out of memory stops the task (logged) and emits
// `outOfMemory` instead.
class SetupCameraThread : public FrameThread
{
    Q_OBJECT

public:
    explicit SetupCameraThread(QObject *parent);

    ImpostorGrabberCameraSetup &setup() { return setup_; }
    const ImpostorGrabberCameraSetup &setup() const { return setup_; }

    void update() override;

signals:
    void outOfMemory();

private:
    ImpostorGrabberCameraSetup setup_;
};

} // namespace Impostors
