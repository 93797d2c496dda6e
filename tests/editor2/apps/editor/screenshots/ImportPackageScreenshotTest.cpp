// The package import window over a package that meets the sample project in every way it can:
// new assets, a forced dependency, an asset the project has, one renamed around a file in its
// way, an existing plain file, package metadata and an editor plug-in left unchecked.

#include "ScreenshotSupport.h"

#include <packages/Package.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <testsupport/ProjectFixture.h>

#include <QCheckBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using Korvane::KGUID;

// Filler content of the given length; each byte is 'x'.
pkg::Bytes bytes(int size)
{
    return pkg::Bytes(size_t(size), 'x');
}

KGUID made(const char *tail)
{
    // Ids here use tails starting "1a" and sources use "1b", so no asset id equals a source id.
    return KGUID::fromString((QByteArray("5c000000000000000000000000000000000") + tail).constData());
}

TEST(ImportPackageScreenshots, ConflictsForcedDependencyAndPlugin)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    Thumbnails thumbnails;
    // Must be initialised before the window is built, which is given it; shut down at the end of
    // the test.
    thumbnails.init(nullptr, tbb::Queue::instance(), project.assetManager(), 64, QStringLiteral(".thumbnails"));

    QTemporaryDir packages;
    const QString path = packages.path() + "/forest_extras.zpackage";
    {
        pkg::Package package;
        ASSERT_TRUE(package.create(path));
        // Taken from the project so that the packaged wood.mat below has the same path and GUID as
        // the one already there.
        const KGUID wood = project.assetManager()->asset(project.dataPath() + "materials/wood.mat").getGUID();
        ASSERT_TRUE(wood.isValid());
        const auto asset = [&](const char *name, const KGUID &id, const char *source,
                               Korvane::Vector<KGUID> used, int size) {
            ASSERT_TRUE(package.writeAssetAndMeta(name, id, made(source), KGUID(), {}, std::move(used), bytes(size),
                                                  bytes(40)));
        };
        // Forms a chain: pine.model uses birch.mat, which uses birch_alb.png.
        asset("/data/forest/birch.mat", made("1a001"), "1b001", {made("1a002")}, 2300);
        asset("/data/forest/birch_alb.png", made("1a002"), "1b002", {}, 480000);
        asset("/data/forest/pine.model", made("1a003"), "1b003", {made("1a001")}, 91000);
        asset("/data/materials/wood.mat", wood, "1b004", {}, 1200);
        asset("/data/textures/wood_alb.png", made("1a005"), "1b005", {}, 350000);
        ASSERT_TRUE(package.writeFile(".zpackages_meta/forest_extras", bytes(800)));
        ASSERT_TRUE(package.writeFile("data/readme.txt", bytes(120)));
        // The name takes the platform's editor plug-in suffix, so the window treats it as a
        // plug-in.
        ASSERT_TRUE(package.writeFile("bin/plugins/forest_tools" + core::getPluginEditorSuffix(), bytes(524288)));
        ASSERT_TRUE(package.close());
    }
    pkg::Package package;
    ASSERT_TRUE(package.load(path));

    pkg::ImportPackageWindow window(project.assetManager(), &thumbnails, &package, "forest_extras.zpackage", nullptr);
    screenshots::applyEditorStyle(window);
    window.move(200, 150);
    // The albedo left out while forcing is on: its material still needs it.
    window.findChild<QCheckBox *>()->click();
    // The first top-level row's first child is taken as the forest folder; its second row is
    // unchecked through the model, as a click on its box would.
    QAbstractItemModel *model = window.findChild<QTreeView *>()->model();
    const QModelIndex forest = model->index(0, 0, model->index(0, 0));
    model->setData(model->index(1, 0, forest), Qt::Unchecked, Qt::CheckStateRole);
    screenshots::showAndWait(window);
    // Lets pending events and painting settle before the grab.
    QTest::qWait(300);
    // Grabs from the root window over the frame plus an 8-pixel margin, so the decorations are in
    // the picture.
    const QRect area = window.frameGeometry().adjusted(-8, -8, 8, 8);
    screenshots::save(QGuiApplication::primaryScreen()
                          ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                          .toImage(),
                      folder, "ImportPackageScreenshots_ConflictsForcedDependencyAndPlugin");
    thumbnails.shutdown();
}

} // namespace
