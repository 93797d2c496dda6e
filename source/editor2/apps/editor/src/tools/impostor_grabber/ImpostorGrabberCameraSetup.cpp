/*
 * Fits an orthographic camera around a node for an impostor bake. init takes the node's world
 * bounds and builds numPhi x numTheta view matrices. Each update then advances a state machine: it
 * renders every view's silhouette, merges them into one mask, reads that mask back asynchronously,
 * measures its empty border and shrinks the half-size to match, and then builds the projection.
 * While a read-back is pending the state is STATE_WAIT_IMAGE and update does nothing until
 * onImageReady sets the next state. SetupCameraThread runs one step per frame and turns a
 * std::bad_alloc from any step into outOfMemory.
 */
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>

#include <tools/impostor_grabber/ImpostorHelpers.h>
#include <tools/impostor_grabber/RenderSettingsScope.h>

#include <editor_core/render/RenderRitual.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneViewport.h>

#include <QtGlobal>

#include <cmath>
#include <new>
#include <tuple>

namespace Impostors {

namespace {

using Korvane::Ptr;
using Korvane::Texture;
namespace Math = Korvane::Math;

constexpr int SilhouetteFormat = 0;
constexpr int SilhouetteFlags = 0x200;
// The verification grows a size that touches the edge by a tenth of what the fit took off, at
// most this often.
constexpr int GrowTries = 10;

Ptr<Texture> silhouetteTexture(int width, int height)
{
    return makeTexture(width, height, SilhouetteFormat, SilhouetteFlags);
}

// A pixel counts as covered when the red channel of its integer value is above zero.
bool isCovered(const Korvane::Image &image, int x, int y)
{
    return image.get2D(x, y).i.r > 0;
}

bool rowEmpty(const Korvane::Image &image, int y)
{
    for (int x = 0; x < image.getWidth(); ++x)
        if (isCovered(image, x, y))
            return false;
    return true;
}

bool columnEmpty(const Korvane::Image &image, int x)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (isCovered(image, x, y))
            return false;
    return true;
}

// A null image or an empty one counts as drawing nothing, so the fit falls back to the first size
// instead of shrinking to zero.
bool hasCoverage(const Ptr<Korvane::Image> &image)
{
    if (!image || image->isEmpty())
        return false;
    for (int y = 0; y < image->getHeight(); ++y)
        if (!rowEmpty(*image.get(), y))
            return true;
    return false;
}

// Draws the silhouette mask of one view at the end of the opacity G-buffer pass.
class SilhouetteRenderer
{
public:
    SilhouetteRenderer(int w, int h)
        : viewport(Korvane::Viewport::create())
        , silhouette(silhouetteTexture(w, h))
        , width(w)
        , height(h)
    {
        viewport->setRenderMode(0);
        // The mask is drawn by the hook at the end of the opacity G-buffer pass, so it is taken
        // from the post render target as that pass leaves it.
        viewport->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(this, &SilhouetteRenderer::onEndOpacity));
    }

    // The node is drawn while it is looked at, also when the tool keeps it disabled.
    void render()
    {
        const NodeShownScope shown(node);
        Ptr<Korvane::Camera> camera = Korvane::Camera::create();
        camera->setModelview(modelview);
        camera->setProjection(projection);
        viewport->renderNode(camera, node);
    }

    Ptr<Korvane::Viewport> viewport;
    Ptr<Texture> silhouette;
    Ptr<Korvane::Node> node;
    Math::mat4 projection;
    Math::dmat4 modelview;
    int width;
    int height;

private:
    void onEndOpacity()
    {
        RenderRitual ritual(Korvane::Renderer::getPostRenderTarget(), {silhouette});
        ritual.render(findManualMaterial("Editor::impostor_grab_silhouette"));
    }
};

// Merges the silhouettes of all views into one mask.
class SilhouetteAccumulator
{
public:
    SilhouetteAccumulator(int width, int height)
        : target(Korvane::RenderTarget::create())
        , previous(silhouetteTexture(width, height))
        , merged(silhouetteTexture(width, height))
    {
        // The merged mask starts cleared, so the first blend merges against an empty mask.
        RenderRitual(target, {merged}).setColor({0.0f, 0.0f, 0.0f, 0.0f});
    }

    void blend(const Ptr<Texture> &silhouette)
    {
        const Ptr<Korvane::Material> material = findManualMaterial("Editor::impostor_blend_silhouettes");
        if (!material)
            return;
        // The blend reads the old mask as an input while it writes merged, so merged is first
        // copied into previous. If the material is missing, blend returns and merged keeps what it
        // had.
        RenderRitual(target, {previous}).copyTexture2D(merged);
        RenderRitual(target, {merged}).render(material, {previous, silhouette});
    }

    Ptr<Korvane::RenderTarget> target;
    Ptr<Texture> previous;
    Ptr<Texture> merged;
};

} // namespace

bool ImpostorGrabberCameraSetup::init()
{
    if (!computeBounds())
        return false;
    computeModelviews();
    state = STATE_RENDER_INITIAL;
    return true;
}

bool ImpostorGrabberCameraSetup::computeBounds()
{
    if (!node)
        return false;
    radius = float(node->getHierarchyWorldBoundSphere(false).radius);
    // Written as a negated comparison so that a NaN radius is rejected as well as a tiny one.
    if (!(radius >= 1e-6f))
        return false;
    const Math::BoundBox box = node->getHierarchyWorldBoundBox(false);
    centre = (box.min + box.max) * 0.5;
    // Three radii puts the camera well outside the bounding sphere; the projection's far plane is
    // set from this same distance.
    distance = radius * 3.0f;
    return true;
}

void ImpostorGrabberCameraSetup::computeModelviews()
{
    const Math::quat q = node->getWorldRotation();
    // The node's rotation, in single precision as the engine computes it.
    const float r[3][3] = {
        {1.0f - 2.0f * q.y * q.y - 2.0f * q.z * q.z, 2.0f * q.x * q.y - 2.0f * q.w * q.z, 2.0f * q.x * q.z + 2.0f * q.w * q.y},
        {2.0f * q.x * q.y + 2.0f * q.w * q.z, 1.0f - 2.0f * q.x * q.x - 2.0f * q.z * q.z, 2.0f * q.y * q.z - 2.0f * q.w * q.x},
        {2.0f * q.x * q.z - 2.0f * q.w * q.y, 2.0f * q.y * q.z + 2.0f * q.w * q.x, 1.0f - 2.0f * q.x * q.x - 2.0f * q.y * q.y},
    };
    // Applies the float rotation and only then widens to double, so the axes match the engine's
    // single-precision rotation.
    const auto rotate = [&r](float x, float y, float z) {
        return Math::dvec3{double(r[0][0] * x + r[0][1] * y + r[0][2] * z), double(r[1][0] * x + r[1][1] * y + r[1][2] * z),
                           double(r[2][0] * x + r[2][1] * y + r[2][2] * z)};
    };
    constexpr float Pi = 3.14159265358979f;

    // With numPhi or numTheta at zero the list stays empty and no view is rendered.
    modelviews.resize(size_t(numPhi) * size_t(numTheta));
    for (int i = 0; i < numTheta; ++i) {
        // Row 0 has t = pi/2, a horizontal view. Later rows tilt the back axis toward the node's
        // local z without reaching it; for numTheta 4, t is pi/2, 3pi/8, pi/4 and pi/8.
        const float t = Pi / 2.0f - (float(i) / float(numTheta)) * Pi / 2.0f;
        const float st = std::sin(t), ct = std::cos(t);
        for (int j = 0; j < numPhi; ++j) {
            // Columns start at pi and step back by 2pi/numPhi; for numPhi 8 the angles are pi,
            // 3pi/4, and so on down to -3pi/4.
            const float p = Pi - float(j) * 2.0f * Pi * (1.0f / float(numPhi));
            const float sp = std::sin(p), cp = std::cos(p);
            Math::dmat4 camera;
            // The columns are the camera's right, up and back axes, and the camera sits `distance`
            // along back from the centre. Inverting this camera-to-world matrix gives the
            // modelview stored at row * numPhi + column.
            camera.setColumn3(0, rotate(cp, sp, 0.0f));
            camera.setColumn3(1, rotate(-ct * sp, ct * cp, st));
            const Math::dvec3 back = rotate(st * sp, -st * cp, ct);
            camera.setColumn3(2, back);
            camera.setTranslate(centre + back * double(distance));
            modelviews[size_t(i * numPhi + j)] = Math::inverse(camera);
        }
    }
}

Ptr<Texture> ImpostorGrabberCameraSetup::renderSilhouettes(float halfSize) const
{
    const ShaderCompileModeScope compile_mode;
    int w = 0, h = 0;
    // With aspect 2 this gives 512 x 1024, and with 0.5 it gives 1024 x 512. An aspect of 0 gives
    // a height of 0, which the assertion rejects.
    fitAtlasSize(SilhouetteResolution, aspect, &w, &h);
    KORVANE_ASSERT_MSG(w > 0 && h > 0, "render_width > 0 && render_height > 0");

    SilhouetteRenderer renderer(w, h);
    renderer.node = node;
    renderer.projection = orthoProjection(distance, halfSize);
    SilhouetteAccumulator accumulator(w, h);
    for (const Math::dmat4 &modelview : modelviews) {
        {
            // The scopes close before the blend, so each view gets fresh settings and the merge
            // runs outside them.
            const ViewSettingsScope settings;
            const RenderStateScope render_state(w, h);
            renderer.modelview = modelview;
            renderer.render();
        }
        accumulator.blend(renderer.silhouette);
    }
    return accumulator.merged;
}

std::pair<int, bool> ImpostorGrabberCameraSetup::measureBorder(const Ptr<Korvane::Image> &silhouette, float aspect)
{
    const Korvane::Image &image = *silhouette.get();
    const int w = image.getWidth(), h = image.getHeight();
    const int half_w = w / 2, half_h = h / 2;
    int top = 0, bottom = 0, left = 0, right = 0;
    // Each side counts empty lines only up to the middle, so a blank mask stops at half the size
    // instead of running across the whole image.
    while (top < half_h && rowEmpty(image, top))
        ++top;
    while (h - 1 - bottom >= half_h && rowEmpty(image, h - 1 - bottom))
        ++bottom;
    while (left < half_w && columnEmpty(image, left))
        ++left;
    while (w - 1 - right >= half_w && columnEmpty(image, w - 1 - right))
        ++right;
    const int rows = std::min(top, bottom);
    const int cols = std::min(left, right);
    // Columns are scaled by aspect before comparing. For example, with rows = min(100, 80) = 80
    // and cols = min(30, 50) = 30 at aspect 2, 60 < 80, so the width is tighter and {30, true} is
    // returned.
    if (float(cols) * aspect >= float(rows))
        return {rows, false};
    return {cols, true};
}

std::pair<float, int> ImpostorGrabberCameraSetup::measureSilhouette(float halfSize,
                                                                   const Ptr<Korvane::Image> &silhouette) const
{
    const auto [count, use_width] = measureBorder(silhouette, aspect);
    // A count of 1 gives margin 0, which already leaves the single empty pixel, so the size is
    // kept. A count of 0 gives -1, meaning the silhouette touches the edge.
    const int measured_margin = count - 1;
    float measured = halfSize;
    if (measured_margin >= 1) {
        const int dim = use_width ? silhouette->getWidth() : silhouette->getHeight();
        // One pixel from the centre to the edge covers halfSize / (dim / 2). For example, halfSize
        // 11, dim 512 and margin 29 give 11 - 11/256*29 ≈ 9.75.
        measured = halfSize - halfSize / float(dim / 2) * float(measured_margin);
    }
    return {measured, measured_margin};
}

void ImpostorGrabberCameraSetup::onImageReady(Ptr<Korvane::Image> delivered, State next)
{
    // The fit keeps its own copy of the delivered image. Allocation failure throws here, inside
    // the update that the thread guards.
    image = copyImage(delivered);
    state = next;
}

void ImpostorGrabberCameraSetup::renderAndReadBack(float halfSize, State next)
{
    const Ptr<Texture> merged = renderSilhouettes(halfSize);
    // Waiting here makes update idle until the read-back callback sets `next`.
    state = STATE_WAIT_IMAGE;
    Korvane::Render::transferTextureToImage(Korvane::MakeCallback(this, &ImpostorGrabberCameraSetup::onImageReady, next),
                                            merged);
}

void ImpostorGrabberCameraSetup::update()
{
    switch (state) {
    case STATE_RENDER_INITIAL:
        // The first render uses 10% beyond the bounding sphere so the silhouettes start with a
        // border around them.
        initialSize = radius * 1.1f;
        renderAndReadBack(initialSize, STATE_MEASURE_INITIAL);
        break;
    case STATE_MEASURE_INITIAL:
        // A node that draws nothing would measure as all border and shrink to nothing: the fit
        // fails and keeps the first size.
        if (!hasCoverage(image)) {
            size = initialSize;
            margin = -1;
            shrink = 0.0f;
            state = STATE_BUILD_PROJECTION;
            break;
        }
        std::tie(size, margin) = measureSilhouette(initialSize, image);
        // Shrink is the fraction of the first size that was removed. For example, going from 11 to
        // 4 gives about 0.64, which is at least 0.5, so the small silhouette is rendered again at
        // 4 and measured more finely.
        shrink = (initialSize - size) / initialSize;
        if (shrink >= 0.5f)
            renderAndReadBack(size, STATE_MEASURE_SHRUNK);
        else
            state = STATE_CHECK;
        break;
    case STATE_MEASURE_SHRUNK:
        std::tie(size, margin) = measureSilhouette(size, image);
        shrink = (initialSize - size) / initialSize;
        state = STATE_CHECK;
        break;
    case STATE_CHECK:
        // A size that was measured twice, or one that still touches the edge, skips verification.
        if (shrink < 0.5f && margin >= 0)
            renderAndReadBack(size, STATE_VERIFY);
        else
            state = STATE_BUILD_PROJECTION;
        break;
    case STATE_VERIFY:
        verify();
        state = STATE_BUILD_PROJECTION;
        break;
    case STATE_BUILD_PROJECTION:
        if (margin < 0)
            qWarning("Impostor creator: failed to adjust projection width/height to fit a node!");
        // fittedSize keeps the half-size the projection was built with. When the fit failed this
        // is the first size.
        fittedSize = size;
        projection = orthoProjection(distance, size);
        state = STATE_DONE;
        break;
    case STATE_NONE:
    case STATE_WAIT_IMAGE:
    case STATE_DONE:
        break;
    }
}

void ImpostorGrabberCameraSetup::verify()
{
    // A non-negative margin means the shrunk size still leaves room around the silhouette, so it
    // is kept.
    int measured = measureSilhouette(size, image).second;
    if (measured >= 0)
        return;
    // The shrunk size cuts the silhouette off: grow it back towards the first size step by
    // step, each try rendered and measured again.
    const float step = initialSize * shrink / float(GrowTries);
    for (int t = 0; t < GrowTries && measured < 0; ++t) {
        size += step;
        renderAndReadBack(size, STATE_VERIFY);
        measured = measureSilhouette(size, image).second;
    }
    // If every try still touches the edge, the margin stays negative and building the projection
    // logs the warning.
    margin = measured;
}

SetupCameraThread::SetupCameraThread(QObject *parent)
    : FrameThread(parent)
{
}

void SetupCameraThread::update()
{
    try {
        setup_.update();
    } catch (const std::bad_alloc &) {
        // Logged without memory: there may be none.
        Korvane::Log::warning("Impostor creator: out of memory while fitting the camera, the bake stopped\n");
        // The task is stopped before the signal is emitted, so no further fit step runs after the
        // out-of-memory report.
        stop();
        emit outOfMemory();
        return;
    }
    if (setup_.state == ImpostorGrabberCameraSetup::STATE_DONE)
        emit finished();
}

} // namespace Impostors
