/*
 * Tests for the impostor camera set-up and its helpers. The pure helpers (atlas sizing,
 * orthographic projection, material lookup) and the silhouette measurements run on plain values
 * and on R8 images built in memory. The fixture tests run the whole set-up on the tower with the
 * software renderer. Each set-up is filled in (node, numPhi, numTheta, aspect), then init() places
 * the views and moves the state to STATE_RENDER_INITIAL, and update() is repeated until STATE_DONE
 * leaves fittedSize, margin and projection. QtMessages swaps the Qt message handler in while it
 * lives, so the tests can check which warnings were raised.
 */
#include "ImpostorFixture.h"

#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneRender.h>

#include <QSignalSpy>

#include <cmath>

namespace {

using Impostors::ImpostorGrabberCameraSetup;
using impostortest::ImpostorFixture;
using impostortest::QtMessages;
namespace Math = Korvane::Math;

// The exact text that the fit tests expect as the only warning when the fit gives up.
const char *const FitWarning = "Impostor creator: failed to adjust projection width/height to fit a node!";

TEST(ImpostorHelpersTest, FitAtlasSize_LongerSideIsTheResolution)
{
    struct Case
    {
        int resolution;
        float ratio;
        int width, height;
    };
    // A ratio above 1 makes the height the resolution: 4096 / 1.5 = 2730.67 truncates to a width
    // of 2730, and 1024 / 4 gives 256. A ratio below 1 makes the width the resolution: 4096 * 0.5
    // gives a height of 2048.
    const Case cases[] = {
        {4096, 0.5f, 4096, 2048}, {4096, 1.5f, 2730, 4096}, {4096, 0.125f, 4096, 512},
        {1000, 0.3f, 1000, 300},  {2048, 1.0f, 2048, 2048}, {1024, 4.0f, 256, 1024},
    };
    for (const Case &c : cases) {
        int w = 0, h = 0;
        Impostors::fitAtlasSize(c.resolution, c.ratio, &w, &h);
        EXPECT_EQ(w, c.width) << c.resolution << " " << c.ratio;
        EXPECT_EQ(h, c.height) << c.resolution << " " << c.ratio;
    }
    // A null width pointer is accepted, and the height is still written.
    int h = 0;
    Impostors::fitAtlasSize(4096, 0.5f, nullptr, &h);
    EXPECT_EQ(h, 2048);
}

TEST(ImpostorHelpersTest, OrthoProjection_ElementsAndClamps)
{
    // A size of 2 gives a scale of 1 / 2 on x and y. The depth terms -2 / 19.99 and -20.01 / 19.99
    // match a near plane at 0.01 and a far plane at 20, twice the distance.
    const Math::mat4 p = Impostors::orthoProjection(10.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.get(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(p.get(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(p.get(2, 2), -2.0f / 19.99f);
    EXPECT_FLOAT_EQ(p.get(2, 3), -20.01f / 19.99f);
    EXPECT_FLOAT_EQ(p.get(3, 3), 1.0f);
    // The x translation is a negative zero; only its sign bit tells it apart, since == treats -0
    // and 0 as equal.
    EXPECT_TRUE(std::signbit(p.get(0, 3)) && p.get(0, 3) == 0.0f);
    // The nine remaining elements of m must be exactly zero.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11})
        EXPECT_EQ(p.m[i], 0.0f) << i;

    // A vanishing size or distance divides by 1e-6 instead of zero; the sign of the size stays.
    EXPECT_FLOAT_EQ(Impostors::orthoProjection(10.0f, 0.0f).get(0, 0), 2.0f / 1e-6f);
    // -1e-9 is smaller in size than 1e-6, so it is raised to -1e-6 and keeps its sign.
    EXPECT_FLOAT_EQ(Impostors::orthoProjection(10.0f, -1e-9f).get(1, 1), -2.0f / 1e-6f);
    // A zero distance collapses the depth range, and the same 1e-6 floor keeps the depth scale
    // finite.
    EXPECT_FLOAT_EQ(Impostors::orthoProjection(0.0f, 1.0f).get(2, 2), -2.0f / 1e-6f);
}

TEST(ImpostorHelpersTest, FindManualMaterial_MissingOneIsReported)
{
    // The constructor clears the shared list, so only messages raised during this test are
    // compared.
    const QtMessages critical(QtCriticalMsg);
    EXPECT_FALSE(Impostors::findManualMaterial("Editor::no_such_post"));
    EXPECT_EQ(QtMessages::texts(), QStringList{QStringLiteral("Material \"Editor::no_such_post\" was not found.")});
}

// A silhouette image of w x h with the pixels of [x0, x1) x [y0, y1) covered.
Korvane::Ptr<Korvane::Image> silhouette(int w, int h, int x0, int y0, int x1, int y1)
{
    Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(w, h, Korvane::Image::FORMAT_R8);
    // Only the red channel is set, the single channel that FORMAT_R8 holds.
    Korvane::Image::Pixel covered;
    covered.i.r = 255;
    // The bounds are half-open, so x0 == x1 or y0 == y1 covers nothing.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            image->set2D(x, y, covered);
    return image;
}

TEST(ImpostorGrabberCameraSetupTest, MeasureBorder_TighterSideScaledByAspect)
{
    struct Case
    {
        int x0, y0, x1, y1;
        float aspect;
        int count;
        bool useWidth;
    };
    // First case: columns 10..89 leave 10 empty on each side, and rows 20..79 leave 20. At aspect
    // 1 the 10 columns are fewer, so the count is 10. At aspect 4 they weigh 40 against 20, so the
    // rows win with 20. In the empty image both sides are 50; at aspect 0.25 the columns weigh
    // 12.5 and win.
    const Case cases[] = {
        // 10 columns against 20 rows: the columns are tighter in a square cell...
        {10, 20, 90, 80, 1.0f, 10, true},
        // ...but not once scaled by a cell four times as high as wide.
        {10, 20, 90, 80, 4.0f, 20, false},
        // The sides differ: the smaller of each pair counts.
        {3, 30, 95, 90, 1.0f, 3, true},
        // Nothing covered: half the image each way, never more.
        {0, 0, 0, 0, 1.0f, 50, false},
        {0, 0, 0, 0, 0.25f, 50, true},
    };
    for (const Case &c : cases) {
        const auto [count, use_width] =
            ImpostorGrabberCameraSetup::measureBorder(silhouette(100, 100, c.x0, c.y0, c.x1, c.y1), c.aspect);
        EXPECT_EQ(count, c.count) << c.x0 << "," << c.y0 << " aspect " << c.aspect;
        EXPECT_EQ(use_width, c.useWidth) << c.x0 << "," << c.y0 << " aspect " << c.aspect;
    }
}

TEST(ImpostorGrabberCameraSetupTest, MeasureSilhouette_LeavesOneEmptyPixel)
{
    ImpostorGrabberCameraSetup setup;
    setup.aspect = 1.0f;
    // One empty pixel on the tightest side: the size stays.
    EXPECT_EQ(setup.measureSilhouette(2.0f, silhouette(100, 100, 1, 5, 99, 95)), std::make_pair(2.0f, 0));
    // Touching the edge: the size stays and the margin says so.
    EXPECT_EQ(setup.measureSilhouette(2.0f, silhouette(100, 100, 0, 5, 99, 95)), std::make_pair(2.0f, -1));
    // 11 empty rows of 100 at the tighter side: 10 of the 50 half rows go.
    const auto [size, margin] = setup.measureSilhouette(2.0f, silhouette(100, 100, 20, 11, 80, 89));
    // 11 empty rows minus the one kept empty pixel leave a margin of 10, and the size becomes 2 -
    // 0.04 * 10 = 1.6.
    EXPECT_EQ(margin, 10);
    EXPECT_FLOAT_EQ(size, 2.0f - 2.0f / 50.0f * 10.0f);
}

class ImpostorCameraSetupTest : public ImpostorFixture
{
protected:
    // The modelview maps world to camera, so the translation of its inverse is the camera's world
    // position.
    static Math::dvec3 cameraPosition(const Math::dmat4 &modelview) { return Math::inverse(modelview).getTranslate(); }

    static void expectNear(const Math::dvec3 &a, const Math::dvec3 &b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.z, b.z, 1e-3);
    }

    // Returns a set-up that has not been started; each test calls init() or the compute steps
    // itself.
    static ImpostorGrabberCameraSetup setupOf(const Korvane::Ptr<Korvane::Node> &node, int numPhi, int numTheta,
                                              float aspect = 1.0f)
    {
        ImpostorGrabberCameraSetup setup;
        setup.node = node;
        setup.numPhi = numPhi;
        setup.numTheta = numTheta;
        setup.aspect = aspect;
        return setup;
    }
};

TEST_F(ImpostorCameraSetupTest, Modelviews_RingsAroundTheNode)
{
    // 4 columns times 2 rows give 8 views. The first ring lies at height zero on +Y, +X, -Y and
    // -X. The second ring is raised 45 degrees, so d = 10 * cos 45° ≈ 7.071.
    ImpostorGrabberCameraSetup setup = setupOf(tower(), 4, 2);
    setup.distance = 10.0f;
    setup.computeModelviews();
    ASSERT_EQ(setup.modelviews.size(), 8u);
    const double d = 7.0710678;
    const Math::dvec3 expected[8] = {{0, 10, 0}, {10, 0, 0}, {0, -10, 0}, {-10, 0, 0},
                                     {0, d, d},  {d, 0, d},  {0, -d, d},  {-d, 0, d}};
    for (int i = 0; i < 8; ++i)
        expectNear(cameraPosition(setup.modelviews[size_t(i)]), expected[i]);
    // Every camera looks at the centre with the node's Z tilted by the elevation as its up.
    const Math::dmat4 first = Math::inverse(setup.modelviews[0]);
    // Columns 0 and 1 of the inverse are the camera's right and up. A camera on +Y looking at the
    // origin has -X as its right and +Z as its up.
    expectNear(first.getColumn3(0), {-1, 0, 0});
    expectNear(first.getColumn3(1), {0, 0, 1});

    // With one column and one row, the single view stands on +Y at the centre's height.
    setup = setupOf(tower(), 1, 1);
    setup.distance = 10.0f;
    setup.computeModelviews();
    ASSERT_EQ(setup.modelviews.size(), 1u);
    expectNear(cameraPosition(setup.modelviews[0]), {0, 10, 0});
}

TEST_F(ImpostorCameraSetupTest, Modelviews_TurnWithTheNode)
{
    const Korvane::Ptr<Korvane::ObjectMeshStatic> node = tower();
    // Local X becomes world Y and local Y becomes world -X, a quarter turn about Z, moved 3 along
    // X. View 0, which stands on +Y for an unturned node, therefore moves to world -X.
    Math::dmat4 turned;
    turned.setColumn3(0, {0, 1, 0});
    turned.setColumn3(1, {-1, 0, 0});
    turned.setTranslate({3, 0, 0});
    node->setWorldTransform(turned);
    ImpostorGrabberCameraSetup setup = setupOf(node, 4, 1);
    ASSERT_TRUE(setup.init());
    EXPECT_EQ(setup.state, ImpostorGrabberCameraSetup::STATE_RENDER_INITIAL);
    // Column 0 stands on the world -X side of the centre, at its height.
    const Math::dvec3 position = cameraPosition(setup.modelviews[0]);
    expectNear(position, setup.centre + Math::dvec3{-setup.distance, 0, 0});
    // The camera distance is three bound radii.
    EXPECT_NEAR(setup.distance, setup.radius * 3.0f, 1e-5);
}

TEST_F(ImpostorCameraSetupTest, Init_RefusesNodesWithoutSize)
{
    ImpostorGrabberCameraSetup setup;
    // With no node, init() refuses; a NodeDummy has no size and is refused too, leaving the state
    // at STATE_NONE.
    EXPECT_FALSE(setup.init());
    const Korvane::Ptr<Korvane::NodeDummy> point = Korvane::NodeDummy::create();
    setup.node = point;
    EXPECT_FALSE(setup.init());
    EXPECT_EQ(setup.state, ImpostorGrabberCameraSetup::STATE_NONE);
}

TEST_F(ImpostorCameraSetupTest, RenderSilhouettes_SizeFollowsTheAspect)
{
    // The longer side stays 1024 and the other side is divided by the aspect, as in fitAtlasSize's
    // case {1024, 4.0, 256, 1024}.
    for (const auto &[aspect, w, h] : {std::tuple{1.0f, 1024, 1024}, {4.0f, 256, 1024}, {0.25f, 1024, 256}}) {
        ImpostorGrabberCameraSetup setup = setupOf(tower(), 2, 1, aspect);
        ASSERT_TRUE(setup.init());
        const Korvane::Ptr<Korvane::Texture> merged = setup.renderSilhouettes(setup.radius);
        EXPECT_EQ(merged->getWidth(), w) << aspect;
        EXPECT_EQ(merged->getHeight(), h) << aspect;
    }
}

TEST_F(ImpostorCameraSetupTest, Fit_TowerGetsItsExtentPlusAboutAPixel)
{
    // These render settings are recorded before the fit so that the test can check the fit leaves
    // them as they were.
    const float supersampling = Korvane::Render::getSupersampling();
    const int compile_mode = Korvane::Render::getShadersCompileMode();
    const QtMessages warnings(QtWarningMsg);
    ImpostorGrabberCameraSetup setup = setupOf(tower(), 4, 1);
    ASSERT_TRUE(setup.init());
    int updates = 0;
    while (setup.state != ImpostorGrabberCameraSetup::STATE_DONE && updates < 10) {
        setup.update();
        ++updates;
    }
    EXPECT_GE(updates, 4);
    EXPECT_LE(updates, 6);
    // The ring sees the tower 2.5 units each way of its middle, upright; a render pixel is
    // 2 * 1.1 * radius / 1024.
    const float pixel = 2.0f * setup.initialSize / 1024.0f;
    // The tower is 5 units tall, so it reaches 2.5 units each way from its middle; the fit may add
    // up to three render pixels.
    EXPECT_GE(setup.fittedSize, 2.5f);
    EXPECT_LE(setup.fittedSize, 2.5f + 3.0f * pixel);
    EXPECT_GE(setup.margin, 0);
    // The x scale is 1 / fittedSize, as orthoProjection gives for that size.
    EXPECT_FLOAT_EQ(setup.projection.get(0, 0), 1.0f / setup.fittedSize);
    EXPECT_TRUE(QtMessages::texts().isEmpty());
    EXPECT_EQ(Korvane::Render::getSupersampling(), supersampling);
    EXPECT_EQ(Korvane::Render::getShadersCompileMode(), compile_mode);
}

TEST_F(ImpostorCameraSetupTest, Fit_TouchingTheEdgeKeepsTheFirstSizeAndWarns)
{
    const QtMessages warnings(QtWarningMsg);
    ImpostorGrabberCameraSetup setup = setupOf(tower(), 4, 1);
    ASSERT_TRUE(setup.init());
    // Bounds that understate the node: its silhouette overflows the first render.
    setup.radius = 1.0f;
    ASSERT_TRUE(runFit(setup));
    EXPECT_FLOAT_EQ(setup.fittedSize, 1.1f);
    EXPECT_LT(setup.margin, 0);
    EXPECT_EQ(QtMessages::texts(), QStringList{QString::fromLatin1(FitWarning)});
}

TEST_F(ImpostorCameraSetupTest, Fit_NodeDrawingNothingKeepsTheFirstSizeAndWarns)
{
    const QtMessages warnings(QtWarningMsg);
    const Korvane::Ptr<Korvane::ObjectMeshStatic> node = tower();
    // With every surface disabled, the renders show nothing, so the fit keeps radius * 1.1 and
    // warns once.
    for (int s = 0; s < node->getNumSurfaces(); ++s)
        node->setEnabled(false, s);
    ImpostorGrabberCameraSetup setup = setupOf(node, 4, 2);
    ASSERT_TRUE(setup.init());
    ASSERT_TRUE(runFit(setup));
    EXPECT_FLOAT_EQ(setup.fittedSize, setup.radius * 1.1f);
    EXPECT_EQ(QtMessages::texts(), QStringList{QString::fromLatin1(FitWarning)});
}

TEST_F(ImpostorCameraSetupTest, SetupCameraThread_FinishesOnEveryUpdateOnceDone)
{
    FrameThreadManager manager;
    // The manager is published through the global while manager.update() drives the thread, and
    // the global is cleared before the checks, while the local manager still lives.
    depr::g.frame_thread_manager = &manager;
    Impostors::SetupCameraThread thread(nullptr);
    thread.setup().node = tower();
    thread.setup().numPhi = 2;
    thread.setup().numTheta = 1;
    thread.setup().aspect = 1.0f;
    ASSERT_TRUE(thread.setup().init());
    QSignalSpy finished(&thread, &FrameThread::finished);
    thread.run();
    for (int i = 0; i < 8; ++i)
        manager.update();
    depr::g.frame_thread_manager = nullptr;
    EXPECT_EQ(thread.setup().state, ImpostorGrabberCameraSetup::STATE_DONE);
    // At least two finished signals show that finished is raised again by updates that come after
    // the set-up is done.
    EXPECT_GE(finished.count(), 2);
    EXPECT_GT(thread.setup().fittedSize, 0.0f);
}

} // namespace
