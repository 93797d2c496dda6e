// The sample's package asset data/packages/trees.zpackage opened over the started editor's main
// window, as activating it in the asset browser does, and the box a file that is no package
// gets, on a real display server (xvfb-run, ctest label xvfb), saved to KORVANE_SCREENSHOT_DIR as
// <suite>_<test>.png.

#include "../presenter/PresenterFixture.h"
#include "ScreenshotSupport.h"

#include <packages/PackageActions.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <testsupport/ScriptedDialogs.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using PackageImportScreenshots = presentertest::StartedEditorTest;

TEST_F(PackageImportScreenshots, TreesPackageOverTheEditor)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    // start() brings up the editor; view_ is its main window, which is styled, sized and shown
    // before the package opens over it.
    ASSERT_TRUE(start());
    screenshots::applyEditorStyle(*view_);
    view_->resize(1200, 700);
    screenshots::showAndWait(*view_);
    as::AssetManager *assets = depr::g.asset_manager;
    // Looks the package up by its path under the data folder and checks its asset type before
    // opening it.
    const Korvane::KGUID package = assets->asset(project_.dataPath() + "packages/trees.zpackage").getGUID();
    ASSERT_EQ(assets->assetType(package), 25);

    // The main window is passed as parent, which is why the import window is then looked up among
    // its children.
    pkg::openPackageAsset(assets, depr::g.thumbnails, view_.get(), package, [] {});

    // QPointer turns null if the window is deleted, so the checks below do not touch a deleted
    // window.
    QPointer<pkg::ImportPackageWindow> window = view_->findChild<pkg::ImportPackageWindow *>();
    ASSERT_TRUE(window && window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Events are processed, both windows are repainted, then events are processed again, so both
    // are fully painted before the grab.
    QCoreApplication::processEvents();
    view_->repaint();
    window->repaint();
    QCoreApplication::processEvents();
    // Grabs the whole screen (window 0) and crops it to the main window's frame geometry, so the
    // import window on top and the window frame are both in the picture.
    screenshots::save(QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(view_->frameGeometry()), folder,
                      "PackageImportScreenshots_TreesPackageOverTheEditor");
    window->close();
}

TEST(PackageImportBoxScreenshots, NotAPackage)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QTemporaryDir dir;
    // The name has a space and angle brackets, and the content is plain text; the expected dialog
    // title carries the name unchanged.
    const QString path = dir.filePath(QStringLiteral("forest <v2>.zpackage"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, no archive");
    file.close();
    // The scripted handler must see a modal dialog with exactly this title; it styles, shows and
    // grabs the box, then clicks Ok so openPackage can return.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::Modal, QStringLiteral("Import Package (forest <v2>.zpackage)"))
        .onDialog([&folder](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_TRUE(box);
            screenshots::applyEditorStyle(*box);
            screenshots::showAndWait(*box);
            box->repaint();
            QCoreApplication::processEvents();
            screenshots::save(QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(box->frameGeometry()),
                              folder, "PackageImportBoxScreenshots_NotAPackage");
            box->button(QMessageBox::Ok)->click();
        });

    // With no manager, thumbnails or parent, openPackage is expected to return false, and
    // allAnswered confirms that the scripted box did appear.
    EXPECT_FALSE(pkg::openPackage(nullptr, nullptr, nullptr, path, [] {}));
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
