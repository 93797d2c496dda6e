/*
 * Checks how overlay widgets appear and disappear on the editor's viewports as editor events
 * arrive. The fixture starts the editor and keeps its viewport manager and editor logic. Each test
 * drives the editor in one of three ways: it emits signals, it sets engine test hooks for the
 * compiled shader count and the baking flag, or it runs main_loop frames. It then inspects the
 * children of each ViewportWindowScene. Removed widgets stay children until their deferred
 * deletion runs, so the checks either skip hidden widgets or flush deferred deletes first.
 */
#include "PresenterFixture.h"

#include <tools/watchers/PrecompileAllShadersPopupWidget.h>
#include <tools/watchers/ShadersCompilationPopupWidget.h>
#include <tools/watchers/ThumbnailsGenerationPopupWidget.h>
#include <tracker/Tracker.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/light_baking/LightBakingProgressWidget.h>
#include <editor_core/light_baking/LightBakingWidget.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/timers/ManualTimers.h>
#include <editor_core/viewports/LightMeterMaxIntensityWidget.h>
#include <editor_core/viewports/RenderDebugMode.h>
#include <editor_core/viewports/TextureScreenDensityWidget.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/testing/EngineWork.h>
#include <korvane/testing/LogCapture.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>

#include <gtest/gtest.h>

namespace {

// Widgets of that class on the viewport that are not on their way out (hidden or deleted).
template <typename Widget>
QList<Widget *> liveWidgets(const ViewportWindowScene *scene)
{
    // findChildren searches recursively by default, so pop-ups nested inside other viewport
    // children are counted too.
    QList<Widget *> live;
    for (Widget *widget : scene->findChildren<Widget *>()) {
        // isHidden is the only filter here, so a widget still waiting for deferred deletion counts
        // as live unless it was also hidden.
        if (!widget->isHidden())
            live.append(widget);
    }
    return live;
}

// EXPECT rather than ASSERT lets the loop check every scene, and each failing scene is reported by
// name.
template <typename Widget>
void expectOneEach(const QList<ViewportWindowScene *> &scenes, const char *what)
{
    for (ViewportWindowScene *scene : scenes)
        EXPECT_EQ(liveWidgets<Widget>(scene).size(), 1) << what << " on " << scene->getName().toStdString();
}

template <typename Widget>
void expectNone(const QList<ViewportWindowScene *> &scenes, const char *what)
{
    for (ViewportWindowScene *scene : scenes)
        EXPECT_TRUE(liveWidgets<Widget>(scene).isEmpty()) << what << " on " << scene->getName().toStdString();
}

// A null receiver flushes DeferredDelete events posted for every object without running an event
// loop. Tests call this before reading findChildren raw, since widgets passed to deleteLater stay
// children until then.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PresenterViewportsTest : public presentertest::StartedEditorTest
{
protected:
    // A fatal failure here skips the test body, so tests may assume the editor started and a
    // viewport manager exists.
    void SetUp() override
    {
        ASSERT_TRUE(start());
        viewports_ = depr::gui.viewports;
        ASSERT_NE(viewports_, nullptr);
        logic_ = depr::g.editor;
        timers_ = std::make_unique<core::testing::ManualTimers>();
    }
    // Resets the engine test hooks so a shader count or a baking flag set by one test does not
    // leak into the next.
    void TearDown() override
    {
        Korvane::testing::setNumCompiledShaders(0);
        Korvane::testing::setBaking(false);
        timers_.reset();
        StartedEditorTest::TearDown();
    }

    // Rebuilt on every call so viewports opened mid-test appear. The tests treat first() as the
    // starting viewport and last() as the most recently opened one.
    QList<ViewportWindowScene *> scenes() const
    {
        QList<ViewportWindowScene *> scenes;
        for (ViewportWindowScene *scene : viewports_->getScenes(false))
            scenes.append(scene);
        return scenes;
    }
    ViewportWindowScene *openViewport() { return viewports_->showScene(QString(), true); }

    // Both raw pointers are taken from the editor's globals in SetUp and are not owned by the
    // fixture. timers_ lets tests step time with advance.
    ViewportManager *viewports_ = nullptr;
    EditorLogic *logic_ = nullptr;
    std::unique_ptr<core::testing::ManualTimers> timers_;
};

} // namespace

TEST_F(PresenterViewportsTest, CompilationPopups_YieldToPrecompilingAndComeBackWhenItEndsFirst)
{
    // Two compiling shaders are reported before the update, so the update puts a compilation
    // pop-up on the existing viewport. Opening a second viewport afterwards checks that a viewport
    // created during compilation also gets one.
    Korvane::testing::setNumCompiledShaders(2);
    emit logic_->onUpdate();
    openViewport();
    ASSERT_GE(scenes().size(), 2);
    expectOneEach<ShadersCompilationPopupWidget>(scenes(), "compilation pop-up");

    // Beginning a precompile hides the compilation pop-ups and puts one precompile pop-up on every
    // viewport.
    emit logic_->onMaterialCompileShadersBegin();
    expectNone<ShadersCompilationPopupWidget>(scenes(), "compilation pop-up while precompiling");
    expectOneEach<PrecompileAllShadersPopupWidget>(scenes(), "precompile pop-up");
    // A viewport opened meanwhile gets the precompile pop-up only.
    openViewport();
    expectNone<ShadersCompilationPopupWidget>(scenes(), "compilation pop-up while precompiling");
    expectOneEach<PrecompileAllShadersPopupWidget>(scenes(), "precompile pop-up");
    // The remaining count of 7 must reach the newest viewport's pop-up. value(0) yields null on an
    // empty list, which the ASSERT below catches.
    emit logic_->onMaterialCompileShaders(Korvane::Material::create("wood"), 7);
    PrecompileAllShadersPopupWidget *precompile = liveWidgets<PrecompileAllShadersPopupWidget>(scenes().last()).value(0);
    ASSERT_NE(precompile, nullptr);
    EXPECT_TRUE(precompile->remainingText().contains('7'));

    // Precompiling ends while shaders still compile, in the same pass as the deletions.
    emit logic_->onMaterialCompileShadersEnd();
    expectNone<PrecompileAllShadersPopupWidget>(scenes(), "precompile pop-up after it ended");
    expectOneEach<ShadersCompilationPopupWidget>(scenes(), "compilation pop-up back");
    openViewport();
    expectOneEach<ShadersCompilationPopupWidget>(scenes(), "compilation pop-up on a new viewport");

    // With no shaders left and 1000 ms advanced, the pop-ups go away. The check uses raw
    // findChildren of the WatcherPopupWidget base, so no pop-up of any kind may remain, hidden or
    // not.
    Korvane::testing::setNumCompiledShaders(0);
    timers_->advance(1000);
    runDeferredDeletes();
    for (ViewportWindowScene *scene : scenes()) {
        EXPECT_TRUE(scene->findChildren<WatcherPopupWidget *>().isEmpty()) << scene->getName().toStdString();
    }
    // A viewport opened after the work ends gets no compilation pop-up.
    openViewport();
    expectNone<ShadersCompilationPopupWidget>(scenes(), "compilation pop-up after the work");
}

TEST_F(PresenterViewportsTest, ThumbnailsPopup_ReusedForEveryAssetOfARun_NewOneForTheNextRun)
{
    // Two distinct assets are needed so the pop-up's name can be seen to change between them.
    const Korvane::Vector<as::Asset> assets = depr::g.asset_manager->assets();
    ASSERT_GE(assets.size(), 2u);
    emit depr::g.thumbnails->generationStarted(assets[0].getGUID());
    openViewport();
    ViewportWindowScene *first = scenes().first();
    // The starting viewport existed when the run began, so its pop-up carries the first asset's
    // name.
    ThumbnailsGenerationPopupWidget *popup = liveWidgets<ThumbnailsGenerationPopupWidget>(first).value(0);
    ASSERT_NE(popup, nullptr);
    const QString first_name = popup->assetName();
    EXPECT_FALSE(first_name.isEmpty());
    // The viewport opened during the run shows the pop-up with no name until the next asset.
    EXPECT_TRUE(liveWidgets<ThumbnailsGenerationPopupWidget>(scenes().last()).value(0)->assetName().isEmpty());

    // The second asset of the same run must update the existing pop-up in place. The test checks
    // that the widget pointer is unchanged and that the newest viewport shows the same name.
    emit depr::g.thumbnails->generationStarted(assets[1].getGUID());
    expectOneEach<ThumbnailsGenerationPopupWidget>(scenes(), "thumbnails pop-up");
    EXPECT_EQ(liveWidgets<ThumbnailsGenerationPopupWidget>(first).value(0), popup);
    EXPECT_NE(popup->assetName(), first_name);
    EXPECT_EQ(liveWidgets<ThumbnailsGenerationPopupWidget>(scenes().last()).value(0)->assetName(), popup->assetName());

    // The run ends (the service stops, so no request is left); a new one starts before the old
    // pop-ups are deleted: new pop-ups show.
    depr::g.thumbnails->shutdown();
    // Advancing the timers after shutdown takes the old pop-ups away before the next run starts.
    timers_->advance(1000);
    expectNone<ThumbnailsGenerationPopupWidget>(scenes(), "thumbnails pop-up after the run");
    // Restarting with the first asset must give fresh pop-ups again, showing first_name.
    emit depr::g.thumbnails->generationStarted(assets[0].getGUID());
    expectOneEach<ThumbnailsGenerationPopupWidget>(scenes(), "thumbnails pop-up of the next run");
    EXPECT_EQ(liveWidgets<ThumbnailsGenerationPopupWidget>(first).value(0)->assetName(), first_name);
}

TEST_F(PresenterViewportsTest, LightBaking_ProgressOnEveryViewportWhileBaking)
{
    // The baking flag alone does nothing until an update is emitted; a viewport opened mid-bake
    // also gets a progress widget.
    Korvane::testing::setBaking(true);
    emit logic_->onUpdate();
    expectOneEach<LightBakingTool::ProgressWidget>(scenes(), "baking progress");
    openViewport();
    expectOneEach<LightBakingTool::ProgressWidget>(scenes(), "baking progress");

    // Clearing the flag takes effect on the next update. After flushing deferred deletes, not even
    // a hidden progress widget may remain.
    Korvane::testing::setBaking(false);
    emit logic_->onUpdate();
    runDeferredDeletes();
    for (ViewportWindowScene *scene : scenes())
        EXPECT_TRUE(scene->findChildren<LightBakingTool::ProgressWidget *>().isEmpty());
}

// A bake asked for in the Light Baking window runs in the engine's frames: its stages on every
// viewport and in the window, then its end takes them away and marks the world changed.
TEST_F(PresenterViewportsTest, LightBaking_BakeFromTheWindow_RunsItsStagesAndEnds_WorldMarkedChanged)
{
    // With no world open, toggling must not request a bake.
    LightBakingWidget *window = depr::gui.light_baking;
    ASSERT_NE(window, nullptr);
    window->toggleBaking();
    EXPECT_FALSE(window->isBakingRequested()) << "no world, no bake";

    ASSERT_TRUE(depr::g.world_controls->openWorld(presentertest::showcase("a050")));
    // The capture starts before the bake is requested, so the engine's log lines from every frame
    // are kept.
    Korvane::testing::LogCapture log;
    window->toggleBaking();
    ASSERT_TRUE(window->isBakingRequested());
    QStringList stages;
    // The editor hears of the end in the frame after the one that ended the bake.
    bool baking = true;
    // The 100-frame cap makes a bake that never ends fail the test instead of hanging it.
    for (int frame = 0; baking && frame < 100; ++frame) {
        baking = Korvane::BakeLighting::isBaking();
        presenter_->main_loop();
        // Stage texts are kept once each, in first-seen order, so the comparison below checks both
        // the order of the stages and that none was missed.
        for (LightBakingTool::ProgressWidget *progress : liveWidgets<LightBakingTool::ProgressWidget>(scenes().first()))
            if (!stages.contains(progress->stageText()))
                stages.append(progress->stageText());
    }
    EXPECT_FALSE(Korvane::BakeLighting::isBaking());
    EXPECT_EQ(stages, QStringList({"Collecting lights and surfaces", "Lighting surfaces", "Writing light data"}));
    runDeferredDeletes();
    expectNone<LightBakingTool::ProgressWidget>(scenes(), "baking progress");
    // The finished bake leaves a result in the window and marks the open world dirty.
    EXPECT_TRUE(window->hasResult());
    EXPECT_TRUE(depr::g.world_controls->isWorldDirty());
    EXPECT_TRUE(log.contains("this engine bakes no light maps"));
    EXPECT_TRUE(log.contains("BakeLighting: done"));

    // Stopped from a viewport's pop-up: the bake ends at the next frame.
    window->toggleBaking();
    // One frame is enough to start the second bake and put exactly one progress widget on the
    // viewport.
    presenter_->main_loop();
    ASSERT_EQ(liveWidgets<LightBakingTool::ProgressWidget>(scenes().first()).size(), 1);
    // The stop signal is emitted directly, the same as pressing the pop-up's stop button.
    emit liveWidgets<LightBakingTool::ProgressWidget>(scenes().first()).first()->onStopPressed();
    presenter_->main_loop();
    EXPECT_FALSE(Korvane::BakeLighting::isBaking());
    EXPECT_TRUE(log.contains("BakeLighting: stopped\n"));
}

TEST_F(PresenterViewportsTest, LightMeter_SlidersOfViewportsInItsModeShowOneValue)
{
    // openViewport returns the new scene, so first and second are two distinct viewports, both in
    // light meter mode.
    ViewportWindowScene *second = openViewport();
    ViewportWindowScene *first = scenes().first();
    ASSERT_NE(first, second);
    for (ViewportWindowScene *scene : {first, second})
        scene->setRenderDebugMode(RENDER_DEBUG_LIGHT_METER);
    // The slider is looked up by object name, so a slider under another name would not be found.
    const auto slider = [](ViewportWindowScene *scene) {
        return scene->findChild<LightMeterMaxIntensityWidget *>(QStringLiteral("light_meter_viewport"));
    };
    ASSERT_NE(slider(first), nullptr);
    ASSERT_NE(slider(second), nullptr);

    // The value sits a quarter of the way up the scene's range; a range of 0 to 100 gives 25.
    const auto [minimum, maximum] = first->getLightMeterMaxIntensityRange();
    const float value = minimum + (maximum - minimum) / 4;
    // Setting only the second slider must move the first slider and both scenes' stored intensity
    // to the same value.
    slider(second)->setValue(value);
    EXPECT_FLOAT_EQ(slider(first)->value(), value);
    EXPECT_FLOAT_EQ(first->getLightMeterMaxIntensity(), value);
    EXPECT_FLOAT_EQ(second->getLightMeterMaxIntensity(), value);
    // The scene's own change shows on its slider, and so on the other.
    first->setLightMeterMaxIntensity(value * 2);
    EXPECT_FLOAT_EQ(slider(second)->value(), value * 2);

    // Leaving the mode removes that viewport's slider only.
    first->setRenderDebugMode(RENDER_DEBUG_NONE);
    // The removed slider stays a child until deferred deletes run, so the null check needs this
    // flush first.
    runDeferredDeletes();
    EXPECT_EQ(slider(first), nullptr);
    ASSERT_NE(slider(second), nullptr);
    // Re-entering the mode must add exactly one slider, with no leftover duplicate.
    first->setRenderDebugMode(RENDER_DEBUG_LIGHT_METER);
    ASSERT_NE(slider(first), nullptr);
    EXPECT_EQ(first->findChildren<LightMeterMaxIntensityWidget *>().size(), 1);
}

TEST_F(PresenterViewportsTest, TextureDensity_OneLegendForTheDensityModesNoneForOthers)
{
    ViewportWindowScene *scene = openViewport();
    // The steps switch directly between the two density modes and also pass through non-density
    // modes. The legend must follow each switch without ever doubling.
    const struct
    {
        int mode;
        int legend_mode; // 0: no legend
    } steps[] = {
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY, RENDER_DEBUG_TEXTURE_SCREEN_DENSITY},
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS, RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS},
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY, RENDER_DEBUG_TEXTURE_SCREEN_DENSITY},
        {RENDER_DEBUG_LIGHT_METER, 0},
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS, RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS},
        {RENDER_DEBUG_NONE, 0},
    };
    for (const auto &step : steps) {
        scene->setRenderDebugMode(step.mode);
        // The legend of the previous mode is only gone once deferred deletes run.
        runDeferredDeletes();
        const QList<TextureScreenDensityWidget *> legends = scene->findChildren<TextureScreenDensityWidget *>();
        if (step.legend_mode == 0) {
            EXPECT_TRUE(legends.isEmpty()) << "mode " << step.mode;
        } else {
            // ASSERT stops the step before first() could be called on an empty list.
            ASSERT_EQ(legends.size(), 1) << "mode " << step.mode;
            EXPECT_EQ(legends.first()->mode(), step.legend_mode);
            EXPECT_EQ(legends.first()->objectName(), QStringLiteral("TextureScreenDensityWidget"));
        }
    }
}

TEST_F(PresenterViewportsTest, Tracker_ManipulatorHeldDisablesRectangles_FocusTakesViewportInput)
{
    // The tracker is found under the presenter's view, not under a viewport scene.
    auto *tracker = view_->findChild<Tracker *>();
    ASSERT_NE(tracker, nullptr);
    // Holding a manipulator disables rectangle selection in the viewports; releasing it turns the
    // selection back on.
    emit tracker->manipulatorPressed();
    EXPECT_FALSE(viewports_->isRectangleEnabled());
    emit tracker->manipulatorReleased();
    EXPECT_TRUE(viewports_->isRectangleEnabled());

    // A focus-in sent synchronously to the tracker must clear the viewport that had input.
    viewports_->setInputActive(scenes().first());
    QFocusEvent focus_in(QEvent::FocusIn);
    QCoreApplication::sendEvent(tracker, &focus_in);
    EXPECT_EQ(viewports_->inputActive(), nullptr);
}
