// The package history window on the sample project in the editor's dark style, on a real display
// server (xvfb-run, ctest label xvfb), saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <packages/addon/Manager.h>
#include <packages/addon/Presenter.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Written as every file's hashsum_file in the plug-in add-on's meta.
const char *const Hash = "8bd4391e640a65862e9006e179e76bd8be9ffd833a61853eceb13338d6bcafcb";

// Creates the parent folders first. A failed ASSERT ends only this helper, not the test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The history window of a copy of the sample project over a main window in the editor's style.
class HistoryScreenshot
{
public:
    // The config variable is set before the project fixture and the settings are made, so they
    // find the temporary folder. The main window is shown and exposed before the presenter is
    // created and given it.
    explicit HistoryScreenshot(const testsupport::ProjectFixture::Options &options)
    {
        qputenv("KORVANE_EDITOR_CONFIG_DIR", config_.path().toUtf8());
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        thumbnails_.init(nullptr, tbb::Queue::instance(), project_->assetManager(), 64, QStringLiteral(".thumbnails"));
        settings_ = std::make_unique<EditorSettings>();

        QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
        QFile sheet(":/qdarkstyle/style.qss");
        if (sheet.open(QIODevice::ReadOnly))
            main_window_.setStyleSheet(QString::fromUtf8(sheet.readAll()));
        main_window_.setGeometry(100, 60, 1400, 900);
        main_window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main_window_));
        presenter_ = std::make_unique<pkg::addon::Presenter>(project_->assetManager(), &thumbnails_, &main_window_,
                                                             nullptr, *settings_);
    }
    // The presenter, which was given &thumbnails_, goes first, then thumbnails are shut down.
    // Unsetting the variable keeps later tests from seeing a folder that config_ is about to
    // delete.
    ~HistoryScreenshot()
    {
        presenter_.reset();
        thumbnails_.shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    bool isValid() const { return project_->isValid(); }

    // Shows the window with the add-on of `row` selected and its thumbnails in place.
    QWidget *showWithSelected(int row)
    {
        // The history window is placed at (300, 200), inside the main window's area at (100, 60,
        // 1400, 900).
        presenter_->showWindow();
        QWidget *window = presenter_->window();
        window->setGeometry(300, 200, 980, 520);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        auto *addons = window->findChild<QTreeView *>(QStringLiteral("addons"));
        // Row selects which add-on is current.
        addons->setCurrentIndex(addons->model()->index(row, 0));
        // The pictures are made on the job queue and handed out by the frame tick.
        QElapsedTimer waited;
        waited.start();
        // Polls for up to 3000 ms, 20 ms per round. It stops early only once no requests remain
        // and over 500 ms have passed, so a count of zero read before the selection's requests are
        // queued does not end the wait.
        while (waited.elapsed() < 3000) {
            thumbnails_.update();
            QCoreApplication::processEvents();
            if (thumbnails_.requestCount() == 0 && waited.elapsed() > 500)
                break;
            QTest::qWait(20);
        }
        // save grabs from the screen, not from the widget, so the window is raised and given 100
        // ms to come to the top.
        window->raise();
        window->activateWindow();
        QTest::qWait(100);
        return window;
    }

    // Checks that the window shows something (not one flat colour) and saves it.
    static void save(QWidget *window, const QString &folder, const char *name)
    {
        // Grows the frame by 8 px on each side. grabWindow(0, ...) copies that screen area,
        // whatever is on top.
        const QRect area = window->frameGeometry().adjusted(-8, -8, 8, 8);
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage();
        // Samples every third pixel both ways. A 980x520 window grabs 996x536, giving 332 x 179 =
        // 59428 samples, which must hold over 20 distinct colours.
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 20u);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png")));
    }

private:
    // Declared first, so destroyed last: the temporary config folder outlives every member that
    // reads it.
    QTemporaryDir config_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    Thumbnails thumbnails_;
    std::unique_ptr<EditorSettings> settings_;
    QMainWindow main_window_;
    std::unique_ptr<pkg::addon::Presenter> presenter_;
};

// Empty unless the platform is xcb, so offscreen runs skip even with the variable set.
QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    return QGuiApplication::platformName() == "xcb" ? folder : QString();
}

TEST(AddonHistoryScreenshots, ForestPackSelected)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    HistoryScreenshot history({});
    ASSERT_TRUE(history.isValid());
    HistoryScreenshot::save(history.showWithSelected(0), folder, "AddonHistoryScreenshots_ForestPackSelected");
}

// An add-on with an editor plug-in: its row offers the way to the plug-in manager.
TEST(AddonHistoryScreenshots, EditorPluginRow)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    testsupport::ProjectFixture::Options options;
    // Writes a plug-in library, a data file and the add-on's meta into the project folder it is
    // given. The plug-in path takes its ending from getEditorPluginSuffix().
    options.prepare = [](const QString &project) {
        const QString plugin = "bin/plugins/terrain_tools" + QString::fromUtf8(pkg::addon::getEditorPluginSuffix().get());
        writeFile(project + plugin, "library");
        writeFile(project + "data/terrain_tools/brushes.txt", "brushes");
        const QString meta = QStringLiteral(
                                 R"({"version": 1, "store_id": "terrain_tools", "addon_name": "Terrain Tools",
                "tabs": [{"title": "Description", "fields": [{"title": "About", "text":
                "Brushes for sculpting. See <a href=\"https://example.com/terrain\">the guide</a>."}]}],
                "assets": [], "files": [{"path": "%1", "size": 524288, "hashsum_file": "%2"},
                {"path": "data/terrain_tools/brushes.txt", "size": 7, "hashsum_file": "%2"}]})")
                                 .arg(plugin, QString::fromLatin1(Hash));
        // The meta file is named by the add-on's store_id.
        writeFile(project + ".zpackages_meta/terrain_tools", meta.toUtf8());
    };
    HistoryScreenshot history(options);
    ASSERT_TRUE(history.isValid());
    // Row 1 selects the second add-on in the tree.
    HistoryScreenshot::save(history.showWithSelected(1), folder, "AddonHistoryScreenshots_EditorPluginRow");
}

} // namespace
