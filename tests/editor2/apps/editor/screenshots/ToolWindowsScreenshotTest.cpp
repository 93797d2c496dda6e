// The tool windows as a new user meets them, on a real display server (xvfb-run, ctest label
// xvfb): the editor on a copy of the sample is started and closed once without opening them,
// then started again, and each window is opened by its menu command and taken at the size it
// opens at, saved to KORVANE_SCREENSHOT_DIR as ToolWindowsScreenshots_<window>.png. Last the
// engine viewport, which shows its note while no world is open.

#include "../presenter/PresenterFixture.h"
#include "ScreenshotSupport.h"

#include <editor_core/engine/EngineViewportWindow.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneEngine.h>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using W = wm::WindowManagerPrivate;

class ToolWindowsScreenshots : public presentertest::StartedEditorTest
{
};

TEST_F(ToolWindowsScreenshots, EachAtTheSizeItOpensAt)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    const struct
    {
        void (W::*command)();
        const char *window;
    } tools[] = {
        {&W::toggleLightBaking, "light_baking"},
        {&W::toggleContentProfiler, "ContentProfiler"},
        {&W::toggleImpostorGrabber, "ImpostorGrabberWindow"},
        {&W::toggleVideoGrabber, "VideoGrabberForm"},
        {&W::toggleCleaner, "CleanerWindow"},
        {&W::toggleRandomizer, "RandomizerWidget"},
        {&W::toggleTracker, "Tracker"},
        {&W::toggleSettings, "settings_window"},
        {&W::toggleAssembly, "AssemblyWindow"},
    };
    // The first day: the layout saved at the end knows the tool windows but never saw them.
    ASSERT_TRUE(start());
    presenter_->save_windows_state();
    stop();

    ASSERT_TRUE(start());
    screenshots::applyEditorStyle(*view_);
    screenshots::showAndWait(*view_);
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.window);
        QWidget *window = view_->findChild<QWidget *>(QLatin1String(tool.window));
        ASSERT_NE(window, nullptr);
        (depr::gui.window_manager->*tool.command)();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        window->repaint();
        const QString name = QStringLiteral("ToolWindowsScreenshots_") + QLatin1String(tool.window);
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage(), folder,
                          name.toLatin1().constData());
        (depr::gui.window_manager->*tool.command)();
    }

    depr::gui.window_manager->toggleEngineViewport();
    auto *proxy = dynamic_cast<SystemProxyQt *>(Korvane::Engine::get()->getSystemProxy());
    ASSERT_NE(proxy, nullptr);
    EngineViewportWindow *engine_viewport = proxy->engineViewportWindow();
    ASSERT_NE(engine_viewport, nullptr);
    // A window of its own, outside the main window: the editor styles the whole application.
    screenshots::applyEditorStyle(*engine_viewport);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(engine_viewport));
    presenter_->main_loop();
    presenter_->main_loop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(engine_viewport->picture().isNull());
    engine_viewport->repaint();
    screenshots::save(QGuiApplication::primaryScreen()->grabWindow(engine_viewport->winId()).toImage(), folder,
                      "ToolWindowsScreenshots_EngineViewportWithoutAWorld");
}

} // namespace
