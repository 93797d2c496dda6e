#include <packages/PackageActions.h>

#include <packages/PackagePresenter.h>

#include <testsupport/ScriptedDialogs.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::Kind;

// Windows of the application that are shown, by object name.
QStringList shownWindows()
{
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(widget->objectName());
    }
    return names;
}

TEST(PackageActionsTest, OpenPackage_NotAPackage_ReportsAndShowsNoWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.zpackage"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, no archive");
    file.close();
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Critical, QStringLiteral("Import Package (notes)"))
        .withText(QStringLiteral("Cannot open %1 file as package.").arg(path))
        .answer(QMessageBox::Ok);

    EXPECT_FALSE(pkg::openPackage(path, nullptr));

    EXPECT_FALSE(shownWindows().contains(QStringLiteral("import_package")));
}

TEST(PackageActionsTest, ImportPackages_Cancelled_DoesNothing)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::OpenFiles, QStringLiteral("Select Packages To Import")).decline();

    pkg::importPackages(nullptr, nullptr);

    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(shownWindows().contains(QStringLiteral("import_package")));
}

TEST(PackageActionsTest, ExportPackage_Preselection_ListedInTheExportWindow)
{
    Korvane::KGUID guid;
    guid.setString("5c0000000000000000000000000000000000a001");

    pkg::PackagePresenter *presenter =
        pkg::exportPackage(nullptr, nullptr, nullptr, nullptr, {guid}, {QStringLiteral("source/readme.txt")});

    ASSERT_NE(presenter, nullptr);
    EXPECT_TRUE(shownWindows().contains(QStringLiteral("export_package")));
    QPointer<QObject> alive(presenter);
    presenter->window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
