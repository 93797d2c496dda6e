// The tracker window with the sample's track loaded into the editor script's track editor, on
// a real display server (xvfb-run, ctest label xvfb), in the editor's dark style.

#include <tracker/Tracker.h>

#include "ScreenshotSupport.h"

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneWorld.h>

#include <QScreen>
#include <QTreeWidget>

namespace {

TEST(TrackerScreenshots, FlyTrackLoaded)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    depr::g.asset_manager = project.assetManager();
    Korvane::Editor::load("editor2/editor.ypk");

    View view;
    KorvaneEditor::WindowManager window_manager(nullptr);
    view.setCentralWidget(window_manager.widget());
    EditorLogic logic;
    auto *tracker = new Tracker(&view);
    tracker->init(project.assetManager(), &logic);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::OpenFile, "Select Track").answerPath(project.dataPath() + "tracks/fly.track");
    tracker->onLoadClicked();
    auto *keys = tracker->findChild<QTreeWidget *>(QStringLiteral("keys"));
    ASSERT_TRUE(keys);
    keys->setCurrentItem(keys->topLevelItem(1));

    KorvaneEditor::WindowManager::show(tracker);
    QWidget &window = *tracker->window();
    screenshots::applyEditorStyle(window);
    screenshots::showAndWait(window);
    // The time at a third of the track, as a click on the time line sets it.
    QWidget *slider = tracker->findChild<QWidget *>(QStringLiteral("time_slider"));
    ASSERT_TRUE(slider);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(8 + (slider->width() - 16) / 3, slider->height() / 2));
    QCoreApplication::processEvents();
    screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                      "TrackerScreenshots_FlyTrackLoaded");

    tracker->shutdown();
    depr::g.asset_manager = nullptr;
}

} // namespace
