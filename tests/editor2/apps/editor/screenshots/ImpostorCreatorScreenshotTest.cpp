// The impostor creator window over the sample's city with the tree selected, and its progress
// dialog in the middle of a bake, on a real display server in the editor's dark style.

#include "ScreenshotSupport.h"

#include <tools/impostor_grabber/GrabThreadTemplate.h>
#include <tools/impostor_grabber/GrabberTool.h>
#include <tools/impostor_grabber/MasterThread.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>

#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QComboBox>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Pending events are processed first so queued paints reach the screen; the grab then reads the
// window's own native window from the primary screen, so the window must already be shown and
// exposed.
QImage grab(const QWidget &window)
{
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

TEST(ImpostorCreatorScreenshots, WindowAndProgressMidBake)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    // KORVANE_EDITOR_CONFIG_DIR points at a temporary folder for this test; the variable is unset
    // at the end, and QTemporaryDir removes the folder when the test returns.
    QTemporaryDir config;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", config.path().toUtf8());
    testsupport::ProjectFixture::Options options;
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    // The window and the bake reach the asset manager and the frame thread manager through
    // depr::g; both are reset to null after the block, so no pointer to the stack-local frames
    // stays in the globals.
    depr::g.asset_manager = project.assetManager();
    FrameThreadManager frames;
    depr::g.frame_thread_manager = &frames;
    {
        // Selection, Undo and the window live only inside this block, so they are destroyed before
        // the globals are reset and the world is closed.
        KorvaneEditor::Selection selection;
        KorvaneEditor::Undo undo;
        Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
        nodes.append(Korvane::World::getNodeByName("tree"));
        // The node named tree is selected before the window is built, so the window opens with it
        // selected.
        KorvaneEditor::SelectionAction::applySelection(KorvaneEditor::SelectorNodes::createObjectsSelector(nodes));

        ImpostorGrabberWindow window(nullptr);
        screenshots::applyEditorStyle(window);
        screenshots::showAndWait(window);
        screenshots::save(grab(window), folder, "ImpostorCreatorScreenshots_Window");

        // A small bake, stopped halfway through its second map.
        window.findChild<QComboBox *>(QStringLiteral("resolution"))->setCurrentText(QStringLiteral("256"));
        window.findChild<QComboBox *>(QStringLiteral("supersampling"))->setCurrentText(QStringLiteral("1x"));
        // The save dialog only offers folders that exist.
        const QString impostors = project.dataPath() + QStringLiteral("impostors");
        ASSERT_TRUE(QDir().mkpath(impostors));
        // Starts the bake into the impostors folder under the name tree; the window's GrabberTool
        // child is looked up right after.
        window.createImpostor(impostors, QStringLiteral("tree"));
        auto *tool = window.findChild<Impostors::GrabberTool *>();
        ASSERT_TRUE(tool);
        float value = 0.0f;
        // value keeps the last progress value the tool emitted, which the loop below tests.
        QObject::connect(tool, &Impostors::GrabberTool::progress, [&value](float v) { value = v; });
        // Drives the bake by hand: each pass waits for the master's saver and the views' copy job,
        // then updates the frame threads once; the pass limit of 10000 ends the loop even if
        // progress stops short.
        for (int i = 0; i < 10000 && value < 0.28f; ++i) {
            // masterTask can return null, and then both waits are skipped for that pass.
            if (Impostors::MasterThread *master = tool->masterTask()) {
                master->saver().waitForFinished();
                if (auto *views = dynamic_cast<Impostors::GrabThreadTemplate *>(master->grabThread()))
                    views->copyJob().waitForFinished();
            }
            frames.update();
        }
        // Scans the top-level widgets; the ternary keeps the first QProgressDialog found and
        // ignores any later one.
        QProgressDialog *dialog = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            dialog = dialog ? dialog : qobject_cast<QProgressDialog *>(top);
        ASSERT_TRUE(dialog);
        screenshots::applyEditorStyle(*dialog);
        // Gives the newly styled dialog time to repaint before it is grabbed.
        QTest::qWait(50);
        screenshots::save(grab(*dialog), folder, "ImpostorCreatorScreenshots_ProgressMidBake");
        // Cancels the bake before the window, the tool and the globals go away.
        tool->cancel();
    }
    depr::g.frame_thread_manager = nullptr;
    depr::g.asset_manager = nullptr;
    Korvane::World::closeWorld();
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

} // namespace
