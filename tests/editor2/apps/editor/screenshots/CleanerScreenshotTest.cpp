// The cleaner window on a real display server (xvfb-run, ctest label xvfb): its unused assets
// after a run on Showcase, its lost runtimes on the broken sample, and its "Similar Assets" tab
// after a search of Showcase's materials and textures.

#include "ScreenshotSupport.h"

#include <cleaner/ui/CleanerWindow.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One analysis tab of the window, at the size it opens at, after its run on a copy of the sample.
void shootAnalysisTab(const char *sample, cleaner::CleanerWindow::Tab tab, const char *name)
{
    // GTEST_SKIP returns only from this helper. Callers do nothing after calling it, so the test
    // still ends skipped.
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture::Options options;
    options.engine_arguments.clear();
    testsupport::ProjectFixture project(QString::fromLatin1(sample), options);
    ASSERT_TRUE(project.isValid());
    EditorLogic logic;
    // The global editor pointer is swapped for the local logic. It is restored at the end, after
    // the window and thumbnails are gone, so no later code sees a dangling pointer.
    EditorLogic *previous = depr::g.editor;
    depr::g.editor = &logic;
    KorvaneEditor::Selection selection;
    Thumbnails thumbnails;
    // Thumbnails are 64 px and stored under .thumbnails.
    thumbnails.init(&logic, tbb::Queue::instance(), project.assetManager(), 64, QStringLiteral(".thumbnails"));
    as::DirIconStorage dir_icons;
    as_deps::DependenciesPresenter dependencies(project.assetManager(), nullptr);
    // The bytes are kept outside the window's block, so the pointer passed to the window stays
    // valid for its whole life.
    const QByteArray data_path = project.dataPath().toUtf8();
    {
        cleaner::CleanerWindow window(project.assetManager(), &thumbnails, &dir_icons, &dependencies, nullptr, nullptr,
                                      data_path.constData(), nullptr);
        screenshots::applyEditorStyle(window);
        screenshots::showAndWait(window);
        // The Tab value is used directly as the tab index, so the enum's order has to match the
        // tabs' order.
        window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(tab);
        {
            // The scripted dialogs live only through the analysis and expect one progress dialog
            // titled Cleaner.
            testsupport::ScriptedDialogs dialogs;
            dialogs.expect(testsupport::Kind::Progress, QStringLiteral("Cleaner"));
            window.startAnalysis(tab);
            // Waits up to 60 s for the analysis to report that it has stopped.
            ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.isAnalysisRunning(); }, 60000));
        }
        QElapsedTimer waited;
        waited.start();
        // A do-while runs at least one thumbnail update even with nothing pending. The loop then
        // keeps going until no requests remain or 10 s have passed.
        do {
            thumbnails.update();
            QCoreApplication::processEvents();
        } while (thumbnails.requestCount() > 0 && waited.elapsed() < 10000);
        window.repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder, name);
    }
    thumbnails.shutdown();
    depr::g.editor = previous;
}

TEST(CleanerScreenshots, UnusedAssetsAfterARun)
{
    shootAnalysisTab("Showcase", cleaner::CleanerWindow::UnusedAssets, "CleanerScreenshots_UnusedAssetsAfterARun");
}

TEST(CleanerScreenshots, LostRuntimesOfTheBrokenSample)
{
    shootAnalysisTab("broken", cleaner::CleanerWindow::LostRuntimes, "CleanerScreenshots_LostRuntimesOfTheBrokenSample");
}

// The same setup as the helper, but without directory icons, a dependency presenter or a data
// path. The search starts from the tab's Refresh button.
TEST(CleanerScreenshots, SimilarAssetsAfterASearch)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture::Options options;
    options.engine_arguments.clear();
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    EditorLogic logic;
    EditorLogic *previous = depr::g.editor;
    depr::g.editor = &logic;
    KorvaneEditor::Selection selection;
    Thumbnails thumbnails;
    thumbnails.init(&logic, tbb::Queue::instance(), project.assetManager(), 64, QStringLiteral(".thumbnails"));
    {
        cleaner::CleanerWindow window(project.assetManager(), &thumbnails, nullptr, nullptr, nullptr, nullptr, "",
                                      nullptr);
        screenshots::applyEditorStyle(window);
        // The tabs come with the first show.
        screenshots::showAndWait(window);
        auto *similar = window.findChild<QWidget *>(QStringLiteral("similar_assets_tab"));
        window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentWidget(similar);

        // The button is found by its text. If several buttons match, the last one wins.
        QPushButton *refresh = nullptr;
        for (QPushButton *button : similar->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Refresh"))
                refresh = button;
        ASSERT_TRUE(refresh);
        // The pressed signal is emitted directly, so no mouse event reaches the button.
        emit refresh->pressed();
        QElapsedTimer waited;
        waited.start();
        // Each pass fires the editor update, advances the project one iteration and serves the
        // thumbnails. The loop ends once Refresh is visible again and no thumbnails are pending,
        // or after 30 s.
        do {
            emit logic.onUpdate();
            project.iterate(1);
            thumbnails.update();
            QCoreApplication::processEvents();
        } while ((!refresh->isVisible() || thumbnails.requestCount() > 0) && waited.elapsed() < 30000);
        // If the 30 s run out with Refresh still hidden, the test fails before anything is saved.
        ASSERT_TRUE(refresh->isVisible());
        window.repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                          "CleanerScreenshots_SimilarAssetsAfterASearch");
    }
    thumbnails.shutdown();
    depr::g.editor = previous;
}

} // namespace
