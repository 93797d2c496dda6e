/*
 * Tests the vegetation normal and translucence grabs, which render their views with the
 * debug_lights materials. After every update they must leave the engine's shadow switch, shadow
 * distance and debug-material count as they found them. If the material cannot be found, each grab
 * logs one error line, still runs to its end, and leaves its views uncovered (alpha 0).
 */
#include "ImpostorFixture.h"

#include <tools/impostor_grabber/GrabVegetationNormalThread.h>
#include <tools/impostor_grabber/GrabVegetationTranslucenceThread.h>

#include <korvane/KorvaneRender.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/ManualMaterials.h>

namespace {

using Impostors::GrabThreadTemplate;
using impostortest::ImpostorFixture;

class GrabVegetationThreadsTest : public ImpostorFixture
{
protected:
    // Steps the grab to its end and checks after every update that the engine's shadow
    // settings and debug materials are as they were.
    static void runChecked(GrabThreadTemplate &grab)
    {
        // These values are taken before the first step and compared after every update. Any
        // temporary change must therefore be undone within the same update.
        const bool shadows = Korvane::Render::isShadows();
        const float distance = Korvane::Render::getShadowDistance();
        const int debug_materials = Korvane::Render::getNumDebugMaterials();
        // A failed ASSERT here returns only from this helper. The calling test then goes on, with
        // the failure already recorded.
        while (grab.step() != GrabThreadTemplate::GRAB_DONE) {
            grab.copyJob().waitForFinished();
            grab.update();
            ASSERT_EQ(Korvane::Render::isShadows(), shadows);
            ASSERT_EQ(Korvane::Render::getShadowDistance(), distance);
            ASSERT_EQ(Korvane::Render::getNumDebugMaterials(), debug_materials);
        }
    }
};

TEST_F(GrabVegetationThreadsTest, Normal_FacingTheCameraAndSettingsRestored)
{
    // Both shadow states are tried, because the settings must come back right whether shadows were
    // on or off.
    for (bool shadows : {false, true}) {
        Korvane::Render::setShadows(shadows);
        Korvane::Render::setShadowDistance(123.0f);
        Impostors::GrabVegetationNormalThread grab(params(tower(), 1, 1, 32));
        runChecked(grab);
        const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->getFormat(), Korvane::Image::FORMAT_RGBA8);
        // The tower's face looks straight at the camera: the normal points out of the picture.
        const Korvane::Image::Pixel middle = atlas->get2D(16, 16);
        EXPECT_GT(middle.i.a, 0);
        // Normals are packed into 0..1. Blue above 0.9 with red and green near 0.5 is a normal
        // pointing straight at the camera.
        EXPECT_GT(middle.f.b, 0.9f);
        EXPECT_NEAR(middle.f.r, 0.5f, 0.1f);
        EXPECT_NEAR(middle.f.g, 0.5f, 0.1f);
    }
    // Shadows are switched back on here because the fixture does not restore them.
    Korvane::Render::setShadows(true);
}

TEST_F(GrabVegetationThreadsTest, Translucence_OnlyTheShadowDistanceIsTouched)
{
    // Shadows are off and the distance is set to a distinctive value, so a change the grab forgot
    // to undo would show in runChecked.
    Korvane::Render::setShadows(false);
    Korvane::Render::setShadowDistance(50.0f);
    Impostors::GrabVegetationTranslucenceThread grab(params(tower(), 2, 1, 16));
    runChecked(grab);
    const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
    ASSERT_TRUE(atlas);
    EXPECT_GT(atlas->get2D(8, 8).i.a, 0);
    Korvane::Render::setShadows(true);
}

TEST_F(GrabVegetationThreadsTest, WithoutDebugLights_ViewsStayUnrenderedAndTheLineIsLogged)
{
    // The material is made unavailable, then made available again before the checks.
    Korvane::testing::setManualMaterialMissing("Korvane::debug_lights", true);
    Korvane::testing::LogCapture log;
    Impostors::GrabVegetationNormalThread normal(params(tower(), 1, 1, 16));
    runGrab(normal);
    Impostors::GrabVegetationTranslucenceThread translucence(params(tower(), 1, 1, 16));
    runGrab(translucence);
    Korvane::testing::setManualMaterialMissing("Korvane::debug_lights", false);
    // Exactly one error line per grab, in the order they ran; no other errors may appear.
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              (std::vector<std::string>{"GrabVegetationNormalThread: can't find materials \"debug_lights\".\n",
                                        "GrabVegetationTranslucenceThread: can't find materials \"debug_lights\".\n"}));
    // Zero alpha in the middle of the cell means nothing was drawn there.
    EXPECT_EQ(normal.takeImage()->get2D(8, 8).i.a, 0);
    EXPECT_EQ(translucence.takeImage()->get2D(8, 8).i.a, 0);
}

} // namespace
