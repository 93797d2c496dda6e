/*
 * Checks the package actions the editor runs from its menus. Opening a file that is not a package
 * shows a critical message and logs a warning. Cancelling the import file dialog does nothing.
 * Exporting with a preselection opens the export window, whose presenter holds that selection.
 * Exporting from a preset file either logs critical lines and writes no package, or writes only
 * the entries marked used. ScriptedDialogs answers each expected dialog as it appears, so the
 * modal calls return without a user.
 */
#include <packages/PackageActions.h>

#include "ProjectFiles.h"

#include <packages/Package.h>
#include <packages/PackagePresenter.h>
#include <packages/ui/ExportPackageWindow.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QApplication>
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Korvane::KGUID;
using testsupport::Kind;

// Converts through UTF-8 so that non-ASCII paths reach the engine string unchanged.
Korvane::String engineText(const QString &text)
{
    return Korvane::String(text.toUtf8().constData());
}

// Windows of the application that are shown, by object name.
QStringList shownWindows()
{
    // Only visible top-level widgets are listed, so a window that was created but then hidden or
    // closed does not count as shown.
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
    // The name contains <, & and >, so the rich-text message must carry the HTML-escaped path,
    // while the title and the log warning carry it raw.
    const QString path = dir.filePath(QStringLiteral("notes<&>.zpackage"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, no archive");
    file.close();
    testsupport::ScriptedDialogs dialogs;
    // The callback checks the message box and then clicks Ok; without that click the modal would
    // not return.
    dialogs.expect(Kind::Modal, QStringLiteral("Import Package (notes<&>.zpackage)"))
        .onDialog([&path](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->textFormat(), Qt::RichText);
            const QString text = "<p>Cannot open %1 file as package.</p><p>Possible causes:<br>-The package version is "
                                 "not supported by the current SDK version.<br>-The package is corrupted.<br>-The "
                                 "file is not a package.</p>";
            EXPECT_EQ(box->text(), text.arg(path.toHtmlEscaped()));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            // Masks the flags so that only these two bits are compared, whatever other flags the
            // box has.
            EXPECT_EQ(box->windowFlags() & (Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
                      Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
            box->button(QMessageBox::Ok)->click();
        });
    testsupport::QtWarnings warnings;

    // Passes null services and an empty callback; the failure is found before any of them would be
    // needed.
    EXPECT_FALSE(pkg::openPackage(nullptr, nullptr, nullptr, path, [] {}));

    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(warnings.contains(QStringLiteral("[Package Import] Cannot open %1 file as a package.").arg(path)));
    EXPECT_FALSE(shownWindows().contains(QStringLiteral("ImportPackage")));
}

TEST(PackageActionsTest, ImportPackages_Cancelled_DoesNothing)
{
    testsupport::ScriptedDialogs dialogs;
    // Declining answers the file dialog as cancelled, so no file list reaches the import.
    dialogs.expect(Kind::OpenFiles, QStringLiteral("Select Packages To Import")).decline();

    pkg::importPackages(nullptr, nullptr);

    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(shownWindows().contains(QStringLiteral("ImportPackage")));
}

// The Showcase sample with the editor-core services an export needs.
class PackageExportTest : public ::testing::Test
{
protected:
    // Stops the test early if the Showcase project failed to load, since every helper below
    // depends on it.
    void SetUp() override { ASSERT_TRUE(project_.isValid()); }

    QString data(const QString &relative) const { return project_.dataPath() + relative; }
    KGUID guidOf(const QString &relative) const
    {
        // Looks the GUID up through the asset manager by the asset's absolute path under the data
        // folder.
        return project_.assetManager()->asset(data(relative)).getGUID();
    }
    std::unique_ptr<deps::DependenciesWalker> walker() const
    {
        // A fresh walker is made on each call because exportPackageFromPreset takes ownership of
        // the unique_ptr.
        return dependencies_.createDependenciesWalker(deps::DependenciesWalker::Mode::Files);
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    // Members are built in declaration order, so project_ must be declared before dependencies_,
    // which uses its asset manager.
    as_deps::DependenciesPresenter dependencies_{project_.assetManager(), nullptr};
    Thumbnails thumbnails_;
    QTemporaryDir out_;
};

TEST_F(PackageExportTest, ExportPackage_Preselection_ListedInTheExportWindow)
{
    testsupport::ScriptedDialogs dialogs;
    // The export shows a progress dialog while it gathers dependencies, so that dialog is expected
    // here.
    dialogs.expect(Kind::Progress, QStringLiteral("Export As Package"));

    pkg::PackagePresenter *presenter = pkg::exportPackage(project_.assetManager(), &thumbnails_, &dependencies_,
                                                          nullptr, {guidOf("materials/wood.mat")},
                                                          {data("readme.txt")});

    ASSERT_NE(presenter, nullptr);
    EXPECT_TRUE(shownWindows().contains(QStringLiteral("ExportPackage")));
    EXPECT_EQ(presenter->selection().assets(), Korvane::Vector<KGUID>{guidOf("materials/wood.mat")});
    EXPECT_EQ(presenter->selection().paths(), Korvane::Vector<Korvane::String>{engineText(data("readme.txt"))});
    // The QPointer becomes null once the presenter is deleted. Closing the window and then running
    // the deferred deletions shows that the presenter goes away with its window.
    QPointer<QObject> alive(presenter);
    presenter->window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// The text of a critical line as Qt's stream prints it: quoted, inner quotes escaped.
QString critical(QString text)
{
    // For example, the text a"b becomes "a\"b", quotes included.
    return '"' + text.replace('"', QStringLiteral("\\\"")) + '"';
}

TEST_F(PackageExportTest, ExportPackageFromPreset_EachFailureLoggedWithoutAFile)
{
    const QString wood = testsupport::guidText(guidOf("materials/wood.mat"));
    const QString gone_asset = QStringLiteral("7e0000000000000000000000000000000000f001");
    const QString gone_dependency = QStringLiteral("7e0000000000000000000000000000000000f002");
    const QString preset = out_.filePath("p.zpackagepreset");
    const QString package = out_.filePath("p.zpackage");
    const QString project = project_.projectPath();
    // Every preset is version 1 with dependencies included; only the asset and file records change
    // between cases.
    const auto presetJson = [](const QByteArray &assets, const QByteArray &files) {
        return "{\"version\":1,\"include_dependencies\":true,\"assets\":[" + assets + "],\"files\":[" + files + "]}";
    };
    const QByteArray wood_record = "{\"guid\":\"" + wood.toLatin1()
        + "\",\"path\":\"data/materials/wood.mat\",\"used\":true,\"is_dependency\":false}";
    const QString walker_failed = critical("Package preset: dependencies walker failed.");
    struct Case
    {
        const char *name;
        QByteArray preset_bytes;
        QString package_path;
        int stop_at;
        QStringList lines;
    };
    // The first case's package path differs from the preset path only in letter case and is still
    // refused as equal. In "only missing files" each missing file gets its own line before the
    // walker fails. In "walk stopped", stop_at 1 makes the progress recorder stop at its first
    // step. In "assets gone", one unknown GUID is listed as an asset and the other as a
    // dependency.
    const std::vector<Case> cases = {
        {"same path in another case", presetJson(wood_record, ""), out_.filePath("P.ZPACKAGEPRESET"), 0,
            {critical("Package preset: preset path and package path is equal.")}},
        {"unreadable", "not json", package, 0, {critical(QString("Package preset: can't open %1 file.").arg(preset))}},
        {"nothing used",
            presetJson("{\"guid\":\"" + wood.toLatin1()
                    + "\",\"path\":\"data/materials/wood.mat\",\"used\":false,"
                      "\"is_dependency\":false}",
                "{\"path\":\"data/readme.txt\",\"used\":false}"),
            package, 0,
            {critical(QString("Package preset: there are no used assets or files in the \"%1\" preset.").arg(preset))}},
        {"only missing files",
            presetJson("", "{\"path\":\"data/gone.txt\",\"used\":true},{\"path\":\"data/gone2.txt\",\"used\":true}"),
            package, 0,
            {critical(QString("Package preset: can't find file \"%1data/gone.txt\"").arg(project)),
                critical(QString("Package preset: can't find file \"%1data/gone2.txt\"").arg(project)), walker_failed}},
        {"walk stopped", presetJson(wood_record, ""), package, 1, {walker_failed}},
        {"assets gone",
            presetJson(wood_record + ",{\"guid\":\"" + gone_asset.toLatin1()
                    + "\",\"path\":\"data/a.mat\",\"used\":true,\"is_dependency\":false},{\"guid\":\""
                    + gone_dependency.toLatin1() + "\",\"path\":\"data/b.mat\",\"used\":true,\"is_dependency\":true}",
                ""),
            package, 0,
            {critical(
                 QString("Package preset: can't find asset \"%1\" for path \"%2data/a.mat\"").arg(gone_asset, project)),
                critical(QString("Package preset: can't find asset dependency \"%1\" for path \"%2data/b.mat\"")
                             .arg(gone_dependency, project)),
                walker_failed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same preset path, so the expected messages can name it.
        testsupport::writeBytes(preset, c.preset_bytes);
        // Only critical messages are captured, so warnings of other levels do not affect the
        // comparison.
        testsupport::QtWarnings criticals(QtCriticalMsg);
        testsupport::ProgressRecorder progress(c.stop_at);

        EXPECT_FALSE(pkg::exportPackageFromPreset(walker(), engineText(preset), engineText(c.package_path), &progress));

        // Compares the whole list, so both the order and the number of lines must match exactly.
        EXPECT_EQ(QStringList::fromVector(QVector<QString>(criticals.texts.begin(), criticals.texts.end())), c.lines);
        // The same package path is checked in every case, including the first, which passed a
        // different path.
        EXPECT_FALSE(QFile::exists(package));
    }
}

TEST_F(PackageExportTest, ExportPackageFromPreset_UsedEntriesWritten)
{
    const QString preset = out_.filePath("p.zpackagepreset");
    const QString package = out_.filePath("p.zpackage");
    // Wood is marked used and rock is not, and readme is the single used file.
    testsupport::writeBytes(preset, "{\"version\":1,\"include_dependencies\":true,\"assets\":[{\"guid\":\""
                                        + testsupport::guidText(guidOf("materials/wood.mat")).toLatin1()
                                        + "\",\"path\":\"data/materials/wood.mat\",\"used\":true,"
                                          "\"is_dependency\":false},{\"guid\":\""
                                        + testsupport::guidText(guidOf("materials/rock.mat")).toLatin1()
                                        + "\",\"path\":\"data/materials/rock.mat\",\"used\":false,"
                                          "\"is_dependency\":false}],\"files\":[{\"path\":\"data/readme.txt\","
                                          "\"used\":true}]}");
    testsupport::ProgressRecorder progress;

    ASSERT_TRUE(pkg::exportPackageFromPreset(walker(), engineText(preset), engineText(package), &progress));

    // The progress reports the dependency search first and then the package writing.
    EXPECT_EQ(progress.descriptions, (std::vector<QString>{"Dependencies finding", "Package creating"}));
    pkg::Package written;
    ASSERT_TRUE(written.load(package));
    // Rock is absent because its record is marked used false.
    ASSERT_EQ(written.getNumAssets(), 1);
    EXPECT_EQ(written.getAssetGUID(0), guidOf("materials/wood.mat"));
    ASSERT_EQ(written.getNumFiles(), 1);
    // The file is stored under its project-relative path, as the preset gives it.
    EXPECT_STREQ(written.getFilePath(0), "data/readme.txt");
}

} // namespace
