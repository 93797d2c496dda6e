// The engine viewport window (Windows → Engine Viewport) over the started editor on the sample's
// city, and a light bake's progress on the viewport, on a real display server (xvfb-run, ctest
// label xvfb), saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include "../presenter/PresenterFixture.h"
#include "ScreenshotSupport.h"

#include <editor_core/engine/EngineViewportWindow.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/light_baking/LightBakingProgressWidget.h>
#include <editor_core/light_baking/LightBakingWidget.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneEngine.h>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class EngineViewportScreenshots : public presentertest::StartedEditorTest
{
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(start({QStringLiteral("-video_app"), QStringLiteral("software")}));
        ASSERT_TRUE(depr::g.world_controls->openWorld(presentertest::showcase("a050")));
        screenshots::applyEditorStyle(*view_);
        view_->resize(1200, 700);
        screenshots::showAndWait(*view_);
    }

    // A few frames and event-loop passes, so that what the engine drew is on screen.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            presenter_->main_loop();
            QCoreApplication::processEvents();
        }
    }

    void shoot(QWidget *window, const char *name)
    {
        window->repaint();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage(), folder_, name);
    }

    QString folder_;
};

TEST_F(EngineViewportScreenshots, TheEditorCamerasViewOfTheCity)
{
    emit depr::gui.window_manager->toggleEngineViewport();
    auto *proxy = dynamic_cast<SystemProxyQt *>(Korvane::Engine::get()->getSystemProxy());
    ASSERT_NE(proxy, nullptr);
    EngineViewportWindow *window = proxy->engineViewportWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    frames(3);
    ASSERT_FALSE(window->picture().isNull());
    shoot(window, "EngineViewportScreenshots_TheEditorCamerasViewOfTheCity");
}

TEST_F(EngineViewportScreenshots, LightBakeUnderWay)
{
    depr::gui.light_baking->toggleBaking();
    ASSERT_TRUE(Korvane::BakeLighting::isBaking());
    frames(10);
    ASSERT_FALSE(view_->findChildren<LightBakingTool::ProgressWidget *>().isEmpty());
    shoot(view_.get(), "EngineViewportScreenshots_LightBakeUnderWay");
    frames(40);
    EXPECT_FALSE(Korvane::BakeLighting::isBaking());
}

} // namespace
