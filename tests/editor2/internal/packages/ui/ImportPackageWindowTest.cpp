// The import window over packages written in the test, opened on a project that clashes with
// them in every way the import knows: a known asset GUID, a known source runtime, a known
// descendant, a file at an asset's path, a read-only mount, a folder linked out of the data
// folder, existing plain files.

#include <packages/ui/ImportPackageWindow.h>

#include "../ProjectFiles.h"
#include "ContextMenu.h"

#include <packages/Package.h>
#include <packages/archive/PackageImpl.h>
#include <packages/model/ModelItem.h>
#include <packages/model/ModelUtils.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/KorvaneFileSystem.h>

#include <testsupport/ProjectFixture.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Korvane::KGUID;
using testsupport::guid;
using Guids = Korvane::Vector<KGUID>;

// GUIDs the tests treat as already present in the fixture project. A package asset that carries
// one of them as its id, source or descendant is refused as a clash. The project's
// /data/textures/old.png selects OldAsset in the selection test.
const KGUID OldAsset = guid("5c0000000000000000000000000000000000a001");
const KGUID OldSource = guid("5c0000000000000000000000000000000000b001");
const KGUID OldPrimary = guid("5c0000000000000000000000000000000000c001");

// A package asset; its GUIDs are made from `n`.
struct Asset
{
    QString path;
    // Seeds the asset's GUIDs through made(): made(n, 'a') for its id and made(n, 'b') for its
    // source. Two assets given the same n therefore share both GUIDs.
    int n = 0;
    // Its length becomes the row's SizeRole. For example, "12345" gives a size of 5.
    QByteArray bytes = "content";
    // Values of n of other assets. Each one becomes a dependency on made(n, 'a'), so it only
    // points at an asset that kept its default id.
    std::vector<int> uses = {};
    // When left unset, this fails isValid() and made(n, 'a') is used instead. The same holds for
    // source below with made(n, 'b').
    KGUID id = {};
    KGUID source = {};
    // Passed to the package as the asset's descendant GUIDs.
    Guids descendants = {};
};

// Builds the GUID text from a fixed prefix, then the kind character, then n zero-padded to five
// digits. For example, made(19, 'a') ends in "a00019". The 'a' kind is used for asset ids and the
// 'b' kind for sources.
KGUID made(int n, char kind)
{
    const QString text
        = QStringLiteral("5c00000000000000000000000000000000%1%2").arg(QChar(kind)).arg(n, 5, 10, QChar('0'));
    return guid(text.toLatin1().constData());
}

pkg::Bytes bytesOf(const QByteArray &data)
{
    // Reinterprets the signed char data as unsigned and builds pkg::Bytes from the [first, first +
    // size) range.
    const auto *first = reinterpret_cast<const unsigned char *>(data.constData());
    return pkg::Bytes(first, first + data.size());
}

class ImportPackageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before its body runs if the project or the temporary
        // folder could not be made.
        fixture_ = std::make_unique<testsupport::ProjectFixture>("import_target");
        ASSERT_TRUE(fixture_->isValid());
        ASSERT_TRUE(folder_.isValid());
    }

    // Each call writes a fresh package over folder_/in.zpackage and loads it into package_. The
    // previous package_ is replaced, so open() must be called again afterwards. ASSERT failures
    // here only return from this helper, which is why some tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void writePackage(const std::vector<Asset> &assets, const std::vector<std::pair<QString, QByteArray>> &files,
                      const char *version = nullptr)
    {
        const QString path = folder_.path() + "/in.zpackage";
        {
            pkg::Package package;
            ASSERT_TRUE(package.create(path));
            for (const Asset &asset : assets) {
                const KGUID id = asset.id.isValid() ? asset.id : made(asset.n, 'a');
                const KGUID source = asset.source.isValid() ? asset.source : made(asset.n, 'b');
                Guids used;
                for (int n : asset.uses)
                    used.append(made(n, 'a'));
                // Uses the id and source chosen above, so the asset and its meta agree on the same
                // GUIDs.
                ASSERT_TRUE(package.writeAssetAndMeta(asset.path, id, source, KGUID(), asset.descendants, used,
                                                      bytesOf(asset.bytes),
                                                      bytesOf(testsupport::assetMeta(id, source))));
            }
            for (const auto &[name, bytes] : files)
                ASSERT_TRUE(package.writeFile(name, bytesOf(bytes)));
            ASSERT_TRUE(package.close());
        }
        // The version patch is applied first. edit_manifest_ then edits the already patched text.
        if (version)
            setManifestVersion(path, version);
        if (edit_manifest_)
            editManifest(path, edit_manifest_);
        // Loaded from disk, so the window sees whatever the manifest edits produced, including
        // forged entries.
        package_ = std::make_unique<pkg::Package>();
        ASSERT_TRUE(package_->load(path));
    }

    static void setManifestVersion(const QString &path, const char *version)
    {
        // Replaces the text between the first quote after the colon that follows "version" and the
        // next quote. For example, "version": "x" with "219" becomes "version": "219", and ""
        // leaves an empty value.
        editManifest(path, [version](std::string &content) {
            const size_t key = content.find("\"version\"");
            ASSERT_NE(key, std::string::npos) << content;
            const size_t begin = content.find('"', content.find(':', key)) + 1;
            const size_t end = content.find('"', begin);
            content.replace(begin, end - begin, version);
        });
    }

    // Rewrites the archive with its manifest text changed.
    static void editManifest(const QString &path, const std::function<void(std::string &)> &edit)
    {
        const std::string file = path.toStdString();
        std::vector<std::pair<std::string, std::string>> contents;
        {
            // The reader lives only in this block, so the file is released before create() below
            // rewrites the same path.
            pkg::PackageImpl archive;
            ASSERT_TRUE(archive.load(file.c_str()));
            for (int i = 0; i < archive.getNumFiles(); ++i) {
                // Each buffer is sized from the entry's recorded size so that readFile fills it
                // exactly.
                std::string content(size_t(archive.getFileSize(i)), '\0');
                ASSERT_TRUE(archive.readFile(i, content.data(), content.size()));
                contents.emplace_back(archive.getFileName(i), content);
            }
        }
        for (auto &[name, content] : contents) {
            // Only the entry named "meta" is edited. Every other entry is written back unchanged,
            // in the order it was read.
            if (name == "meta")
                edit(content);
        }
        pkg::PackageImpl archive;
        ASSERT_TRUE(archive.create(file.c_str()));
        for (const auto &[name, content] : contents)
            ASSERT_TRUE(archive.writeFile(name.c_str(), content.data(), content.size()));
    }

    pkg::ImportPackageWindow &open()
    {
        // Replaces any earlier window. model_ is taken from the first TreeItemView child, and the
        // connection below lives only as long as this window.
        window_ = std::make_unique<pkg::ImportPackageWindow>(fixture_->assetManager(), nullptr, package_.get(),
                                                             "in.zpackage", nullptr);
        model_ = window_->findChild<TreeItemView *>()->model();
        QObject::connect(window_.get(), &pkg::ImportPackageWindow::importAssets,
                         [this](Korvane::Vector<int> assets, Korvane::Vector<int> files) {
                             // Keeps the last payload of importAssets: indexes of package assets
                             // and of plain files.
                             emitted_assets_ = assets;
                             emitted_files_ = files;
                         });
        return *window_;
    }

    // The row of a path (the first of several); invalid when there is none.
    QModelIndex row(const QString &path) const
    {
        QModelIndex found;
        // The callback returns true to keep walking. Returning false on the first match stops the
        // walk, so a duplicated path yields its first row only.
        pkg::forEachItem(*model_, QModelIndex(), [&](const QModelIndex &index) {
            if (index.data(pkg::PathRole).toString() != path)
                return true;
            found = index;
            return false;
        });
        return found;
    }

    core::TreeItem *item(const QString &path) const
    {
        // Assumes the view's model is a core::TreeModel.
        return static_cast<core::TreeModel *>(model_)->itemForIndex(row(path));
    }

    QLabel *labelColoured(const char *colour) const
    {
        // The warning and error labels are told apart only by the RGB text in their style sheets,
        // the same values as the yellow and red row colours.
        for (QLabel *label : window_->findChildren<QLabel *>()) {
            if (label->styleSheet().contains(colour))
                return label;
        }
        return nullptr;
    }
    QLabel *warning() const { return labelColoured("232, 219, 76"); }
    QLabel *error() const { return labelColoured("255, 124, 124"); }
    // The first QPushButton child found is taken as the import button.
    QPushButton *importButton() const { return window_->findChild<QPushButton *>(); }

    void import()
    {
        // Cleared first, so a step that emits nothing shows empty vectors instead of the previous
        // payload.
        emitted_assets_.clear();
        emitted_files_.clear();
        window_->importClicked();
    }

    std::unique_ptr<testsupport::ProjectFixture> fixture_;
    QTemporaryDir folder_;
    std::unique_ptr<pkg::Package> package_;
    std::unique_ptr<pkg::ImportPackageWindow> window_;
    // While set, this is applied to the manifest of every package written afterwards.
    std::function<void(std::string &)> edit_manifest_;
    QAbstractItemModel *model_ = nullptr;
    Korvane::Vector<int> emitted_assets_;
    Korvane::Vector<int> emitted_files_;
};

TEST_F(ImportPackageWindowTest, Rows_MarkEveryConflictKind)
{
    // Mounts the project's readonly_mount/ folder read-only. /data/ro/locked.png is expected to be
    // refused for that reason.
    ASSERT_TRUE(Korvane::FileSystem::addMount((fixture_->projectPath() + "readonly_mount/").toUtf8().constData(),
                                              Korvane::FileSystemMount::ReadOnly));
    const QString plugin = "bin/plugins/Tool" + core::getPluginEditorSuffix();
    // The plug-in path counts as a project path only if the plug-ins folder lies inside the
    // project.
    ASSERT_TRUE(core::getDefaultPluginsDir().startsWith(fixture_->projectPath()))
        << qPrintable(core::getDefaultPluginsDir());
    ASSERT_TRUE(QDir().mkpath(folder_.path() + "/outside"));
    // Makes data/linked a link to a folder outside the project, for /data/linked/out.png.
    ASSERT_TRUE(QFile::link(folder_.path() + "/outside", fixture_->dataPath() + "linked"));
    // Asset indexes follow this list (0 is new.png, 5 is taken.png), and file indexes follow the
    // second list (3 is docs/guide.txt, 4 is the plug-in, 6 is .zpackages_metaX/y.txt).
    writePackage({{"/data/textures/new.png", 1, "12345"},
                  {"/data/textures/same.png", 2, "x", {}, OldAsset},
                  {"/data/textures/source.png", 3, "x", {}, {}, OldSource},
                  {"/data/textures/nested.png", 4, "x", {}, {}, {}, {OldPrimary}},
                  {"/data/ro/locked.png", 5},
                  {"/data/textures/taken.png", 6, "123"},
                  {"/data/../../evil.png", 7},
                  {"/data/linked/out.png", 8}},
                 {{".zpackages_meta/new.json", "{1}"},
                  {".zpackages_meta/old.json", "{2}"},
                  {"readme.txt", "read me"},
                  {"docs/guide.txt", "guide"},
                  {plugin, "binary"},
                  {".zpackages_meta/../../x.txt", "x"},
                  {".zpackages_metaX/y.txt", "y"}});
    open();

    enum Class { Plain, Warning, Defective, Dir };
    struct Case
    {
        QString path;
        Class type;
        QString note;
        QVariant colour;
        bool check_box;
        qulonglong size;
        // StateRole values 2 and 0 match Qt::Checked and Qt::Unchecked. Refused rows read 2 but
        // have no check box and size 0, so they count as checked yet hand nothing out.
        int state;
    };
    const QVariant red = QColor(255, 124, 124), yellow = QColor(232, 219, 76);
    const std::vector<Case> cases = {
        {"/data/textures/new.png", Plain, "", {}, true, 5, 2},
        {"/data/textures/same.png", Defective, "The same asset is found in the project.", red, false, 0, 2},
        {"/data/textures/source.png", Defective, "Asset with the same Source Runtime GUID is found in the project.",
         red, false, 0, 2},
        {"/data/textures/nested.png", Defective, "Asset with the same Runtime GUID is found in the project.", red,
         false, 0, 2},
        {"/data/ro/locked.png", Defective, "The specified target mount point is read-only.", red, false, 0, 2},
        {"/data/textures/taken.png", Warning, "will be renamed as 'taken_1.png' to resolve name collision.", yellow,
         true, 3, 2},
        {"/data/../../evil.png", Defective, "The path is not inside the project.", red, false, 0, 2},
        {"/data/linked/out.png", Defective, "data/linked is a link that leads out of the data folder.", red, false, 0,
         2},
        {".zpackages_meta", Dir, "", {}, false, 0, 2},
        {".zpackages_meta/new.json", Plain, "", {}, false, 3, 2},
        {".zpackages_meta/old.json", Defective, "File already exists", red, false, 0, 2},
        {"readme.txt", Defective, "File already exists", red, false, 0, 2},
        {"docs/guide.txt", Plain, "", {}, true, 5, 2},
        {plugin, Warning, "editor plug-in: runs code when the editor starts", yellow, true, 6, 0},
        {".zpackages_meta/../../x.txt", Defective, "The path is not inside the project.", red, false, 0, 2},
        {".zpackages_metaX", Dir, "", {}, true, 0, 2},
        {".zpackages_metaX/y.txt", Plain, "", {}, true, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QModelIndex index = row(c.path);
        ASSERT_TRUE(index.isValid());
        core::TreeItem *it = item(c.path);
        switch (c.type) {
        case Plain:
            // Exact type match, so a Warning or Defective row would not pass as Plain even if it
            // derived from AssetModelItem.
            EXPECT_TRUE(typeid(*it) == typeid(pkg::AssetModelItem));
            break;
        case Warning:
            EXPECT_TRUE(dynamic_cast<pkg::WarningAssetModelItem *>(it));
            break;
        case Defective:
            EXPECT_TRUE(dynamic_cast<pkg::DefectiveAssetModelItem *>(it));
            break;
        case Dir:
            EXPECT_TRUE(dynamic_cast<pkg::DirModelItem *>(it));
            break;
        }
        if (!c.note.isEmpty()) {
            // The note only has to appear inside the row's display text, not equal it.
            EXPECT_TRUE(index.data().toString().contains(c.note)) << index.data().toString().toStdString();
        }
        EXPECT_EQ(index.data(Qt::ForegroundRole), c.colour);
        // A row shows a check box exactly when CheckStateRole holds a value.
        EXPECT_EQ(index.data(Qt::CheckStateRole).isValid(), c.check_box);
        EXPECT_EQ(index.data(pkg::SizeRole).toULongLong(), c.size);
        EXPECT_EQ(index.data(pkg::StateRole).toInt(), c.state);
    }
    EXPECT_FALSE(row(plugin).data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_EQ(window_->windowTitle(), "Import Package (in.zpackage)");
    EXPECT_EQ(window_->objectName(), "ImportPackage");
    EXPECT_EQ(window_->size(), QSize(800, 400));

    // Refused and existing entries are never handed out; the plug-in waits for its own click.
    import();
    // Only new.png and the renamed taken.png are imported. Files come out in tree order,
    // .zpackages_meta, then .zpackages_metaX, then docs, and not by index.
    EXPECT_EQ(emitted_assets_, (Korvane::Vector<int>{0, 5}));
    EXPECT_EQ(emitted_files_, (Korvane::Vector<int>{0, 6, 3}));
    // Checking the root leaves the plug-in at 0, and so does checking its folder "bin" on the next
    // line.
    window_->setItemChecked(QModelIndex(), Qt::Checked);
    model_->setData(row("bin"), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(row(plugin).data(pkg::StateRole).toInt(), 0);
    // Only a click on the plug-in's own row checks it.
    model_->setData(row(plugin), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(row(plugin).data(pkg::StateRole).toInt(), 2);
    import();
    // Index 4 is inserted where the bin folder sorts, between .zpackages_metaX and docs.
    EXPECT_EQ(emitted_files_, (Korvane::Vector<int>{0, 6, 4, 3}));
}

TEST_F(ImportPackageWindowTest, Rows_FoldersCaseInsensitiveOwnRowsFirstFilesLast)
{
    // Expected order: the /data folder before the top-level file. Inside /data, its own file comes
    // before the folders, and A sorts before b regardless of case.
    writePackage({{"/data/b/x.mat", 1}, {"/data/A/y.mat", 2}, {"/data/a.mat", 3}}, {{"notes.txt", "n"}});
    open();
    const QModelIndex data = row("/data");
    ASSERT_EQ(model_->rowCount(QModelIndex()), 2);
    EXPECT_EQ(model_->index(0, 0), data);
    EXPECT_EQ(model_->index(1, 0).data(pkg::PathRole).toString(), "notes.txt");
    ASSERT_EQ(model_->rowCount(data), 3);
    EXPECT_EQ(model_->index(0, 0, data).data(pkg::PathRole).toString(), "/data/a.mat");
    EXPECT_EQ(model_->index(1, 0, data).data(pkg::PathRole).toString(), "/data/A");
    EXPECT_EQ(model_->index(2, 0, data).data(pkg::PathRole).toString(), "/data/b");
}

TEST_F(ImportPackageWindowTest, VersionWarning_ComparesReleasesAndShowsTheTextAsText)
{
    struct Case
    {
        const char *version;
        bool shown;
        QString text;
    };
    // A version that differs only in its last part gives no warning. An older release, or a text
    // that does not parse as a release, is quoted verbatim. An empty version gives none. Markup is
    // escaped, so it shows as text.
    const std::vector<Case> cases = {
        {"2.19.0.7", false, ""},
        {"2.18.0.3", true, "Version of assets: \"2.18.0.3\". Current Engine version: \"2.19.0.3\"."},
        {"219", true, "\"219\""},
        {"", false, ""},
        {"<b>2.19</b>", true, "\"&lt;b&gt;2.19&lt;/b&gt;\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        // A new package and a new window for each case.
        writePackage({{"/data/a.mat", 1}}, {}, c.version);
        open();
        EXPECT_EQ(!warning()->isHidden(), c.shown);
        // Hidden cases expect empty text, which every string contains.
        EXPECT_TRUE(warning()->text().contains(c.text)) << warning()->text().toStdString();
    }
}

TEST_F(ImportPackageWindowTest, SizeLine_AgainstTheVolume)
{
    writePackage({{"/data/a.mat", 1, "1234567890"}}, {});
    // The override as built lets the asset's 10 bytes fit. The steps below change only
    // bytes_available and read_only.
    core::VolumeInfo volume{true, true, false, fixture_->projectPath(), 10};
    {
        // Each override lasts only for its block. open() runs inside it, so the window measures
        // that volume.
        core::testing::VolumeOverride fits(volume);
        open();
        EXPECT_TRUE(importButton()->isEnabled());
        EXPECT_TRUE(error()->isHidden());
    }
    // One byte short of the asset's 10.
    volume.bytes_available = 9;
    {
        core::testing::VolumeOverride too_small(volume);
        open();
        EXPECT_FALSE(importButton()->isEnabled());
        EXPECT_FALSE(error()->isHidden());
        EXPECT_TRUE(error()->text().startsWith("Not enough disk space. Available space: "));
    }
    // With read_only also set, the read-only message replaces the space message.
    volume.read_only = true;
    {
        core::testing::VolumeOverride read_only(volume);
        open();
        EXPECT_FALSE(importButton()->isEnabled());
        EXPECT_EQ(error()->text(), "The project's disk is not ready for operation.");
    }
}

TEST_F(ImportPackageWindowTest, Hostile_DuplicatePathsGiveEachIndexOnce)
{
    // Entry names are unique in an archive; a forged manifest can still name one path twice.
    edit_manifest_ = [](std::string &manifest) {
        // Each search starts again from the top. Every replacement removes the match it found, so
        // the loop ends.
        for (size_t at = manifest.find("duq"); at != std::string::npos; at = manifest.find("duq"))
            manifest.replace(at, 3, "dup");
    };
    ASSERT_NO_FATAL_FAILURE(writePackage({{"/data/dup.mat", 1}, {"/data/duq.mat", 2}, {"/data/../x.mat", 3}}, {}));
    // Proves the forged manifest reached the package: entry 1, written as duq.mat, now names
    // dup.mat.
    ASSERT_EQ(package_->getAssetPath(1), "/data/dup.mat");
    open();
    EXPECT_TRUE(row("/data/../x.mat").data().toString().contains("The path is not inside the project."));
    import();
    // Sorted because the order between the two rows of one path is not checked. Index 2, the
    // escaping path, is refused.
    std::sort(emitted_assets_.begin(), emitted_assets_.end());
    EXPECT_EQ(emitted_assets_, (Korvane::Vector<int>{0, 1}));
}

TEST_F(ImportPackageWindowTest, Hostile_DeepPaths_TooLongRefusedDeepWithinTheLimitsShown)
{
    // A manifest path of 20,000 folders (40 KB) made one call per folder and held every folder's
    // full path; paths within the limits may still nest deeply.
    const QString too_deep = "/data/" + QString("a/").repeated(20000) + "deep.mat";
    // 509 folders still fit the limits. The 20,000-folder path and the 256-character name do not.
    const QString deep = "/data/" + QString("b/").repeated(509) + "x.mat";
    const QString long_name = "/data/" + QString(256, 'n') + ".mat";
    edit_manifest_ = [&](std::string &manifest) {
        // Swaps the placeholder paths in the manifest for the long ones. Each placeholder is
        // expected to be found.
        for (const auto &[from, to] : {std::pair("/data/1.mat", too_deep), {"/data/2.mat", deep}, {"/data/3.mat", long_name}})
            manifest.replace(manifest.find(from), std::strlen(from), to.toStdString());
    };
    const QString deep_file = QString("c/").repeated(500) + "f.txt";
    ASSERT_NO_FATAL_FAILURE(
        writePackage({{"/data/1.mat", 1}, {"/data/2.mat", 2}, {"/data/3.mat", 3}}, {{deep_file, "f"}}));
    // Confirms the manifest really names the 20,000-folder path.
    ASSERT_EQ(package_->getAssetPath(0), too_deep);
    open();
    EXPECT_TRUE(row(too_deep).data().toString().contains("The path is too long."));
    EXPECT_FALSE(row(too_deep).parent().isValid()) << "refused rows stay at the top";
    EXPECT_TRUE(row(long_name).data().toString().contains("The path is too long."));
    // chopped(1) drops the trailing slash, giving the deepest folder's own path, which must be a
    // folder row.
    EXPECT_EQ(row("/data/" + QString("b/").repeated(509).chopped(1)).data(pkg::KindRole).toInt(), pkg::DirKind);
    EXPECT_TRUE(row(deep).parent().isValid());
    EXPECT_TRUE(row(deep_file).isValid());
    import();
    // Only the deep asset and the 500-folder file are imported.
    EXPECT_EQ(emitted_assets_, (Korvane::Vector<int>{1}));
    EXPECT_EQ(emitted_files_, (Korvane::Vector<int>{0}));
}

TEST_F(ImportPackageWindowTest, Hostile_DuplicateGuidsListedEachForcedByItsOwnGuidsAndNothingImportableDisablesImport)
{
    // The importer refuses the later of two assets with one GUID; the window lists both.
    writePackage({{"/data/one.mat", 1}, {"/data/two.mat", 1}}, {});
    open();
    import();
    EXPECT_EQ(emitted_assets_, (Korvane::Vector<int>{0, 1}));

    // A dependency on the runtime of one of them forces that asset's own row, not the other's.
    writePackage(
        {{"/data/b.mat", 1}, {"/data/a.mat", 2, "a", {}, made(1, 'a'), made(9, 'a')}, {"/data/u.mat", 3, "u", {9}}}, {});
    open();
    // a.mat is unchecked first, so forcing shows up as its dependency mark.
    model_->setData(row("/data/a.mat"), Qt::Unchecked, Qt::CheckStateRole);
    // The first QCheckBox child is the force-dependencies box.
    window_->findChild<QCheckBox *>()->click();
    EXPECT_TRUE(row("/data/a.mat").data(pkg::DependencyRole).toBool());
    EXPECT_FALSE(row("/data/b.mat").data(pkg::DependencyRole).toBool());
    import();
    std::sort(emitted_assets_.begin(), emitted_assets_.end());
    EXPECT_EQ(emitted_assets_, (Korvane::Vector<int>{0, 1, 2}));

    // Rows that count as checked but stand for nothing importable.
    writePackage({{"/data/../x.mat", 2}}, {{"readme.txt", "r"}});
    open();
    EXPECT_FALSE(importButton()->isEnabled());
    import();
    // Empty whether or not the signal fires, since import() cleared both vectors.
    EXPECT_TRUE(emitted_assets_.empty());
    EXPECT_TRUE(emitted_files_.empty());
}

// a and b use s; c uses d, which uses e; m and n use each other; z is empty.
TEST_F(ImportPackageWindowTest, Clicks_CheckUncheckAndForceDependencies)
{
    // Asset indexes follow this list: a 0, b 1, c 2, d 3, e 4, m 5, n 6, s 7, z 8. The single meta
    // file is file 0.
    writePackage({{"/data/a.mat", 1, "a", {19}},
                  {"/data/b.mat", 2, "b", {19}},
                  {"/data/c.mat", 3, "c", {4}},
                  {"/data/d.mat", 4, "d", {5}},
                  {"/data/e.mat", 5, "e"},
                  {"/data/m.mat", 6, "m", {7}},
                  {"/data/n.mat", 7, "n", {6}},
                  {"/data/s.mat", 19, "s"},
                  {"/data/z.mat", 8, ""}},
                 {{".zpackages_meta/m.json", "{}"}});
    open();
    const std::vector<QString> rows = {"/data",       "/data/a.mat", "/data/b.mat", "/data/c.mat",
                                       "/data/d.mat", "/data/e.mat", "/data/m.mat", "/data/n.mat",
                                       "/data/s.mat", "/data/z.mat", ".zpackages_meta/m.json"};
    // Per row: effective state, dependency mark, check box (shown, and offered by the flags).
    const auto marks = [&] {
        QStringList all;
        for (const QString &path : rows) {
            const QModelIndex index = row(path);
            const bool check_box = index.data(Qt::CheckStateRole).isValid();
            EXPECT_EQ(check_box, bool(model_->flags(index) & Qt::ItemIsUserCheckable)) << qPrintable(path);
            // Each mark is state digit, then 'd' or '-', then 'c' or '-'. For example, "2d-" is a
            // row kept checked as a dependency with its check box hidden. "2--" is the meta file,
            // which has no check box and stays 2.
            all << QString::number(index.data(pkg::StateRole).toInt())
                    + (index.data(pkg::DependencyRole).toBool() ? "d" : "-") + (check_box ? "c" : "-");
        }
        return all.join(' ');
    };
    const auto click = [&](const char *path, Qt::CheckState state) {
        model_->setData(row(path), state, Qt::CheckStateRole);
    };
    QCheckBox *force = window_->findChild<QCheckBox *>();

    struct Step
    {
        const char *what;
        std::function<void()> act;
        QString marks; // data a b c d e m n s z meta
        Korvane::Vector<int> assets;
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, "2-c 2-c 2-c 2-c 2-c 2-c 2-c 2-c 2-c 2-c 2--", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"s off", [&] { click("/data/s.mat", Qt::Unchecked); }, "2-c 2-c 2-c 2-c 2-c 2-c 2-c 2-c 0-c 2-c 2--",
         {0, 1, 2, 3, 4, 5, 6, 8}},
        {"force on", [&] { force->click(); }, "2d- 2-c 2-c 2-c 2-c 2-c 2-c 2-c 2d- 2-c 2--",
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"a off, b still needs s", [&] { click("/data/a.mat", Qt::Unchecked); },
         "2d- 0-c 2-c 2-c 2-c 2-c 2-c 2-c 2d- 2-c 2--", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"b off, s freed", [&] { click("/data/b.mat", Qt::Unchecked); },
         "2-c 0-c 0-c 2-c 2-c 2-c 2-c 2-c 0-c 2-c 2--", {2, 3, 4, 5, 6, 8}},
        {"a on forces s", [&] { click("/data/a.mat", Qt::Checked); }, "2d- 2-c 0-c 2-c 2-c 2-c 2-c 2-c 2d- 2-c 2--",
         {0, 2, 3, 4, 5, 6, 7, 8}},
        {"e off, the chain needs it", [&] { click("/data/e.mat", Qt::Unchecked); },
         "2d- 2-c 0-c 2-c 2-c 2d- 2-c 2-c 2d- 2-c 2--", {0, 2, 3, 4, 5, 6, 7, 8}},
        {"d off", [&] { click("/data/d.mat", Qt::Unchecked); }, "2d- 2-c 0-c 2-c 2d- 2d- 2-c 2-c 2d- 2-c 2--",
         {0, 2, 3, 4, 5, 6, 7, 8}},
        {"c off frees the chain", [&] { click("/data/c.mat", Qt::Unchecked); },
         "2d- 2-c 0-c 0-c 0-c 0-c 2-c 2-c 2d- 2-c 2--", {0, 5, 6, 7, 8}},
        {"c on forces the chain", [&] { click("/data/c.mat", Qt::Checked); },
         "2d- 2-c 0-c 2-c 2d- 2d- 2-c 2-c 2d- 2-c 2--", {0, 2, 3, 4, 5, 6, 7, 8}},
        {"m off, n needs it", [&] { click("/data/m.mat", Qt::Unchecked); },
         "2d- 2-c 0-c 2-c 2d- 2d- 2d- 2-c 2d- 2-c 2--", {0, 2, 3, 4, 5, 6, 7, 8}},
        {"the empty row ignores its click", [&] { click("/data/z.mat", Qt::Unchecked); },
         "2d- 2-c 0-c 2-c 2d- 2d- 2d- 2-c 2d- 2-c 2--", {0, 2, 3, 4, 5, 6, 7, 8}},
        {"enable all keeps the forced marks", [&] { window_->setItemChecked(QModelIndex(), Qt::Checked); },
         "2d- 2-c 2-c 2-c 2d- 2d- 2d- 2-c 2d- 2-c 2--", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"force off leaves the user's rows", [&] { force->click(); }, "2d- 2-c 2-c 2-c 2d- 2d- 2d- 2-c 2d- 2-c 2--",
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"disable all keeps the always included", [&] { window_->setItemChecked(QModelIndex(), Qt::Unchecked); },
         "0d- 0-c 0-c 0-c 0d- 0d- 0d- 0-c 0d- 2-c 2--", {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(marks(), step.marks);
        import();
        EXPECT_EQ(emitted_assets_, step.assets);
        // The meta file is handed out at every step, even after Disable All.
        EXPECT_EQ(emitted_files_, Korvane::Vector<int>{0});
    }
    // Enabled even after Disable All, while the meta file is still handed out.
    EXPECT_TRUE(importButton()->isEnabled());
}

// A row selects the project's asset of its GUID, else the one at its path, else nothing.
TEST_F(ImportPackageWindowTest, Selection_HandsTheProjectAssetToTheEditor)
{
    // The Selection object is kept alive for the whole test while the static Selection calls below
    // are used.
    KorvaneEditor::Selection selection;
    writePackage(
        {{"/data/textures/old.png", 1}, {"/data/elsewhere/same.png", 2, "x", {}, OldAsset}, {"/data/new.png", 3}}, {});
    open();
    QItemSelectionModel *view_selection = window_->findChild<TreeItemView *>()->selectionModel();
    const auto select = [&](const char *path) {
        KorvaneEditor::Selection::clear();
        view_selection->select(row(path), QItemSelectionModel::ClearAndSelect);
        const KorvaneEditor::SelectorGUIDs *runtimes = KorvaneEditor::Selection::getSelectorRuntimes();
        // No selector means nothing was selected, reported as an empty list.
        return runtimes ? runtimes->getGUIDs() : Guids();
    };
    EXPECT_EQ(select("/data/textures/old.png"), Guids{OldAsset});
    EXPECT_EQ(select("/data/elsewhere/same.png"), Guids{OldAsset});
    EXPECT_TRUE(select("/data/new.png").empty());
    EXPECT_TRUE(select("/data").empty());
}

TEST_F(ImportPackageWindowTest, ContextMenu_ChecksAllAndOpensTheTree)
{
    writePackage({{"/data/a/x.mat", 1}, {"/data/b/y.mat", 2}}, {{".zpackages_meta/m.json", "{}"}});
    open();
    auto *view = window_->findChild<TreeItemView *>();
    const QStringList menu = {"Enable All", "Disable All", "", "Expand All", "Collapse All"};
    const auto states = [this] {
        return QString::number(row("/data/a/x.mat").data(pkg::StateRole).toInt())
            + QString::number(row("/data/b/y.mat").data(pkg::StateRole).toInt())
            + QString::number(row(".zpackages_meta/m.json").data(pkg::StateRole).toInt());
    };
    const auto expanded = [&] { return view->isExpanded(row("/data/a")); };

    // Starts collapsed, to show that picking an entry leaves the tree expanded.
    view->collapseAll();
    EXPECT_EQ(testsupport::pickFromContextMenu(view, "Disable All"), menu);
    // The meta file stays checked after Disable All.
    EXPECT_EQ(states(), "002");
    EXPECT_TRUE(expanded());

    // Collapse All closes the tree again before the check that Enable All reopens it.
    testsupport::pickFromContextMenu(view, "Collapse All");
    EXPECT_FALSE(expanded());
    EXPECT_EQ(testsupport::pickFromContextMenu(view, "Enable All"), menu);
    EXPECT_EQ(states(), "222");
    EXPECT_TRUE(expanded());

    testsupport::pickFromContextMenu(view, "Collapse All");
    testsupport::pickFromContextMenu(view, "Expand All");
    EXPECT_TRUE(expanded());
}

} // namespace
