/*
 * Tests the package import flow end to end on a fixture project. The flow covers copying package
 * files into the data folder, opening the import window, and importing chosen assets and plain
 * files, including what cancelling, failing changes, a skipped asset or running out of memory
 * leave behind. The fixture builds a package on disk from assets and files, reloads it, and
 * digests the project tree so a test can compare the tree before and after an import. Each case
 * scripts the dialogs it expects with ScriptedDialogs and checks that they were all answered.
 * closed_ counts calls of the close-editor callback given to each import.
 */
#include <packages/PackageActions.h>

#include "ProjectFiles.h"

#include <packages/Package.h>
#include <packages/PackageImporter.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Korvane::KGUID;
using testsupport::guid;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

// Ids and source runtimes for the packed assets; the tests use hasAsset on the ids to tell whether
// an import registered them.
const KGUID NewOne = guid("7e0000000000000000000000000000000000c001");
const KGUID NewOneSource = guid("7e0000000000000000000000000000000000d001");
const KGUID NewTwo = guid("7e0000000000000000000000000000000000c002");
const KGUID NewTwoSource = guid("7e0000000000000000000000000000000000d002");
const KGUID NewThree = guid("7e0000000000000000000000000000000000c003");
const KGUID NewThreeSource = guid("7e0000000000000000000000000000000000d003");
// Titles that the scripted dialogs are matched by: the import's progress dialog and its report
// box.
const QString ImportTitle = QStringLiteral("Importing Package");
const QString ReportTitle = QStringLiteral("Package Import");
// Report text expected when every selected asset and file was written, including an import of
// plain files alone.
const QString AllImported = QStringLiteral("All the selected assets from the package were successfully imported.");

// Copies the array's data().size() bytes through an unsigned char range into pkg::Bytes; an empty
// array gives empty Bytes.
pkg::Bytes bytesOf(const QByteArray &data)
{
    const auto *first = reinterpret_cast<const unsigned char *>(data.constData());
    return pkg::Bytes(first, first + data.size());
}

// An asset of the package: its path below the data folder, GUID and source runtime.
struct Packed
{
    QString path;
    KGUID id;
    KGUID source;
};

// Each test gets a fresh fixture project and temporary folder; the helpers below share them and
// the two counters.
class PackageImportFlowTest : public ::testing::Test
{
protected:
    // ASSERT in SetUp stops the test before its body if the project or the temporary folder could
    // not be made.
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        ASSERT_TRUE(out_.isValid());
    }

    // Plain concatenation: relative is appended as it stands to the data path.
    QString data(const QString &relative) const { return project_.dataPath() + relative; }
    as::AssetManager *assets() const { return project_.assetManager(); }

    // A package of the assets and the plain files (project-relative path, bytes).
    std::shared_ptr<pkg::Package> makePackage(const std::vector<Packed> &packed,
                                              const std::vector<std::pair<QString, QByteArray>> &files)
    {
        // The counter is raised before use, so a test's first package is p1.zpackage; the window
        // test relies on that name.
        const QString path = out_.filePath(QStringLiteral("p%1.zpackage").arg(++packages_));
        {
            // The writing Package lives in this scope only, so it is closed and gone before the
            // file is loaded again below.
            pkg::Package package;
            EXPECT_TRUE(package.create(path));
            for (const Packed &asset : packed) {
                // Every asset gets the same material body and a meta made from its own id and
                // source, with an empty third GUID and empty lists.
                EXPECT_TRUE(package.writeAssetAndMeta(asset.path, asset.id, asset.source, KGUID(), {}, {},
                                                      bytesOf("<material version=\"2.19.0.3\" name=\"m\"/>\n"),
                                                      bytesOf(testsupport::assetMeta(asset.id, asset.source, 4))));
            }
            for (const auto &[file, bytes] : files)
                EXPECT_TRUE(package.writeFile(file, bytesOf(bytes)));
            EXPECT_TRUE(package.close());
        }
        // Loaded into a shared Package, the form that the import functions take.
        auto package = std::make_shared<pkg::Package>();
        EXPECT_TRUE(package->load(path));
        return package;
    }

    // Every file of the project but the logs and the editor's own folder.
    testsupport::TreeDigest digest() const
    {
        // Leaves out the log and the editor's thumbnail and settings folders, which can change
        // without any import.
        return testsupport::treeDigest(project_.projectPath(), {"editor_log.txt", "data/.editor2", "data/.thumbnails"});
    }

    void import(const std::shared_ptr<pkg::Package> &package, const Korvane::Vector<int> &asset_indexes,
                const Korvane::Vector<int> &file_indexes)
    {
        // Null parent; the lambda counts close-editor requests in closed_ so tests can see if and
        // how often the editor was asked to close.
        pkg::importPackageAssets(assets(), nullptr, package, asset_indexes, file_indexes, [this] { ++closed_; });
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    QTemporaryDir out_;
    int packages_ = 0;
    int closed_ = 0;
};

TEST_F(PackageImportFlowTest, ImportPackages_OneSizeCheckThenEveryFileCopiedAsAPackageAsset)
{
    ConfigFile config(out_.filePath("editor.json"));
    AssetsSection settings(config);
    as::Presenter presenter(assets(), nullptr, nullptr, nullptr, nullptr, settings, nullptr, nullptr,
                            project_.dataPath());
    const QStringList packages = {out_.filePath("a.zpackage"), out_.filePath("b.zpackage")};
    testsupport::writeBytes(packages[0], "first package");
    testsupport::writeBytes(packages[1], "second");
    // A name that is taken in the save folder gets a unique one.
    testsupport::writeBytes(data("a.zpackage"), "in the way");
    // The two packages hold 13 and 6 bytes ("first package", "second"), so the copy needs 19
    // bytes.
    const qint64 needed = 13 + 6;
    struct Case
    {
        const char *name;
        core::VolumeInfo volume;
        QString box;
    };
    // The refusing cases come first and copy nothing, so the last case still starts with only the
    // blocking a.zpackage in the data folder. Not ready and read-only give the same box; 18 bytes
    // free gives the space box, and exactly 19 passes with no box.
    const std::vector<Case> cases = {
        {"not ready", {true, false, false, "/mnt/usb", needed},
         "The packages cannot be copied because the disk \"/mnt/usb\" is not ready for operation."},
        {"read-only", {true, true, true, "/mnt/usb", needed},
         "The packages cannot be copied because the disk \"/mnt/usb\" is not ready for operation."},
        {"one byte short", {true, true, false, "/mnt/usb", needed - 1}, "Not enough disk space. Available space: "},
        {"exactly the room", {true, true, false, "/mnt/usb", needed}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // For this case's scope, the size check sees c.volume instead of the real disk.
        core::testing::VolumeOverride volume(c.volume);
        ScriptedDialogs dialogs;
        // The open-files dialog answers with both packages; a warning is scripted only for the
        // cases that must refuse.
        dialogs.expect(Kind::OpenFiles, "Select Packages To Import").answerPaths(packages);
        if (!c.box.isEmpty())
            dialogs.expect(Kind::Warning, "Select Packages To Import").withText(c.box).answer(QMessageBox::Ok);
        // Registration arrives later through the added signal, so the spy lets the test wait for
        // it.
        QSignalSpy added(assets(), &as::AssetManager::added);

        pkg::importPackages(nullptr, &presenter);

        // A refused import copies neither package, checked here by the absent b.zpackage.
        if (!c.box.isEmpty()) {
            EXPECT_FALSE(QFile::exists(data("b.zpackage")));
            continue;
        }
        // Waits up to ten seconds per wait until both copies have been added, one signal each.
        while (added.count() < 2)
            ASSERT_TRUE(added.wait(10000));
        // a.zpackage is taken, so its copy becomes a_1.zpackage; b keeps its name and the blocking
        // file keeps its bytes.
        EXPECT_EQ(testsupport::readBytes(data("a_1.zpackage")), "first package");
        EXPECT_EQ(testsupport::readBytes(data("b.zpackage")), "second");
        EXPECT_EQ(testsupport::readBytes(data("a.zpackage")), "in the way");
        for (const QString &copy : {data("a_1.zpackage"), data("b.zpackage")})
            EXPECT_EQ(assets()->assetType(assets()->asset(copy).getGUID()), 25) << qPrintable(copy);
    }
}

TEST_F(PackageImportFlowTest, OpenPackage_ProgressRefused_WindowClosedAndNothingImported)
{
    makePackage({{"imported/one.mat", NewOne, NewOneSource}}, {});
    // The first package made in this test, so makePackage named it p1.zpackage.
    const QString path = out_.filePath("p1.zpackage");
    const testsupport::TreeDigest before = digest();

    ASSERT_TRUE(pkg::openPackage(assets(), nullptr, nullptr, path, [this] { ++closed_; }));

    QPointer<pkg::ImportPackageWindow> window;
    // Picks the first ImportPackageWindow among the top-level widgets; the QPointer turns null
    // once that window is deleted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!window)
            window = qobject_cast<pkg::ImportPackageWindow *>(widget);
    }
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    ScriptedDialogs dialogs;
    // The progress dialog is refused, so the import must not start.
    dialogs.expect(Kind::Progress, ImportTitle).refuse();

    window->importClicked();
    // Runs pending deferred deletions so that a window closed with deleteLater is destroyed before
    // the null check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(window);
    EXPECT_EQ(digest(), before);
    EXPECT_FALSE(assets()->hasAsset(NewOne));
}

TEST_F(PackageImportFlowTest, ImportPackageAssets_ReportsWhatWasWrittenAndRegistersIt)
{
    // The fourth packed asset (index 3) reuses the GUID of the project's own wood.mat, so it
    // cannot be written.
    const KGUID taken = assets()->asset(data("materials/wood.mat")).getGUID();
    const std::shared_ptr<pkg::Package> package =
        makePackage({{"imported/one.mat", NewOne, NewOneSource},
                     {"imported/two.mat", NewTwo, NewTwoSource},
                     {"imported/three.mat", NewThree, NewThreeSource},
                     {"imported/taken.mat", taken, assets()->asset(data("materials/wood.mat")).getGUID()}},
                    {{"docs/note.txt", "note"}});
    struct Case
    {
        const char *name;
        Korvane::Vector<int> assets;
        Korvane::Vector<int> files;
        QString text;
    };
    // The cases share one package and one project. Asset 3 alone writes nothing; file 0 alone
    // counts as all imported; {0, 3} writes one.mat and skips the taken one; {1, 2} writes the
    // other two.
    const std::vector<Case> cases = {
        {"none written", {3}, {}, "No assets were imported from the package due to errors"},
        {"plain files only", {}, {0}, AllImported},
        {"some skipped", {0, 3}, {}, "Some of the assets were skipped due to errors"},
        {"all", {1, 2}, {}, AllImported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ImportTitle);
        dialogs.expect(Kind::Information, ReportTitle).withText(c.text).answer(QMessageBox::Ok);

        import(package, c.assets, c.files);

        // After every import the file system watcher must be active.
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(assets()->isFileSystemWatcherActive());
    }
    // one.mat comes from the "some skipped" case and two and three from "all", so all three stay
    // registered after the loop.
    for (const KGUID &guid : {NewOne, NewTwo, NewThree})
        EXPECT_TRUE(assets()->hasAsset(guid));
    EXPECT_EQ(assets()->filePath(NewOne), data("imported/one.mat"));
    EXPECT_EQ(testsupport::readBytes(project_.projectPath() + "docs/note.txt"), "note");
    // No plugin was imported, so the editor is never asked to close.
    EXPECT_EQ(closed_, 0);
}

TEST_F(PackageImportFlowTest, ImportPackageAssets_PluginsNamedAndTheEditorClosedOnlyWhenAsked)
{
    // Package files are project-relative, so the plugins folder must lie inside the project for a
    // package to write there.
    const QString plugins = QDir(project_.projectPath()).relativeFilePath(core::getDefaultPluginsDir());
    ASSERT_FALSE(plugins.startsWith(".."));
    // The '&' checks that the report names the plugin HTML-escaped, as the scripted text expects.
    const QString plugin = "Tool&Co" + core::getPluginEditorSuffix();
    // Answer 0 picks "I Will Close Editor Later" and 1 "Close Editor Now"; closed_ stays 0 after
    // the first pass and becomes 1 after the second, matching the answer each time.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        const std::shared_ptr<pkg::Package> package =
            makePackage({}, {{plugins + QStringLiteral("/%1/").arg(answer) + plugin, "binary"}});
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ImportTitle);
        dialogs.expect(Kind::Information, ReportTitle).withText(plugin.toHtmlEscaped()).answer(answer);

        import(package, {}, {0});

        ASSERT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(dialogs.requests().last().text.contains("the Editor should be restarted"));
        EXPECT_EQ(dialogs.requests().last().buttonTexts,
                  (QStringList{"I Will Close Editor Later", "Close Editor Now"}));
        EXPECT_EQ(closed_, answer);
    }
}

TEST_F(PackageImportFlowTest, ImportPackageAssets_CancelledOrFailed_ProjectAsItWasAndABoxForTheFailureOnly)
{
    const std::shared_ptr<pkg::Package> package = makePackage(
        {{"imported/one.mat", NewOne, NewOneSource}, {"imported/deep/two.mat", NewTwo, NewTwoSource}},
        {{"docs/note.txt", "note"}, {"data/readme.txt", "replaced"}});
    const testsupport::TreeDigest before = digest();
    tbb::testing::ProgressLockstep lockstep;
    // Two asset steps, then two file steps.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ImportTitle).cancelAtProgress(step);

        import(package, {0, 1}, {0, 1});

        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(digest(), before);
        EXPECT_FALSE(assets()->hasAsset(NewOne));
        EXPECT_TRUE(assets()->isFileSystemWatcherActive());
    }
    // The assets take changes 1 to 6 (a folder each, a file and a meta each); the plain files
    // need a folder, a file, the replaced file set aside in a folder of its own and written.
    for (int change = 7; change <= 11; ++change) {
        SCOPED_TRACE(change);
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ImportTitle);
        dialogs.expect(Kind::Warning, ReportTitle)
            .withText("The package could not be imported; the project was left as it was (see the Console for "
                      "details).")
            .answer(QMessageBox::Ok);
        // Makes the numbered change of the next import fail; it is set back to 0 right after the
        // import.
        pkg::testing::failImportChangeAt(change);

        import(package, {0, 1}, {0, 1});

        pkg::testing::failImportChangeAt(0);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(digest(), before);
        EXPECT_FALSE(assets()->hasAsset(NewOne));
        EXPECT_TRUE(assets()->isFileSystemWatcherActive());
    }
}

// An asset whose file cannot be written is skipped: the rest is imported, registered and
// reported as an import with skipped assets.
TEST_F(PackageImportFlowTest, ImportPackageAssets_OneAssetFailing_TheRestImportedAndReported)
{
    const std::shared_ptr<pkg::Package> package = makePackage(
        {{"imported/one.mat", NewOne, NewOneSource}, {"imported/two.mat", NewTwo, NewTwoSource}},
        {{"docs/note.txt", "note"}});
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, ImportTitle);
    dialogs.expect(Kind::Information, ReportTitle)
        .withText("Some of the assets were skipped due to errors")
        .answer(QMessageBox::Ok);
    testsupport::QtWarnings warnings;
    // The folder first, then one.mat itself.
    pkg::testing::failImportChangeAt(2);

    import(package, {0, 1}, {0});

    pkg::testing::failImportChangeAt(0);
    EXPECT_TRUE(dialogs.allAnswered());
    // The warning is matched word for word, with its doubled space and quoted path.
    EXPECT_TRUE(warnings.contains("cannot import the asset  \"/data/imported/one.mat\" , because the file cannot be "
                                  "written"));
    // The skipped asset is neither registered nor left on disk.
    EXPECT_FALSE(assets()->hasAsset(NewOne));
    EXPECT_FALSE(QFile::exists(data("imported/one.mat")));
    EXPECT_TRUE(assets()->hasAsset(NewTwo));
    EXPECT_EQ(testsupport::readBytes(project_.projectPath() + "docs/note.txt"), "note");
}

// Memory out on the GUI thread for good when the import's job reports done: registering what it
// wrote is refused with a line, yet the import hears its outcome, and nothing leaves done, so its
// later receivers (the progress dialog's) get it too.
TEST_F(PackageImportFlowTest, ImportJobDone_MemoryRunsOutRegistering_TheImportAndDoneEndWithALine)
{
    const std::shared_ptr<pkg::Package> package = makePackage({{"imported/one.mat", NewOne, NewOneSource}}, {});
    std::vector<pkg::ImportOutcome> outcomes;
    // One asset selected and no files; the callback collects every outcome the job reports.
    const std::shared_ptr<tbb::ProgressiveJob> job = pkg::createImportJob(
        assets(), package, [&outcomes](pkg::ImportOutcome outcome) { outcomes.push_back(std::move(outcome)); }, {0},
        {});
    QSignalSpy done(job.get(), &tbb::QJob::done);
    Korvane::testing::LogCapture log;
    // The job writes its files here; notifyDone is then called by hand inside the block below.
    job->execute();
    {
        // Allocations fail for this block's scope; failed() confirms that at least one was refused
        // while done was handled.
        const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting,
                                                                Korvane::testing::ShortThreads::Calling);
        EXPECT_NO_THROW(job->notifyDone(job));
        EXPECT_TRUE(failing.failed());
    }

    // Exactly one outcome, reporting success and one imported asset, although registering it
    // failed.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].imported, 1);
    // done is emitted once, so receivers after the import's own still get it.
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(log.contains("Package import: out of memory registering the imported files; they are written and "
                             "come with the project's next opening\n"));
    // The written file stays on disk though it could not be registered.
    EXPECT_TRUE(QFile::exists(data("imported/one.mat")));
}

} // namespace
