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

#include <memory>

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

// The sample's city open in a drawing engine, and the window over it with fresh settings.
class ContentProfilerScreenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        testsupport::ProjectFixture::Options drawing;
        drawing.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), drawing);
        ASSERT_TRUE(project_->isValid());
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
        project_->iterate(1);
        qputenv("KORVANE_EDITOR_CONFIG_DIR", config_.path().toUtf8());
        thumbnails_.init(nullptr, tbb::Queue::instance(), project_->assetManager(), 64, "../.thumbnails/");
        settings_ = std::make_unique<EditorSettings>();
        window_ = std::make_unique<prof::Window>(project_->assetManager(), &thumbnails_, nullptr);
        window_->init(nullptr, *settings_);
        screenshots::applyEditorStyle(*window_);
    }

    void TearDown() override
    {
        window_.reset();
        settings_.reset();
        if (project_)
            thumbnails_.shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // Once the thumbnails asked for are made and the window painted, as <name>.png.
    void saveWindow(const char *name)
    {
        waitForThumbnails(thumbnails_);
        QCoreApplication::processEvents();
        window_->repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window_->winId()).toImage(), folder_, name);
    }

    prof::SurfaceProfiler &surfaces()
    {
        auto *surfaces = window_->findChild<prof::SurfaceProfiler *>();
        EXPECT_TRUE(surfaces);
        return *surfaces;
    }

    QString folder_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    QTemporaryDir config_;
    KorvaneEditor::Selection selection_;
    Thumbnails thumbnails_;
    std::unique_ptr<EditorSettings> settings_;
    std::unique_ptr<prof::Window> window_;
};

TEST_F(ContentProfilerScreenshots, SurfacesFromWorldAndTexturesTab)
{
    screenshots::showAndWait(*window_);
    comboStartingWith(surfaces(), "From Viewport")->setCurrentIndex(1);
    comboStartingWith(surfaces(), "Default")->setCurrentIndex(1);
    waitForThumbnails(thumbnails_);
    const QModelIndex row = surfaces().sortModel()->index(2, 0);
    surfaces().treeView()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    saveWindow("ContentProfilerScreenshots_SurfacesFromWorld");

    window_->findChild<QTabWidget *>()->setCurrentIndex(1);
    tprof::Window *textures = window_->texturesTab();
    textures->refresh();
    comboStartingWith(*textures, "Default")->setCurrentIndex(4);
    waitForThumbnails(thumbnails_);
    textures->tableView()->selectRow(1);
    saveWindow("ContentProfilerScreenshots_TexturesTabByPath");
}

TEST_F(ContentProfilerScreenshots, ToolbarsWholeAtTheOpeningSize)
{
    window_->resize(1066, 666);
    screenshots::showAndWait(*window_);
    saveWindow("ContentProfilerScreenshots_OpeningSize");

    comboStartingWith(surfaces(), "From Viewport")->setCurrentIndex(1);
    saveWindow("ContentProfilerScreenshots_OpeningSizeAfterRefresh");
}

} // namespace
