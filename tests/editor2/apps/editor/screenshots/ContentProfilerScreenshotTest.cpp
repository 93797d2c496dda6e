// The "Content Profiler" window over the sample project's city, on a real display server
// (xvfb-run, ctest label xvfb): the surfaces tab after a refresh from the world, grouped by
// surface with a row selected, then the textures tab after a refresh, grouped by path; and the
// window at the size it opens on a 1600 × 1000 screen, before and after a refresh, with its
// toolbars whole.

#include "ScreenshotSupport.h"

#include <content_profiler/Window.h>
#include <content_profiler/surface/SortModel.h>
#include <content_profiler/surface/SurfaceProfiler.h>
#include <content_profiler/texture/Window.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScreen>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ComboBox *comboStartingWith(QWidget &parent, const char *text)
{
    for (ComboBox *box : parent.findChildren<ComboBox *>())
        if (box->itemText(0) == QLatin1String(text))
            return box;
    return nullptr;
}

// The rectangles' pictures, made on the thumbnails' own pace; five seconds at most.
void waitForThumbnails(Thumbnails &thumbnails)
{
    QElapsedTimer waited;
    waited.start();
    while (thumbnails.requestCount() > 0 && waited.elapsed() < 5000) {
        thumbnails.update();
        QCoreApplication::processEvents();
    }
}

TEST(ContentProfilerScreenshots, SurfacesFromWorldAndTexturesTab)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture::Options drawing;
    drawing.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), drawing);
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    project.iterate(1);
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    KorvaneEditor::Selection selection;
    Thumbnails thumbnails;
    thumbnails.init(nullptr, tbb::Queue::instance(), project.assetManager(), 64, "../.thumbnails/");
    {
        EditorSettings settings;
        prof::Window window(project.assetManager(), &thumbnails, nullptr);
        window.init(nullptr, settings);
        screenshots::applyEditorStyle(window);
        screenshots::showAndWait(window);

        auto *surfaces = window.findChild<prof::SurfaceProfiler *>();
        ASSERT_TRUE(surfaces);
        comboStartingWith(*surfaces, "From Viewport")->setCurrentIndex(1);
        comboStartingWith(*surfaces, "Default")->setCurrentIndex(1);
        waitForThumbnails(thumbnails);
        const QModelIndex row = surfaces->sortModel()->index(2, 0);
        surfaces->treeView()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        window.repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                          "ContentProfilerScreenshots_SurfacesFromWorld");

        window.findChild<QTabWidget *>()->setCurrentIndex(1);
        tprof::Window *textures = window.texturesTab();
        textures->refresh();
        comboStartingWith(*textures, "Default")->setCurrentIndex(4);
        waitForThumbnails(thumbnails);
        textures->tableView()->selectRow(1);
        QCoreApplication::processEvents();
        window.repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                          "ContentProfilerScreenshots_TexturesTabByPath");
    }
    thumbnails.shutdown();
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

TEST(ContentProfilerScreenshots, ToolbarsWholeAtTheOpeningSize)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture::Options drawing;
    drawing.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), drawing);
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    project.iterate(1);
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    KorvaneEditor::Selection selection;
    Thumbnails thumbnails;
    thumbnails.init(nullptr, tbb::Queue::instance(), project.assetManager(), 64, "../.thumbnails/");
    {
        EditorSettings settings;
        prof::Window window(project.assetManager(), &thumbnails, nullptr);
        window.init(nullptr, settings);
        screenshots::applyEditorStyle(window);
        window.resize(1066, 666);
        screenshots::showAndWait(window);
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                          "ContentProfilerScreenshots_OpeningSize");

        auto *surfaces = window.findChild<prof::SurfaceProfiler *>();
        ASSERT_TRUE(surfaces);
        comboStartingWith(*surfaces, "From Viewport")->setCurrentIndex(1);
        waitForThumbnails(thumbnails);
        QCoreApplication::processEvents();
        window.repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                          "ContentProfilerScreenshots_OpeningSizeAfterRefresh");
    }
    thumbnails.shutdown();
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

} // namespace
