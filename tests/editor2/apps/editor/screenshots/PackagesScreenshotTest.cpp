// The package export window over the sample project on a real display server (xvfb-run, ctest
// label xvfb), in the editor's dark style, saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <packages/DepGraph.h>
#include <packages/UserSelection.h>
#include <packages/ui/ExportPackageWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PackagesScreenshots, ExportWindowOverTheCity)
{
    // Same check as screenshots::folder: skip unless the folder is set and the platform is xcb.
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    as::AssetManager *manager = project.assetManager();
    // Walks the file dependencies of every asset once; the graph receives a pointer to records,
    // and records is declared before the window, so it outlives it.
    const deps::DependenciesWalker walker(*manager, {}, deps::DependenciesWalker::Mode::Files);
    const Korvane::Vector<deps::FileDependencies> records = walker.runAllAssets();
    pkg::UserSelection selection;
    pkg::DepGraph graph(&selection, manager);
    graph.setFiles(&records);
    Thumbnails thumbnails;
    // The thumbnails cache lives in a temporary folder; the provider set up next hands them to the
    // export window.
    thumbnails.init(nullptr, tbb::Queue::instance(), manager, 32, QDir::temp().filePath("korvane_thumbnails"));
    ThumbnailProvider provider;
    provider.init(&thumbnails);

    pkg::ExportPackageWindow window(manager, &graph, &provider);
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
    QFile sheet(":/qdarkstyle/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    window.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The city world is selected after the window exists; the path goes from QString through UTF-8
    // into the engine's string type.
    selection.addPaths({Korvane::String((project.dataPath() + "levels/city.world").toUtf8().constData())});
    window.move(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The thumbnails arrive over a few updates.
    for (int i = 0; i < 20 && thumbnails.requestCount() > 0; ++i) {
        QTest::qWait(50);
        thumbnails.update();
    }
    QCoreApplication::processEvents();

    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    // The window is never resized here, so 600 x 400 is the size it takes by itself.
    EXPECT_EQ(image.size(), QSize(600, 400));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath("PackagesScreenshots_ExportWindowOverTheCity.png")));
    // Thumbnails are shut down before the window, graph and provider are destroyed at the end of
    // the scope.
    thumbnails.shutdown();
}

} // namespace
