// The surface treemap over the sample project's city rows, grouped by surface-name prefix and
// weighted by polygons, with the mesh icons, on a real display server (xvfb-run, ctest label
// xvfb).

#include <content_profiler/surface/model/ItemCreator.h>
#include <content_profiler/surface/model/TreemapGroupings.h>

#include <core_base/widgets/TreemapScene.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/TreemapView.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Skips unless both the output folder is named and Qt runs on its X11 platform plugin; an empty
// variable alone is enough to skip.
TEST(TreemapScreenshots, ShowcaseRowsByPrefix)
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    prof::ItemCreator creator(project.assetManager());
    creator.setMode(prof::Mode::World);
    // Collects surface items from the world loaded just above, in World mode; the assertion stops
    // the test before an empty treemap is drawn.
    creator.collect();
    ASSERT_FALSE(creator.items().empty());

    tbb::Queue queue;
    Thumbnails thumbnails;
    // The thumbnails run on the local queue and the project's asset manager, so they are shut down
    // before the queue at the end of the test.
    thumbnails.init(nullptr, &queue, project.assetManager(), 64, "../.thumbnails/");
    ThumbnailProvider provider;
    provider.init(&thumbnails);
    {
        widgets::TreemapScene<prof::SurfaceItem> scene(&provider);
        scene.setGroupAlgo(prof::createGroupByPrefix());
        scene.setWeightFunction([](const prof::SurfaceItem &item) { return double(item.polygons); });
        // Hands the collected items to the scene, which groups them by prefix and sizes each
        // rectangle by its polygon count.
        scene.setItems(creator.takeItems());

        QFile sheet(":/qdarkstyle/style.qss");
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
        widgets::TreemapView view;
        view.setStyleSheet(QString::fromUtf8(sheet.readAll()));
        view.setWindowTitle("Treemap");
        scene.impl().setView(&view);
        view.resize(900, 560);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

        // Let the late thumbnails arrive as the frame tick would hand them out.
        QElapsedTimer waited;
        waited.start();
        // Polls for at most five seconds. Each update hands out the thumbnails that are done, and
        // the loop ends once no request is left. After a timeout the picture is still taken with
        // whatever arrived.
        while (thumbnails.requestCount() > 0 && waited.elapsed() < 5000) {
            thumbnails.update();
            QCoreApplication::processEvents();
        }
        const auto &items = scene.items();
        // Reads scene.items() and scene.rects() with the same index, so the two must stay
        // parallel. Every item whose surface name starts with "wall" is shown selected.
        for (int i = 0; i < int(items.size()); ++i)
            if (items[i].surface_name.startsWith(QLatin1String("wall")))
                scene.rects()[i]->setSelected(true);
        QCoreApplication::processEvents();
        view.repaint();
        QCoreApplication::processEvents();

        const QImage image = QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage();
        // Creates the output folder, and any missing parent, before the image is saved into it.
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(image.save(QDir(folder).filePath("TreemapScreenshots_ShowcaseRowsByPrefix.png")));
    }
    thumbnails.shutdown();
    queue.shutdown();
}

} // namespace
