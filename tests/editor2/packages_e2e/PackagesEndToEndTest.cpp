// A package's whole road, driven through the windows and the strict dialog responder: exported
// from the sample project, copied into another project and imported there, and a forged package
// whose hostile entries must never leave the project.

#include "../internal/packages/ProjectFiles.h"

#include <packages/Package.h>
#include <packages/PackageActions.h>
#include <packages/PackageExporter.h>
#include <packages/PackagePresenter.h>
#include <packages/archive/PackageImpl.h>
#include <packages/model/ModelItem.h>
#include <packages/model/ModelUtils.h>
#include <packages/ui/ExportPackageWindow.h>
#include <packages/ui/ImportPackageWindow.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/TreeItemView.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Sets of paths print as their lines.
inline void PrintTo(const std::set<QString> &paths, std::ostream *out)
{
    // googletest calls this when an EXPECT_EQ on two path sets fails. Each path is followed by
    // '|', so {"a", "b"} prints as a|b|.
    for (const QString &path : paths)
        *out << qPrintable(path) << '|';
}

namespace {

using Korvane::KGUID;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

// findChildren searches every descendant, not just direct children. The first button whose text
// matches exactly wins, and nullptr comes back when none matches.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *candidate : window->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// The first row whose path passes `match`.
QModelIndex findRow(const QAbstractItemModel &model, const std::function<bool(const QString &)> &match)
{
    // A default QModelIndex is invalid, so callers learn that nothing matched by testing isValid()
    // on the result.
    QModelIndex found;
    // The visitor returns true to keep walking past rows that fail `match`. It returns false right
    // after storing the first hit, so later matches cannot replace it.
    pkg::forEachItem(model, QModelIndex(), [&](const QModelIndex &index) {
        if (!match(index.data(pkg::PathRole).toString()))
            return true;
        found = index;
        return false;
    });
    return found;
}

// Scans top-level widgets for the first visible one of type Window. Hidden windows of that type,
// such as closed ones not yet deleted, are skipped, and nullptr means none is shown.
template <typename Window>
Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The asset browser's presenter over a project, as the main menu's import uses it.
class AssetBrowser
{
public:
    // Members are built in declaration order: settings_ reads config_, and presenter_ reads
    // settings_. The constructor relies on that order, not on the order of this initializer list.
    AssetBrowser(as::AssetManager *manager, const QString &data_path, const QString &config_path)
        : config_(config_path)
        , settings_(config_)
        , presenter_(manager, nullptr, nullptr, nullptr, nullptr, settings_, nullptr, nullptr, data_path)
    {
    }
    // The pointer stays valid only while this AssetBrowser lives.
    as::Presenter *presenter() { return &presenter_; }

private:
    // Declared first because settings_ and presenter_ are built from it; moving it below them
    // would hand them an unbuilt object.
    ConfigFile config_;
    AssetsSection settings_;
    as::Presenter presenter_;
};

// Copies the package into the project through the main menu, then opens it by its asset.
pkg::ImportPackageWindow *copyInAndOpen(testsupport::ProjectFixture &project, const QString &package,
                                        const QString &config_path, const std::function<void()> &close_action)
{
    // The browser is a local, so its presenter and config file last until this function returns.
    AssetBrowser browser(project.assetManager(), project.dataPath(), config_path);
    {
        // The scripted dialogs live only for the copy step. Expectations for the open step are not
        // mixed with the window's later dialogs.
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::OpenFiles, "Select Packages To Import").answerPaths({package});
        // The spy is attached before the import starts, so an `added` signal emitted during
        // importPackages is still caught.
        QSignalSpy added(project.assetManager(), &as::AssetManager::added);
        pkg::importPackages(nullptr, browser.presenter());
        // If `added` already fired, there is no wait. Otherwise it waits up to 10 s and returns
        // nullptr on timeout, which callers check with ASSERT_TRUE.
        if (added.isEmpty() && !added.wait(10000))
            return nullptr;
    }
    // The copy lands at the root of the data folder under the package's own file name, e.g.
    // <out>/forest.zpackage becomes <data>forest.zpackage.
    const QString copy = project.dataPath() + QFileInfo(package).fileName();
    const as::Asset asset = project.assetManager()->asset(copy);
    EXPECT_EQ(project.assetManager()->assetType(asset.getGUID()), 25);
    // The asset is opened by its GUID, and close_action is handed to the window so tests can count
    // how often it runs.
    pkg::openPackageAsset(project.assetManager(), nullptr, nullptr, asset.getGUID(), close_action);
    // The window is found among the shown top-level widgets instead of being taken from the open
    // call.
    return shownWindow<pkg::ImportPackageWindow>();
}

class PackagesEndToEnd : public ::testing::Test
{
protected:
    // Fails every test early if the temporary folder could not be made, since package files and
    // the config live in it.
    void SetUp() override { ASSERT_TRUE(out_.isValid()); }

    // Each test gets its own editor config inside the temporary folder, so runs do not share
    // settings.
    QString config() const { return out_.filePath("editor.json"); }

    // QTemporaryDir deletes its folder and contents when the fixture is destroyed.
    QTemporaryDir out_;
};

TEST_F(PackagesEndToEnd, ExportFromTheSampleThenImportIntoAnotherProject)
{
    // The package is written outside both projects, so it reaches the target only through the
    // main-menu copy.
    const QString package_path = out_.filePath("forest.zpackage");
    // The trailing slash lets sample paths be joined directly, as sample + "data/...".
    const QString sample = testsupport::examplePath("Showcase") + "/";
    // GUIDs ticked in the export window just before export. The package's asset list must equal
    // this set exactly.
    std::set<KGUID> checked;
    KGUID wood;
    KGUID pine;
    // The unticked dependency's path, which must not appear in the package.
    QString left_out;
    {
        // The sample project lives only in this block. The GUIDs taken from it are kept in locals
        // so they can be compared after it is gone.
        testsupport::ProjectFixture showcase(QStringLiteral("Showcase"));
        ASSERT_TRUE(showcase.isValid());
        as::AssetManager *assets = showcase.assetManager();
        as_deps::DependenciesPresenter dependencies(assets, nullptr);
        Thumbnails thumbnails;
        wood = assets->asset(showcase.dataPath() + "materials/wood.mat").getGUID();
        pine = assets->asset(showcase.dataPath() + "addons/forest/pine.png").getGUID();
        // QPointer becomes null when the presenter is deleted; the test relies on that later to
        // see the window closed after export.
        QPointer<pkg::PackagePresenter> presenter;
        {
            ScriptedDialogs dialogs;
            dialogs.expect(Kind::Progress, "Export As Package");
            // One chosen asset and one folder go in. The window then adds whatever they depend on.
            presenter = pkg::exportPackage(assets, &thumbnails, &dependencies, nullptr, {wood},
                                           {showcase.dataPath() + "addons/forest"});
        }
        ASSERT_TRUE(presenter);
        pkg::ExportPackageWindow *window = presenter->window();
        QAbstractItemModel *model = window->findChild<TreeItemView *>()->model();
        // The closure: the chosen asset, the folder's asset and what the material uses.
        ASSERT_TRUE(findRow(*model, [](const QString &path) { return path.endsWith("materials/wood.mat"); }).isValid());
        ASSERT_TRUE(findRow(*model, [](const QString &path) { return path.endsWith("forest/pine.png"); }).isValid());
        // The outer search only supplies paths, so each path is looked up again to get an index
        // whose roles can be read. Rows marked as dependencies outside core/ qualify, so unticking
        // one leaves core assets in place.
        const QModelIndex dependency = findRow(*model, [model, &showcase](const QString &path) {
            const QModelIndex row = findRow(*model, [&path](const QString &other) { return other == path; });
            return row.data(pkg::DependencyRole).toBool() && pkg::isItemIndex(row)
                && !path.startsWith(showcase.dataPath() + "core/");
        });
        ASSERT_TRUE(dependency.isValid());
        left_out = dependency.data(pkg::PathRole).toString();
        // Setting the check state through the model acts like the user clearing that row's box.
        model->setData(dependency, Qt::Unchecked, Qt::CheckStateRole);

        ScriptedDialogs dialogs;
        // The answered paths add the project-level meta file and the readme as plain files.
        dialogs.expect(Kind::OpenPaths, "Select Files")
            .answerPaths({showcase.projectPath() + ".zpackages_meta/forest_pack", showcase.dataPath() + "readme.txt"});
        button(window, "Add External Files")->click();
        // Only item rows with a valid GUID and a Checked state are counted. The visitor always
        // returns true so every row is visited.
        pkg::forEachItem(*model, QModelIndex(), [&checked](const QModelIndex &index) {
            const KGUID guid = index.data(pkg::GuidRole).value<KGUID>();
            if (guid.isValid() && pkg::isItemIndex(index) && index.data(pkg::StateRole).toInt() == Qt::Checked)
                checked.insert(guid);
            return true;
        });
        // Expected in order: the save-as dialog, answered with package_path, then the export
        // progress.
        dialogs.expect(Kind::SaveFile, "Save Package as").answerPath(package_path);
        dialogs.expect(Kind::Progress, "Export As Package");
        // Records shell actions so the request to reveal the saved package can be checked
        // afterwards.
        testsupport::ShellRecorder shell;

        button(window, "Export Package")->click();
        // Flushes deleteLater calls so the presenter is actually destroyed before the QPointer
        // check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(presenter);
        // Exactly one reveal request is expected, and it must name the saved package.
        EXPECT_EQ(shell.targets(core::ShellAction::ShowInFileBrowser), QStringList{package_path});
    }
    {
        pkg::Package package;
        ASSERT_TRUE(package.load(package_path));
        std::set<KGUID> packed;
        for (int i = 0; i < package.getNumAssets(); ++i) {
            packed.insert(package.getAssetGUID(i));
            // Package asset paths carry a leading character that mid(1) drops, e.g. "/data/x.png"
            // becomes "data/x.png" before the suffix test against the full left-out path.
            EXPECT_FALSE(left_out.endsWith(package.getAssetPath(i).mid(1))) << qPrintable(left_out);
        }
        // Equality proves both that the unticked dependency stayed out and that nothing unticked
        // was added.
        EXPECT_EQ(packed, checked);
        EXPECT_TRUE(packed.count(wood) && packed.count(pine));
        std::set<std::string> files;
        for (int i = 0; i < package.getNumFiles(); ++i)
            files.insert(package.getFilePath(i));
        // Plain file paths are relative to the project root: the meta folder sits at the root and
        // the readme sits under data/.
        EXPECT_EQ(files, (std::set<std::string>{".zpackages_meta/forest_pack", "data/readme.txt"}));
    }

    // The target has the material already, a plain file where the texture goes and a readme
    // of its own.
    testsupport::ProjectFixture::Options options;
    // Runs on the target before it loads. It gets an exact copy of wood.mat and its meta, a
    // different file where pine.png would go, and its own readme.
    options.prepare = [&sample](const QString &project) {
        testsupport::writeBytes(
            project + "data/materials/wood.mat", testsupport::readBytes(sample + "data/materials/wood.mat"));
        testsupport::writeBytes(project + "data/materials/wood.mat.meta",
                                testsupport::readBytes(sample + "data/materials/wood.mat.meta"));
        testsupport::writeBytes(project + "data/addons/forest/pine.png", "not the pine");
        testsupport::writeBytes(project + "data/readme.txt", "the target's own readme");
    };
    testsupport::ProjectFixture target(QStringLiteral("import_target"), options);
    ASSERT_TRUE(target.isValid());
    // Counts close_action calls; the import must not trigger it.
    int closed = 0;
    pkg::ImportPackageWindow *window = copyInAndOpen(target, package_path, config(), [&closed] { ++closed; });
    ASSERT_TRUE(window);
    QAbstractItemModel *model = window->findChild<TreeItemView *>()->model();
    // Returns the display text of the first row ending in `tail`, or an empty string if no row
    // matches.
    const auto label = [model](const char *tail) {
        return findRow(*model, [tail](const QString &path) { return path.endsWith(tail); }).data().toString();
    };
    EXPECT_TRUE(label("materials/wood.mat").contains("The same asset is found in the project."))
        << qPrintable(label("materials/wood.mat"));
    // pine.png's path is taken by an unrelated file, so the window announces the next free name.
    EXPECT_TRUE(label("forest/pine.png").contains("will be renamed as 'pine_1.png'"))
        << qPrintable(label("forest/pine.png"));
    EXPECT_TRUE(label("data/readme.txt").contains("File already exists")) << qPrintable(label("data/readme.txt"));
    const QModelIndex meta = findRow(*model, [](const QString &path) { return path.endsWith("forest_pack"); });
    // The project-level meta file is ticked by default.
    EXPECT_EQ(meta.data(pkg::StateRole).toInt(), Qt::Checked);

    window->findChild<QCheckBox *>()->click();
    ScriptedDialogs dialogs;
    // Expected in order: the import progress, then an information box answered with OK.
    dialogs.expect(Kind::Progress, "Importing Package");
    dialogs.expect(Kind::Information, "Package Import").answer(QMessageBox::Ok);
    button(window, "Import Package")->click();
    // Processes pending deletions so the import window's teardown finishes before the results are
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(dialogs.allAnswered());
    const QString data = target.dataPath();
    // The packaged texture's bytes land under the new name, and the file already there stays as it
    // was.
    EXPECT_EQ(testsupport::readBytes(data + "addons/forest/pine_1.png"),
        testsupport::readBytes(sample + "data/addons/forest/pine.png"));
    EXPECT_TRUE(QFile::exists(data + "addons/forest/pine_1.png.meta"));
    EXPECT_EQ(testsupport::readBytes(data + "addons/forest/pine.png"), "not the pine");
    // The target's readme keeps its own contents, not the sample's.
    EXPECT_EQ(testsupport::readBytes(data + "readme.txt"), "the target's own readme");
    EXPECT_EQ(testsupport::readBytes(target.projectPath() + ".zpackages_meta/forest_pack"),
              testsupport::readBytes(sample + ".zpackages_meta/forest_pack"));
    // The texture keeps its GUID from the package, which now points at the renamed file.
    EXPECT_EQ(target.assetManager()->filePath(pine), data + "addons/forest/pine_1.png");
    // Every other ticked asset must resolve by GUID in the target and match the sample byte for
    // byte. mid(data.size()) turns <target>/data/a/b.png into a/b.png, which is then read as
    // sample + "data/a/b.png".
    for (const KGUID &guid : checked) {
        if (guid == wood || guid == pine)
            continue;
        const QString path = target.assetManager()->filePath(guid);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(testsupport::readBytes(path), testsupport::readBytes(sample + "data/" + path.mid(data.size())))
            << qPrintable(path);
    }
    // Importing must not call the close action.
    EXPECT_EQ(closed, 0);
}

// Rewrites the archive with `extra` plain entries and the manifest's file count raised to match;
// the manifest's "twicf" becomes "twice", so two assets name one path.
void forge(const QString &path, const std::vector<std::pair<std::string, std::string>> &extra)
{
    // Entries are kept in archive order. The insert below depends on the manifest being read last.
    std::vector<std::pair<std::string, std::string>> contents;
    {
        // The reader is scoped so it is closed before the same path is recreated for writing.
        pkg::PackageImpl archive;
        ASSERT_TRUE(archive.load(path.toUtf8().constData()));
        for (int i = 0; i < archive.getNumFiles(); ++i) {
            // The buffer is sized from the entry, so readFile fills it completely.
            std::string content(size_t(archive.getFileSize(i)), '\0');
            ASSERT_TRUE(archive.readFile(i, content.data(), content.size()));
            contents.emplace_back(archive.getFileName(i), content);
        }
    }
    // Only the entry named "meta" is edited; all others are copied unchanged.
    for (auto &[name, content] : contents) {
        if (name != "meta")
            continue;
        // The first digit run after "files" is the count, e.g. "files": 1 with seven extras
        // becomes 8.
        const size_t key = content.find("\"files\"");
        ASSERT_NE(key, std::string::npos) << content;
        const size_t begin = content.find_first_of("0123456789", key);
        const size_t end = content.find_first_not_of("0123456789", begin);
        content.replace(
            begin, end - begin, std::to_string(std::stoi(content.substr(begin, end - begin)) + int(extra.size())));
        // Each pass searches from the start again. The loop ends because every replacement removes
        // the occurrence it found.
        for (size_t at = content.find("twicf"); at != std::string::npos; at = content.find("twicf"))
            content.replace(at, 5, "twice");
    }
    // The manifest stays last, behind the entries it counts.
    contents.insert(contents.end() - 1, extra.begin(), extra.end());
    // Creating the archive at the same path replaces the original, and entries are written back in
    // list order.
    pkg::PackageImpl archive;
    ASSERT_TRUE(archive.create(path.toUtf8().constData()));
    for (const auto &[name, content] : contents)
        ASSERT_TRUE(archive.writeFile(name.c_str(), content.data(), content.size()));
}

// Copies the bytes into a pkg::Bytes range. size() excludes Qt's trailing NUL, so "asset" gives
// five bytes.
pkg::Bytes bytesOf(const QByteArray &data)
{
    const auto *first = reinterpret_cast<const unsigned char *>(data.constData());
    return pkg::Bytes(first, first + data.size());
}

TEST_F(PackagesEndToEnd, ForgedPackage_RefusedEntriesShownNeverImportedAndNothingLeavesTheProject)
{
    testsupport::ProjectFixture target(QStringLiteral("import_target"));
    ASSERT_TRUE(target.isValid());
    // The plugins folder must sit inside the project. That makes the plugin entry a
    // project-relative path that only a faulty import would reach.
    const QString plugins = QDir(target.projectPath()).relativeFilePath(core::getDefaultPluginsDir());
    ASSERT_FALSE(plugins.startsWith(".."));
    const QString plugin = plugins + "/Evil" + core::getPluginEditorSuffix();
    const QString package_path = out_.filePath("forged.zpackage");
    {
        pkg::Package package;
        ASSERT_TRUE(package.create(package_path));
        // n runs from 1 to 4, giving each asset its own id and source GUID.
        int n = 0;
        for (const char *asset : {"/data/sane/ok.mat", "/data/../../x.mat", "/data/twice.mat", "/data/twicf.mat"}) {
            ++n;
            const KGUID id
                = testsupport::guid(QString::asprintf("7e000000000000000000000000000000000%05d", n).toLatin1());
            const KGUID source
                = testsupport::guid(QString::asprintf("7f000000000000000000000000000000000%05d", n).toLatin1());
            ASSERT_TRUE(package.writeAssetAndMeta(asset, id, source, KGUID(), {}, {}, bytesOf("asset"),
                                                  bytesOf(testsupport::assetMeta(id, source, 4))));
        }
        ASSERT_TRUE(package.writeFile("docs/sane.txt", bytesOf("sane")));
        // Closing finishes the archive before forge rereads it.
        ASSERT_TRUE(package.close());
    }
    // Two assets with one path (the second is renamed), and plain entries that climb out, are absolute or use another
    // system's separators.
    ASSERT_NO_FATAL_FAILURE(forge(package_path, {{"_/../x", "x"},
                                                           {"_//x", "x"},
                                                           {"_/.zpackages_meta/../../x", "x"},
                                                           {"_/C:/x", "x"},
                                                           {"_/a\\..\\..\\x", "x"},
                                                           {"_/.zpackages_metaX/y", "y"},
                                                           {"_/" + plugin.toStdString(), "binary"}}));
    // The project's parent folder, digested without the project itself, catches writes that escape
    // into sibling folders.
    const QString outside = QDir(target.projectPath()).absoluteFilePath("..");
    const QString project_name = QDir(target.projectPath()).dirName();
    const testsupport::TreeDigest outside_before = testsupport::treeDigest(outside, {project_name});
    // Skips files the editor writes on its own, so only import effects are compared.
    const testsupport::TreeDigest project_before =
        testsupport::treeDigest(target.projectPath(), {"editor_log.txt", "data/.editor2", "data/.thumbnails"});

    pkg::ImportPackageWindow *window = copyInAndOpen(target, package_path, config(), [] {});
    ASSERT_TRUE(window);
    QAbstractItemModel *model = window->findChild<TreeItemView *>()->model();
    // Plain entries are matched by their archive names without the leading "_/". Each refused path
    // must still be listed with a reason.
    for (const char *refused : {"/data/../../x.mat", "../x", ".zpackages_meta/../../x", "C:/x", "a\\..\\..\\x"}) {
        const QModelIndex row = findRow(*model, [refused](const QString &path) { return path == refused; });
        EXPECT_TRUE(row.isValid()) << refused;
        EXPECT_TRUE(row.data().toString().contains("The path is not inside the project.")) << refused;
    }
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, "Importing Package");
    dialogs.expect(Kind::Information, "Package Import").answer(QMessageBox::Ok);
    button(window, "Import Package")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(dialogs.allAnswered());
    // The id built with n = 1, i.e. /data/sane/ok.mat, must be imported despite the hostile
    // entries beside it.
    EXPECT_TRUE(target.assetManager()->hasAsset(testsupport::guid("7e00000000000000000000000000000000000001")));
    EXPECT_EQ(testsupport::treeDigest(outside, {project_name}), outside_before);
    // The entry "_//x" must not have reached the filesystem root.
    EXPECT_FALSE(QFile::exists("/x"));
    EXPECT_FALSE(QFile::exists(target.projectPath() + plugin));
    // data/.runtimes is also skipped after import, since it may appear without being part of the
    // package.
    testsupport::TreeDigest project_after = testsupport::treeDigest(
        target.projectPath(), {"editor_log.txt", "data/.editor2", "data/.thumbnails", "data/.runtimes"});
    std::set<QString> changed;
    // A path counts as changed if it is new or its hash differs. Paths that disappeared are not
    // collected.
    for (const auto &[path, hash] : project_after) {
        const auto before = project_before.find(path);
        if (before == project_before.end() || before->second != hash)
            changed.insert(path);
    }
    // Folders appear as entries of their own. The duplicate manifest path yields both twice.mat
    // and twice_1.mat, while .zpackages_metaX is accepted as an ordinary folder.
    EXPECT_EQ(changed, (std::set<QString>{"data/forged.zpackage", "data/forged.zpackage.meta", "data/sane",
                                          "data/sane/ok.mat", "data/sane/ok.mat.meta", "data/twice.mat",
                                          "data/twice.mat.meta", "data/twice_1.mat", "data/twice_1.mat.meta", "docs",
                                          "docs/sane.txt", ".zpackages_metaX",
                                          ".zpackages_metaX/y"}));
}

// Remakes the sample's package data/packages/trees.zpackage, with its meta, from the sample's
// forest add-on through the exporter. Run by scripts/make-sample-package only: it writes into
// examples/Showcase.
TEST(SamplePackage, DISABLED_Remake)
{
    // The DISABLED_ prefix makes googletest skip this test unless disabled tests are requested.
    const QString sample = testsupport::examplePath("Showcase") + "/";
    testsupport::ProjectFixture showcase(QStringLiteral("Showcase"));
    ASSERT_TRUE(showcase.isValid());
    as::AssetManager *assets = showcase.assetManager();
    // Walks every asset in Files mode; the exporter gets that result to work out what the chosen
    // assets need.
    const deps::DependenciesWalker walker(*assets, {}, deps::DependenciesWalker::Mode::Files);
    const QString data = showcase.dataPath();
    Korvane::Vector<Korvane::String> files;
    for (const QString &file :
        {data + "addons/forest/LICENSE.txt", showcase.projectPath() + ".zpackages_meta/forest_pack"})
        files.append(Korvane::String(file.toUtf8().constData()));
    // Strict error mode is passed so the export reports problems instead of packing around them.
    pkg::PackageExporter exporter(assets->assetGUIDsForDirectory(data + "addons/forest"), files, walker.runAllAssets(),
                                  showcase.projectPath(), pkg::PackageExporter::StrictErrorMode);
    const QString package = data + "packages/trees.zpackage";
    ASSERT_TRUE(QDir().mkpath(data + "packages"));
    testsupport::ProgressRecorder progress;
    ASSERT_TRUE(exporter.exportPackage(package, &progress));
    // The package is imported as an asset so that its .meta file exists to be read next.
    ASSERT_TRUE(assets->importSync(package, as::Collection()).isValid());

    // The meta's GUIDs, in their order, become the sample's fixed ones: a080, b080, c080, ...
    QByteArray meta = testsupport::readBytes(package + ".meta");
    // Matches 40-character lowercase hex runs, the form the meta's GUIDs are read in.
    const QRegularExpression guid_text(QStringLiteral("[0-9a-f]{40}"));
    QStringList found;
    // Each distinct GUID is kept once, in order of first appearance.
    for (QRegularExpressionMatchIterator it = guid_text.globalMatch(QString::fromLatin1(meta)); it.hasNext();) {
        const QString text = it.next().captured();
        if (!found.contains(text))
            found.append(text);
    }
    ASSERT_FALSE(found.isEmpty());
    // QByteArray::replace changes every occurrence, so a repeated GUID maps to the same fixed
    // value: index 0 gets the letter a, index 1 gets b.
    for (int i = 0; i < found.size(); ++i)
        meta.replace(
            found[i].toLatin1(), "5c0000000000000000000000000000000000" + QByteArray(1, char('a' + i)) + "080");
    // The package bytes are copied unchanged; only the meta is rewritten.
    testsupport::writeBytes(sample + "data/packages/trees.zpackage", testsupport::readBytes(package));
    testsupport::writeBytes(sample + "data/packages/trees.zpackage.meta", meta);
}

} // namespace
