// The background-work pop-ups over the started editor's viewport, the render debug overlays under
// its status line with the city open, and the node randomizer with two rows, on a real display server (xvfb-run, ctest label xvfb), saved to
// KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include "../presenter/PresenterFixture.h"
#include "ScreenshotSupport.h"

#include <tools/randomizer/RandomizerWidget.h>
#include <tools/watchers/WatcherPopupWidget.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/viewports/RenderDebugMode.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/world/WorldControls.h>
#include <editor_core/widgets/AssetWidget.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneMaterials.h>
#include <korvane/testing/EngineWork.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Each test starts the editor, styled in its dark style, sized 1200×700 and shown, then saves its
// pictures through shoot.
class WatcherPopupsScreenshots : public presentertest::StartedEditorTest
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also skips the test body, so start() is never called without a folder.
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(start());
        screenshots::applyEditorStyle(*view_);
        view_->resize(1200, 700);
        screenshots::showAndWait(*view_);
    }
    void TearDown() override
    {
        // Sets the compiled-shader count back to zero, because PopupsOverTheViewport sets it. This
        // runs before the base fixture stops the editor.
        Korvane::testing::setNumCompiledShaders(0);
        StartedEditorTest::TearDown();
    }

    void shoot(QWidget *window, const char *name)
    {
        // Three rounds of event processing and repainting let widgets that are shown or laid out
        // in one round paint in the next one before the grab.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            window->repaint();
        }
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage(), folder_, name);
    }

    QString folder_;
};

TEST_F(WatcherPopupsScreenshots, PopupsOverTheViewport)
{
    EditorLogic *logic = depr::g.editor;
    // The begin signal, then one compile signal for a material, start the precompile pop-up.
    // Together with a thumbnail generation for the first asset, at least one WatcherPopupWidget
    // must exist.
    emit logic->onMaterialCompileShadersBegin();
    emit logic->onMaterialCompileShaders(Korvane::Material::create("wood"), 12);
    const Korvane::Vector<as::Asset> assets = depr::g.asset_manager->assets();
    ASSERT_FALSE(assets.empty());
    emit depr::g.thumbnails->generationStarted(assets[0].getGUID());
    ASSERT_FALSE(view_->findChildren<WatcherPopupWidget *>().isEmpty());
    shoot(view_.get(), "WatcherPopupsScreenshots_PrecompileAndThumbnails");

    // Ends the precompile and sets three compiled shaders, and the update tick that follows lets
    // the pop-ups pick up the new count before the second picture.
    emit logic->onMaterialCompileShadersEnd();
    Korvane::testing::setNumCompiledShaders(3);
    emit logic->onUpdate();
    shoot(view_.get(), "WatcherPopupsScreenshots_CompilationAndThumbnails");
}

// The light meter's slider and the mip levels' legend in the viewport of the default layout, with
// the city's node count and the mode's name readable above them.
TEST_F(WatcherPopupsScreenshots, RenderDebugOverlaysUnderTheStatusLine)
{
    // Opens the city so the viewport has a world to render and a node count to show.
    ASSERT_TRUE(depr::g.world_controls->openWorld(presentertest::showcase("a050")));
    const Korvane::Vector<ViewportWindowScene *> scenes = depr::gui.viewports->getScenes(true);
    ASSERT_FALSE(scenes.empty());
    ViewportWindowScene *scene = scenes[0];
    const std::pair<int, const char *> modes[] = {
        {RENDER_DEBUG_LIGHT_METER, "WatcherPopupsScreenshots_LightMeterUnderTheStatusLine"},
        {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS, "WatcherPopupsScreenshots_MipLevelsUnderTheStatusLine"},
    };
    for (const auto &[mode, name] : modes) {
        scene->setRenderDebugMode(mode);
        // The previous mode's overlay goes later, as in the editor's event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shoot(view_.get(), name);
        const QRect status = scene->statusLineRect();
        // Every visible direct child of the scene counts as an overlay and must keep clear of the
        // status line's rectangle; a failure prints the overlay's class name.
        for (QWidget *overlay : scene->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (overlay->isVisible()) {
                EXPECT_FALSE(overlay->geometry().intersects(status)) << overlay->metaObject()->className();
            }
    }
    // Puts the viewport back to normal rendering for the tests that follow.
    scene->setRenderDebugMode(RENDER_DEBUG_NONE);
}

TEST_F(WatcherPopupsScreenshots, RandomizerWithTwoRows)
{
    auto *randomizer = view_->findChild<RandomizerWidget *>();
    ASSERT_NE(randomizer, nullptr);
    // addRow returns the new row. Each row gets a sample asset, and the second row also gets a
    // weight of 3.
    randomizer->addRow()->asset->setGUID(presentertest::showcase("b040"));
    RandomizerWidget::NodeRow *second = randomizer->addRow();
    second->asset->setGUID(presentertest::showcase("b031"));
    second->weight->setValue(3);
    KorvaneEditor::WindowManager::show(randomizer);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(randomizer->window()));
    // The picture is of the randomizer's top-level window, not of the widget alone.
    shoot(randomizer->window(), "WatcherPopupsScreenshots_RandomizerWithTwoRows");
}

} // namespace
