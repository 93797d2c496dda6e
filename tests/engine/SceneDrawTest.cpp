/*
 * Drives the software renderer over the profiler fixture's world and checks the per-frame draw
 * statistics that objects, decals and meshes record. Each test aims an editor camera built by
 * cameraAt, runs one fixture iteration through drawFrom, then compares each surface's stat frame
 * with the engine's current frame. A surface counts as drawn only when the two numbers match. The
 * table-driven test reloads the world before every case, so a case's prepare step cannot leak
 * settings into the next one. TearDown clears the editor camera so no later test renders from a
 * stale one.
 */
#include <korvane/KorvaneCamera.h>

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/SurfaceStatistics.h>
#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using Korvane::Camera;
using Korvane::DecalMesh;
using Korvane::Node;
using Korvane::Object;
using Korvane::ObjectMeshClutter;
using Korvane::Ptr;
using Korvane::Render;
using Korvane::World;
namespace Math = Korvane::Math;

namespace {

// Surface count of static_a and static_b; the loops and the expected vectors below assume each
// checked object has exactly this many.
const int NumSurfaces = 3;

// A camera at `eye` looking along -Z, or along +Z when `turned`, with a narrow view: from 10
// units away it sees one node of the fixture's row (they stand 3 units apart along X).
Ptr<Camera> cameraAt(const Math::dvec3 &eye, bool turned = false)
{
    Ptr<Camera> camera = Camera::create();
    // Translating by -eye moves the eye to the origin of view space.
    Math::dmat4 view = Math::translate(eye * -1.0);
    if (turned) {
        // Negating the X and Z diagonal entries gives a half turn about Y, so the camera faces
        // away from what it would otherwise see.
        Math::dmat4 half_turn;
        half_turn.set(0, 0, -1.0);
        half_turn.set(2, 2, -1.0);
        // Multiplying on the left applies the turn after the translation, so the camera rotates
        // about the eye and not about the world origin.
        view = half_turn * view;
    }
    camera->setModelview(view);
    // The narrow field of view at aspect 1 keeps neighbours 3 units away out of view; the far
    // plane of 1000 is what the far-plane case shrinks to 5.
    camera->setPerspective(10.0f, 1.0f, 0.1f, 1000.0f);
    return camera;
}

Ptr<Object> object(const char *name)
{
    // On a missing node the EXPECT only adds a failure that names it, and the empty pointer is
    // still returned.
    Ptr<Object> found{World::getNodeByName(name)};
    EXPECT_TRUE(found) << name;
    return found;
}

uint64_t currentFrame()
{
    return Korvane::Engine::get()->getFrame();
}

// Which surfaces of the object the last frame drew.
std::vector<bool> drawnSurfaces(const Ptr<Object> &o)
{
    std::vector<bool> drawn;
    // A surface's stat frame holds the number of the last frame that drew it, so a surface skipped
    // by the latest iterate keeps an older number and reads false.
    for (int i = 0; i < o->getNumSurfaces(); ++i)
        drawn.push_back(o->getSurfaceStatFrame(i) == currentFrame());
    return drawn;
}

// The profiler fixture with frames that draw; each test opens its world afresh.
class SceneDrawTest : public ::testing::Test
{
protected:
    static testsupport::ProjectFixture::Options drawing()
    {
        testsupport::ProjectFixture::Options options;
        // The software video app makes frames really draw; the null-video test at the end uses
        // default options and sees nothing drawn.
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        return options;
    }

    void SetUp() override
    {
        ASSERT_TRUE(fixture_.isValid());
        // Each test starts from a freshly loaded world, so node settings changed by one test do
        // not reach the next.
        ASSERT_TRUE(World::loadWorld("levels/profiler.world"));
    }

    void TearDown() override { Render::setEditorCamera(Ptr<Camera>()); }

    // Draws one frame from the camera.
    void drawFrom(const Ptr<Camera> &camera)
    {
        Render::setEditorCamera(camera);
        // One iteration renders one frame and advances the frame number that stat frames are
        // compared against.
        fixture_.iterate();
    }

    // Constructed before SetUp runs, which checks isValid on it.
    testsupport::ProjectFixture fixture_{QStringLiteral("profiler"), drawing()};
};

// The fixture's "static_a" stands at x = -24 with three surfaces of one mesh.
const Math::dvec3 FacingStaticA{-24.0, 0.5, 10.0};

TEST_F(SceneDrawTest, DrawingRule_WhichSurfacesOfAnObjectAFrameDraws)
{
    // Draw calls and shadow draws are only checked on surfaces that drew. Every row keeps
    // draw_calls equal to the single viewport draw plus the shadow count, e.g. 1 + 1 = 2 with the
    // world light and 1 + 0 = 1 without.
    struct Case
    {
        const char *name;
        std::function<Ptr<Camera>(const Ptr<Object> &)> prepare;
        std::vector<bool> drawn;
        int draw_calls;
        int shadow;
    };
    const auto facing = [](const Ptr<Object> &) { return cameraAt(FacingStaticA); };
    const Case table[] = {
        {"seen, with the world's light: a shadow draw each", facing, {true, true, true}, 2, 1},
        {"turned away", [](const Ptr<Object> &) { return cameraAt(FacingStaticA, true); }, {false, false, false}, 0, 0},
        {"beside the view", [](const Ptr<Object> &) { return cameraAt({-12.0, 0.5, 10.0}); }, {false, false, false},
         0, 0},
        {"beyond the far plane",
         [](const Ptr<Object> &) {
             Ptr<Camera> camera = cameraAt(FacingStaticA);
             camera->setPerspective(10.0f, 1.0f, 0.1f, 5.0f);
             return camera;
         },
         {false, false, false}, 0, 0},
        {"nearer than min_visible, farther than max_visible",
         [](const Ptr<Object> &o) {
             // With the camera 10 units away, surface 0 is nearer than its minimum of 20 and
             // surface 1 is past its maximum of 5. Surface 2 keeps its defaults and still draws.
             o->setMinVisibleDistance(20.0f, 0);
             o->setMaxVisibleDistance(5.0f, 1);
             return cameraAt(FacingStaticA);
         },
         {false, false, true}, 2, 1},
        {"viewport mask disjoint from the camera's",
         [](const Ptr<Object> &o) {
             // Only surface 1 gets mask 0x1, and 0x1 & 0x6 is 0, so only surface 1 is skipped
             // while surfaces 0 and 2 still draw.
             o->setViewportMask(0x1, 1);
             Ptr<Camera> camera = cameraAt(FacingStaticA);
             camera->setViewportMask(0x6);
             return camera;
         },
         {true, false, true}, 2, 1},
        {"surface disabled",
         [](const Ptr<Object> &o) {
             // The index limits this to the last surface; the node and the other two surfaces stay
             // enabled.
             o->setEnabled(false, 2);
             return cameraAt(FacingStaticA);
         },
         {true, true, false}, 2, 1},
        {"node disabled",
         [](const Ptr<Object> &o) {
             // Without a surface index the whole node is disabled, so no surface draws at all.
             o->setEnabled(false);
             return cameraAt(FacingStaticA);
         },
         {false, false, false}, 0, 0},
        {"no world light: no shadow draw",
         [](const Ptr<Object> &) {
             // Turning off the light removes the shadow pass, so each surface makes one call
             // instead of two.
             World::getNodeByName("light")->setEnabled(false);
             return cameraAt(FacingStaticA);
         },
         {true, true, true}, 1, 0},
        {"casts no world shadow",
         [](const Ptr<Object> &o) {
             // Every surface must stop casting; the expected shadow count of 0 holds for all
             // three.
             for (int i = 0; i < NumSurfaces; ++i)
                 o->setCastWorldShadow(false, i);
             return cameraAt(FacingStaticA);
         },
         {true, true, true}, 1, 0},
        {"degenerate camera",
         [](const Ptr<Object> &) {
             Ptr<Camera> camera = cameraAt(FacingStaticA);
             // A zero field of view makes the camera degenerate, and the expected row has no
             // surface drawn.
             camera->setPerspective(0.0f, 1.0f, 0.1f, 1000.0f);
             return camera;
         },
         {false, false, false}, 0, 0},
        {"no camera", [](const Ptr<Object> &) { return Ptr<Camera>(); }, {false, false, false}, 0, 0},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        // Reloading undoes whatever the previous case's prepare step changed on static_a or the
        // light.
        ASSERT_TRUE(World::loadWorld("levels/profiler.world"));
        const Ptr<Object> o = object("static_a");
        drawFrom(c.prepare(o));
        EXPECT_EQ(drawnSurfaces(o), c.drawn);
        for (int i = 0; i < NumSurfaces; ++i) {
            // Counts are checked only where the surface drew, since an undrawn surface's counts
            // are not stamped by this frame.
            if (!c.drawn[size_t(i)])
                continue;
            EXPECT_EQ(o->getSurfaceStatDrawCountViewport(i), 1);
            EXPECT_EQ(o->getSurfaceStatDrawCalls(i), c.draw_calls);
            EXPECT_EQ(o->getSurfaceStatDrawCountShadow(i), c.shadow);
            // None of these views draws static_a into a reflection.
            EXPECT_EQ(o->getSurfaceStatDrawCountReflection(i), 0);
        }
    }
}

TEST_F(SceneDrawTest, LaterFrame_OnlyWhatItDrewCarriesItsNumber)
{
    drawFrom(cameraAt(FacingStaticA));
    // Kept to show that static_a's stat frame stays at this number after the next frame skips it.
    const uint64_t first = currentFrame();
    EXPECT_EQ(drawnSurfaces(object("static_a")), std::vector<bool>(NumSurfaces, true));

    // The fixture's "static_b" stands 3 units further along X.
    drawFrom(cameraAt({-21.0, 0.5, 10.0}));
    // Moving the camera 3 units along X centres static_b, and the narrow view leaves static_a out.
    EXPECT_EQ(drawnSurfaces(object("static_a")), std::vector<bool>(NumSurfaces, false));
    EXPECT_EQ(object("static_a")->getSurfaceStatFrame(0), first);
    // The counts from the first frame stay as they were and are not reset when a later frame skips
    // the surface.
    EXPECT_EQ(object("static_a")->getSurfaceStatDrawCalls(0), 2);
    EXPECT_EQ(drawnSurfaces(object("static_b")), std::vector<bool>(NumSurfaces, true));
}

TEST_F(SceneDrawTest, ReferenceContentsAndDecals_DrawnWithTheirPlaces)
{
    // The reference at x = 36 holds "outer_box" and, one file deeper, "inner_box" 2 units behind.
    drawFrom(cameraAt({36.0, 0.5, 12.0}));
    // Both the reference's object and the nested reference's object draw from this one view.
    EXPECT_EQ(drawnSurfaces(object("outer_box")), std::vector<bool>(NumSurfaces, true));
    EXPECT_EQ(drawnSurfaces(object("inner_box")), std::vector<bool>(NumSurfaces, true));

    const Ptr<DecalMesh> decal{World::getNodeByName("decal")};
    // The decal is not in view from x = 36, so this frame did not stamp it.
    EXPECT_NE(decal->getStatFrame(), currentFrame());
    drawFrom(cameraAt({18.0, 0.5, 10.0}));
    EXPECT_EQ(decal->getStatFrame(), currentFrame());
    EXPECT_EQ(decal->getStatDrawCountViewport(), 1);
    // One viewport draw and no shadow draw.
    EXPECT_EQ(decal->getStatDrawCalls(), 1);
    EXPECT_EQ(decal->getStatDrawCountShadow(), 0);
    // Decals without geometry are never drawn.
    drawFrom(cameraAt({21.0, 0.5, 10.0}));
    // The camera at x = 21 is aimed at this decal, yet its stat frame stays behind the current
    // frame.
    EXPECT_NE(Ptr<DecalMesh>(World::getNodeByName("decal_no_mesh"))->getStatFrame(), currentFrame());
}

TEST_F(SceneDrawTest, VideoMemory_TakenOnceAFrameDrewTheMesh)
{
    const Ptr<ObjectMeshClutter> clutter{World::getNodeByName("clutter")};
    // The VRAM-side mesh is read before any frame so its usage can be checked both before and
    // after a frame draws the clutter.
    const Ptr<Korvane::MeshRender> render = clutter->getMeshCurrentVRAM();
    ASSERT_TRUE(render);
    drawFrom(cameraAt(FacingStaticA));
    // From static_a's view the clutter is not drawn, and its video mesh holds no memory yet.
    EXPECT_EQ(render->getVideoMemoryUsage(), 0u);
    drawFrom(cameraAt({6.0, 0.5, 10.0}));
    // Once a frame draws the clutter, its video usage equals the RAM mesh's memory usage.
    EXPECT_EQ(render->getVideoMemoryUsage(), clutter->getMeshCurrentRAM()->getMemoryUsage());
}

TEST_F(SceneDrawTest, StatisticsSeam_SetsCountsForTheCurrentFrame)
{
    // Runs three frames first; the seam then stamps the current frame itself.
    fixture_.iterate(3);
    const Ptr<Object> o = object("static_b");
    const int max = std::numeric_limits<int>::max();
    // The assertions below show the order of the fields: draw calls, viewport, shadow, reflection.
    // Int max values show that the counts are stored without clamping.
    Korvane::testing::setSurfaceStatistics(o, 1, {max, 7, max, 3});
    EXPECT_EQ(o->getSurfaceStatFrame(1), currentFrame());
    EXPECT_EQ(o->getSurfaceStatDrawCalls(1), max);
    EXPECT_EQ(o->getSurfaceStatDrawCountViewport(1), 7);
    EXPECT_EQ(o->getSurfaceStatDrawCountShadow(1), max);
    EXPECT_EQ(o->getSurfaceStatDrawCountReflection(1), 3);
    // Only the surface passed to the seam is stamped.
    EXPECT_NE(o->getSurfaceStatFrame(0), currentFrame());

    const Ptr<DecalMesh> decal{World::getNodeByName("decal")};
    // Int min is likewise kept as given, with no floor at zero.
    Korvane::testing::setDecalStatistics(decal, {1, 2, 0, std::numeric_limits<int>::min()});
    EXPECT_EQ(decal->getStatFrame(), currentFrame());
    EXPECT_EQ(decal->getStatDrawCountReflection(), std::numeric_limits<int>::min());
}

TEST(SceneDrawNullVideoTest, NullVideo_DrawsNothing)
{
    // Default options carry no software video argument, so frames run without drawing.
    testsupport::ProjectFixture fixture(QStringLiteral("profiler"));
    ASSERT_TRUE(fixture.isValid());
    ASSERT_TRUE(World::loadWorld("levels/profiler.world"));
    Render::setEditorCamera(cameraAt(FacingStaticA));
    fixture.iterate();
    const Ptr<Object> o{World::getNodeByName("static_a")};
    // The fixture is local here, so the frame number comes from its engine and not from
    // currentFrame.
    EXPECT_NE(o->getSurfaceStatFrame(0), fixture.engine()->getFrame());
    // A plain TEST has no TearDown, so the editor camera is cleared by hand.
    Render::setEditorCamera(Ptr<Camera>());
}

} // namespace
