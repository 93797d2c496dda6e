/*
 * Tests the three impostor grab kinds (g-buffer, final and opacity) through ImpostorFixture. Each
 * test builds grab parameters for the tower asset with params(), drives the grab with runGrab or
 * by hand, and reads the resulting atlas through takeImage(). Besides the atlas, the tests check
 * state the grab leaves on shared objects: parameters of the editor's manual materials, the global
 * Render occlusion settings, and the viewport settings seen during each view. A test that marks
 * materials as missing restores them before it asserts anything.
 */
#include "ImpostorFixture.h"

#include <tools/impostor_grabber/GrabFinalThread.h>
#include <tools/impostor_grabber/GrabGBufferThread.h>
#include <tools/impostor_grabber/GrabOpacityThread.h>

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneRender.h>
#include <korvane/testing/ManualMaterials.h>

#include <QSignalSpy>

namespace {

using Impostors::GrabThreadTemplate;
using impostortest::ImpostorFixture;
using impostortest::QtMessages;

class GrabKindsTest : public ImpostorFixture
{
protected:
    // Looked up again on each call; the depth layer's plane distance is observable only as a
    // parameter of this shared material.
    static Korvane::Ptr<Korvane::Material> gbufferPost()
    {
        return Korvane::Materials::findManualMaterial("Editor::impostor_grab_gbuffer_post");
    }
};

TEST_F(GrabKindsTest, GBuffer_OnlyTheDepthLayerIsFloatAndGetsThePlaneDistance)
{
    const Impostors::GrabParams p = params(tower(), 2, 1, 16);
    // Nine layers, 0 to 8; only layer 8 is expected to differ.
    for (int layer = 0; layer <= 8; ++layer) {
        // The -1 marker is reset before each grab, so a value left by an earlier layer cannot make
        // the check pass.
        gbufferPost()->setParameterFloat("impostor_plane_distance", -1.0f);
        Impostors::GrabGBufferThread grab(p, layer);
        runGrab(grab);
        const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
        ASSERT_TRUE(atlas) << layer;
        EXPECT_EQ(atlas->getFormat(), layer == 8 ? Korvane::Image::FORMAT_R32F : Korvane::Image::FORMAT_RGBA8)
            << layer;
        // The material receives p.distance only when layer 8 is grabbed; every other layer leaves
        // the marker at -1.
        EXPECT_FLOAT_EQ(gbufferPost()->getParameterFloat("impostor_plane_distance"), layer == 8 ? p.distance : -1.0f)
            << layer;
    }
}

TEST_F(GrabKindsTest, GBuffer_ForcedOcclusionSettingsAreRestoredAfterEveryView)
{
    using Korvane::Render;
    // Every setting gets a non-default value, so any forced change not undone after a view shows
    // up in the checks below.
    Render::setSSRTGIPreset(0);
    Render::setSSAO(false);
    Render::setSSAOIntensity(0.3f);
    Render::setSSAOIntensityReflection(0.4f);
    Render::setSSAOCavity(false);
    Render::setSSAOCavityIntensity(0.5f);
    Render::setSSAOCavityRadius(0.6f);
    Render::setSSAOThreshold(0.7f);
    for (int layer : {1, 6}) {
        Impostors::GrabGBufferThread grab(params(tower(), 2, 1, 16), layer);
        // The grab is stepped by hand instead of through runGrab, so the settings can be checked
        // after every update(). A pending copy job must be finished before update() is called.
        while (grab.step() != GrabThreadTemplate::GRAB_DONE) {
            if (grab.step() == GrabThreadTemplate::GRAB_WAIT_COPY)
                grab.copyJob().waitForFinished();
            grab.update();
            EXPECT_EQ(Render::getSSRTGIPreset(), 0);
            EXPECT_FALSE(Render::isSSAO());
            EXPECT_FLOAT_EQ(Render::getSSAOIntensity(), 0.3f);
            EXPECT_FLOAT_EQ(Render::getSSAOIntensityReflection(), 0.4f);
            EXPECT_FALSE(Render::isSSAOCavity());
            EXPECT_FLOAT_EQ(Render::getSSAOCavityIntensity(), 0.5f);
            EXPECT_FLOAT_EQ(Render::getSSAOCavityRadius(), 0.6f);
            EXPECT_FLOAT_EQ(Render::getSSAOThreshold(), 0.7f);
        }
    }
}

TEST_F(GrabKindsTest, Final_ViewportValuesAndALitPicture)
{
    struct Inspecting : Impostors::GrabFinalThread
    {
        using GrabFinalThread::GrabFinalThread;
        // Records the viewport state at the moment each view is rendered, then delegates, so the
        // atlas is still produced.
        void renderView(const Korvane::Ptr<Korvane::Camera> &camera) override
        {
            light_usage = viewport_->getNodeLightUsage();
            skip_flags = viewport_->getSkipFlags();
            environment = viewport_->getEnvironmentTexturePath();
            GrabFinalThread::renderView(camera);
        }
        // These markers differ from every expected value, so they also prove that renderView ran.
        int light_usage = -1, skip_flags = -1;
        std::string environment = "unset";
    };
    Inspecting grab(params(tower(), 1, 1, 32));
    runGrab(grab);
    EXPECT_EQ(grab.light_usage, 0);
    EXPECT_EQ(grab.skip_flags, 0x12);
    EXPECT_EQ(grab.environment, "");
    const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
    ASSERT_TRUE(atlas);
    // The tower's middle is drawn, the corner is transparent background.
    EXPECT_GT(atlas->get2D(16, 16).i.a, 0);
    EXPECT_EQ(atlas->get2D(0, 0).i.a, 0);
}

TEST_F(GrabKindsTest, Opacity_AtlasIsTheComposedMap)
{
    constexpr int Cell = 64;
    Impostors::GrabOpacityThread grab(params(tower(), 4, 1, Cell));
    runGrab(grab);
    const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
    ASSERT_TRUE(atlas);
    // Four views of 64 px each, side by side, make the atlas 256 px wide.
    ASSERT_EQ(atlas->getWidth(), 4 * Cell);
    // Red is the cell's own coverage, green that of the next column's cell (round the ring).
    // The views turn round the centre of the bounds, which the marker pulls towards +X: seen
    // from +Y the tower stands off the middle, seen from +X it is in the middle. So the first
    // cell holds pixels covered there only and pixels covered in both.
    bool own_only = false, composed = false;
    // Scans the middle row of the first cell only.
    for (int x = 0; x < Cell; ++x) {
        const Korvane::Image::Pixel p = atlas->get2D(x, Cell / 2);
        own_only = own_only || (p.i.r > 0 && p.i.g == 0);
        composed = composed || (p.i.r > 0 && p.i.g > 0);
    }
    EXPECT_TRUE(own_only);
    EXPECT_TRUE(composed);
    // After the grab, the x of impostor_transform holds 4, the view count passed to params.
    EXPECT_FLOAT_EQ(Korvane::Materials::findManualMaterial("Editor::impostor_compose_opacity_map")
                        ->getParameterFloat4("impostor_transform")
                        .x,
                    4.0f);
}

TEST_F(GrabKindsTest, Opacity_WithoutItsMaterialsDeliversTheUncomposedCoverage)
{
    // Collects the Qt critical messages read back by QtMessages::texts() below.
    const QtMessages critical(QtCriticalMsg);
    const char *const missing[] = {"Editor::impostor_grab_gbuffer_post", "Editor::impostor_compose_opacity_map"};
    for (const char *name : missing)
        Korvane::testing::setManualMaterialMissing(name, true);
    Impostors::GrabOpacityThread grab(params(tower(), 2, 1, 16));
    QSignalSpy finished(&grab, &FrameThread::finished);
    runGrab(grab);
    // Restored straight after the grab and before any assertion, so a failing check cannot leave
    // later tests without these materials.
    for (const char *name : missing)
        Korvane::testing::setManualMaterialMissing(name, false);
    // Both misses are told once; the grab pass and the composition are skipped, and the grab
    // still ends with the (empty) coverage atlas.
    EXPECT_EQ(QtMessages::texts(),
              (QStringList{QStringLiteral("Material \"Editor::impostor_grab_gbuffer_post\" was not found."),
                           QStringLiteral("Material \"Editor::impostor_compose_opacity_map\" was not found.")}));
    // The grab still finishes, and finished is emitted exactly once.
    EXPECT_EQ(finished.count(), 1);
    const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getFormat(), Korvane::Image::FORMAT_RGBA8);
    // The centre of the 16 px cell is transparent, because the coverage was never drawn.
    EXPECT_EQ(atlas->get2D(8, 8).i.a, 0);
}

} // namespace
