/*
 * Checks the package importer against a throwaway project on disk. Each case writes a package
 * beside the project with writePackage, imports its assets and plain files through importAll, then
 * checks the files on disk, the Result's paths and counts, the recorded progress and the Qt
 * warnings. SetUp builds the project and starts the engine on it. projectState gives every
 * importer a storage state that knows only the project's one texture, so GUID conflicts are judged
 * against it. Failures come from flipped package bytes, a faked free space, entries placed in the
 * way, or pkg::testing::failImportChangeAt, which cases reset to 0 after importing; TreeDigest
 * snapshots taken before and after show whether a failed import left the disk untouched.
 */
#include <packages/PackageImporter.h>

#include "ArchiveForge.h"
#include "ProjectFiles.h"

#include <packages/ImportMigration.h>
#include <packages/Package.h>
#include <packages/archive/PackageImpl.h>

#include <editor_core/assets/AssetStorageState.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/VolumeInfo.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Korvane::KGUID;
using pkg::AssetImportStatus;
using pkg::PackageImporter;
using testsupport::guid;
using testsupport::noise;
using testsupport::ProgressRecorder;
using testsupport::QtWarnings;
using testsupport::TreeDigest;
using Kind = AssetImportStatus::Kind;
using Guids = Korvane::Vector<KGUID>;

// The project's own asset.
const KGUID OldAsset = guid("5c0000000000000000000000000000000000a001");
// Registered in projectState as a runtime of OldAsset and as the owner of the old texture's file,
// so a packaged asset naming it as its source is refused.
const KGUID OldSource = guid("5c0000000000000000000000000000000000b001");
// Also registered as a runtime of OldAsset; listing it among a packaged asset's descendants or
// meta runtimes makes that asset conflict.
const KGUID OldPrimary = guid("5c0000000000000000000000000000000000c001");
// The package's assets.
const KGUID NewAsset = guid("5c0000000000000000000000000000000000a101");
// newTexture's source runtime; no case puts it in the project, so it only clashes when the package
// itself repeats it.
const KGUID NewSource = guid("5c0000000000000000000000000000000000b101");
// Announced as newTexture's one descendant, which is what lets the "descendant as source" case
// collide with it inside a single package.
const KGUID NewPrimary = guid("5c0000000000000000000000000000000000c101");
// The material's GUIDs, with no descendants and a meta that lists no runtimes.
const KGUID MatAsset = guid("5c0000000000000000000000000000000000a102");
const KGUID MatSource = guid("5c0000000000000000000000000000000000b102");
// Used by assets built inline in single tests, such as the renamed, the linked and the refused
// ones.
const KGUID OtherAsset = guid("5c0000000000000000000000000000000000a103");
const KGUID OtherSource = guid("5c0000000000000000000000000000000000b103");

pkg::Bytes bytesOf(const QByteArray &data)
{
    const auto *first = reinterpret_cast<const unsigned char *>(data.constData());
    return pkg::Bytes(first, first + data.size());
}

// Everything writePackage needs for one asset entry: where it goes, its asset and source runtime
// GUIDs, the runtime GUIDs the package announces for it, and its content and meta bytes.
struct PackagedAsset
{
    // Usually relative to the data folder (textures/new.png lands at data_ + textures/new.png); a
    // few cases give a "/data/"-prefixed form to test how the path is resolved.
    QString path;
    KGUID id;
    KGUID source;
    // The nested runtime GUIDs announced in the package; getAssetImportStatus checks each against
    // the project's state (the NestedRuntimeGuidExists case).
    Guids descendants;
    QByteArray bytes;
    // Meta file content written beside the asset; the import also compares it with the entry's
    // GUIDs, as the "liar" and "sneaky" cases show.
    QByteArray meta;
};

// A plain file of the package; its path is relative to the project folder, not the data folder
// (docs/guide.txt lands at project_ + docs/guide.txt).
struct PackagedFile
{
    QString path;
    QByteArray bytes;
};

PackagedAsset newTexture(const QString &path = "textures/new.png")
{
    return {path,          NewAsset,
            NewSource,     {NewPrimary},
            "new texture", testsupport::assetMeta(NewAsset, NewSource, 6, {{NewPrimary, "texture"}}, "2.17.0.0")};
}

// A material with no descendants under materials/, a folder the project does not have, so
// importing it creates a directory that shows up in Result::dir_paths.
PackagedAsset newMaterial()
{
    return {
        "materials/new.mat", MatAsset, MatSource, {}, "<material/>", testsupport::assetMeta(MatAsset, MatSource, 4)};
}

// A project with one texture asset, a plain file at its root and one in its data folder, the
// engine running on it; packages are written beside it.
class PackageImporterTest : public ::testing::Test
{
protected:
    // Builds the whole project on disk before the engine starts on it. The outside folder sits
    // beside the project, so tests can link to it and prove that nothing was written there.
    void SetUp() override
    {
        // A fatal assertion here stops the test before any step uses a folder that was never made.
        ASSERT_TRUE(folder_.isValid());
        project_ = folder_.path() + "/project/";
        data_ = project_ + "data/";
        // The old texture and its meta carry the same GUIDs that projectState registers, so the
        // state and the disk agree.
        testsupport::writeBytes(data_ + "textures/old.png", "old texture");
        testsupport::writeBytes(data_ + "textures/old.png.meta",
                                testsupport::assetMeta(OldAsset, OldSource, 6, {{OldPrimary, "texture"}}));
        // A plain file in the data folder; no package in these tests touches it, so it only has to
        // come through each import unchanged.
        testsupport::writeBytes(data_ + "readme.txt", "data read me");
        // notes.txt at the project root is the file that writeFullPackage's notes.txt replaces.
        testsupport::writeBytes(project_ + "notes.txt", "the user's notes");
        // keep.txt is the target of the link that the escape.png case names as an asset.
        testsupport::writeBytes(folder_.path() + "/outside/keep.txt", "outside");
        // The engine scope is made only after the files exist, and on the project root rather than
        // the data folder.
        engine_ = std::make_unique<Korvane::testing::EngineScope>(project_);
        ASSERT_TRUE(engine_->engine());
    }

    // Turns migration off after every test, because the cases that enable it through pkg::testing
    // do not all disable it again themselves.
    void TearDown() override { pkg::testing::setImportMigrationEnabled(false); }

    // Builds a fresh state on each call, because PackageImporter takes the unique_ptr by value at
    // its construction and keeps it. Only the old texture is known: its asset GUID, its two
    // runtimes and its file.
    std::unique_ptr<as::AssetStorageState> projectState() const
    {
        auto state = std::make_unique<as::AssetStorageState>();
        state->addAsset(OldAsset, data_ + "textures/old.png");
        state->addRuntime(OldSource, OldAsset);
        state->addRuntime(OldPrimary, OldAsset);
        // The file is registered under the source runtime GUID, not the asset GUID.
        state->addFile(OldSource, data_ + "textures/old.png");
        return state;
    }

    // The package lies beside the project folder, so digest() covers it while projectDigest() does
    // not.
    QString packagePath() const { return folder_.path() + "/in.zpackage"; }

    // Creates the package anew at packagePath() on each call, so a test that writes several
    // packages imports only the last one. Assets are written first, then plain files, and each
    // failed write reports its path.
    void writePackage(const std::vector<PackagedAsset> &assets, const std::vector<PackagedFile> &files)
    {
        pkg::Package package;
        ASSERT_TRUE(package.create(packagePath()));
        for (const PackagedAsset &asset : assets) {
            // Each asset goes in with its meta in one call. KGUID() and {} are passed for two of
            // the parameters in every case.
            ASSERT_TRUE(package.writeAssetAndMeta(asset.path, asset.id, asset.source, KGUID(), asset.descendants, {},
                                                  bytesOf(asset.bytes), bytesOf(asset.meta)))
                << qPrintable(asset.path);
        }
        for (const PackagedFile &file : files)
            ASSERT_TRUE(package.writeFile(file.path, bytesOf(file.bytes))) << qPrintable(file.path);
        ASSERT_TRUE(package.close());
    }

    // Imports every asset and file of the package at packagePath().
    bool importAll(ProgressRecorder &progress, PackageImporter::Result &result)
    {
        // Loads the package again for each import. If load fails, the mode is not Read and the
        // helper returns false without making an importer.
        pkg::Package package;
        EXPECT_TRUE(package.load(packagePath()));
        if (package.getMode() != pkg::Package::Mode::Read)
            return false;
        // Lists the indices 0..n-1 of every asset and every file, so nothing in the package is
        // left out of the import.
        Korvane::Vector<int> assets;
        for (int i = 0; i < package.getNumAssets(); ++i)
            assets.append(i);
        Korvane::Vector<int> files;
        for (int i = 0; i < package.getNumFiles(); ++i)
            files.append(i);
        // Every import gets its own project state and the project root; the data folder is found
        // from there.
        PackageImporter importer(projectState(), project_);
        return importer.import(&package, assets, files, &progress, &result);
    }

    // For cases that only care whether the import succeeded and what it left on disk; the progress
    // and result are dropped.
    bool importAll()
    {
        ProgressRecorder progress;
        PackageImporter::Result result;
        return importAll(progress, result);
    }

    // Everything beside and in the project but the engine's log, which the archive's errors reach.
    TreeDigest digest() const { return testsupport::treeDigest(folder_.path(), {"project/editor_log.txt"}); }
    // The project alone, without the package beside it.
    TreeDigest projectDigest() const { return testsupport::treeDigest(project_, {"editor_log.txt"}); }

    // Damages the package at packagePath() by inverting one byte.
    void flipByte(qint64 offset) const
    {
        // Inverts the byte in place. QIODevice::peek reads without moving the position, so the
        // write at the same offset replaces that byte; 0x41 becomes 0xBE, for example.
        QFile file(packagePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        const char flipped = char(~file.peek(1).at(0));
        ASSERT_EQ(file.write(&flipped, 1), 1);
    }

    // Takes away what an import of the test packages' assets and guide may have left, files and
    // folders in their way included, so the next case starts from SetUp's project.
    void removeImported() const
    {
        // Removes the new texture and its meta, the materials folder (or a file placed where it
        // goes) and docs. Folders are removed recursively, files plainly, and absent paths are
        // passed over, so this helper works after any outcome.
        for (const QString &path : {data_ + "textures/new.png", data_ + "textures/new.png.meta", data_ + "materials",
                                    project_ + "docs"}) {
            const QFileInfo info(path);
            if (info.isDir()) {
                ASSERT_TRUE(QDir(path).removeRecursively()) << qPrintable(path);
            } else if (info.exists()) {
                ASSERT_TRUE(QFile::remove(path)) << qPrintable(path);
            }
        }
    }

    // A package of each kind of change: new folders, new assets, a new, an empty and a replaced
    // plain file.
    void writeFullPackage()
    {
        // Two assets and three plain files: docs/ is a new folder, notes.txt replaces the
        // project's own, and empty.txt has zero bytes.
        writePackage({newTexture(), newMaterial()},
                     {{"docs/guide.txt", "guide"}, {"notes.txt", "packaged notes"}, {"empty.txt", ""}});
    }

    QTemporaryDir folder_;
    QString project_;
    QString data_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

TEST_F(PackageImporterTest, Import_AssetsAndFiles_WrittenWithResultAndProgress)
{
    // Uses the full package, so every kind of change happens in a single import.
    writeFullPackage();
    ProgressRecorder progress;
    PackageImporter::Result result;

    // Passes the recorder and result in so they can be checked after the import.
    ASSERT_TRUE(importAll(progress, result));

    EXPECT_EQ(testsupport::readBytes(data_ + "textures/new.png"), "new texture");
    // The meta is compared byte for byte, since migration is off here and the meta arrives as the
    // package holds it.
    EXPECT_EQ(testsupport::readBytes(data_ + "textures/new.png.meta"), newTexture().meta);
    EXPECT_EQ(testsupport::readBytes(data_ + "materials/new.mat.meta"), newMaterial().meta);
    EXPECT_EQ(testsupport::readBytes(project_ + "docs/guide.txt"), "guide");
    EXPECT_EQ(testsupport::readBytes(project_ + "notes.txt"), "packaged notes");
    EXPECT_TRUE(QFileInfo(project_ + "empty.txt").isFile());
    // Asset paths come back in package order and as full paths under the data folder.
    EXPECT_EQ(result.asset_paths, (Korvane::Vector<QString>{data_ + "textures/new.png", data_ + "materials/new.mat"}));
    // Only materials/ is reported. textures/ already existed, and docs/ holds a plain file under
    // the project root.
    EXPECT_EQ(result.dir_paths, Korvane::Vector<QString>{data_ + "materials/"});
    EXPECT_EQ(result.plugins_count, 0);
    // Each pair is (total, done), reported before each step: the two assets count 0 and 1 of 2,
    // then the three plain files count 0 to 2 of 3.
    EXPECT_EQ(progress.values, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}}));
    // Only the file pass sets a description, and it does so once.
    EXPECT_EQ(progress.descriptions, std::vector<QString>{"Importing files"});
    // The replaced file's earlier content went with the import.
    EXPECT_TRUE(QDir(project_).entryList({".package_import-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(PackageImporterTest, GetAssetImportStatus_EachVerdict)
{
    // A meta with no asset file beside it still holds the name: the orphan case expects the asset
    // to be renamed to orphan_1.png.
    testsupport::writeBytes(data_ + "textures/orphan.png.meta", "a meta without its file");
    testsupport::writeBytes(folder_.path() + "/locked/ro/locked.png", "read-only");
    // Mounts the locked folder read-only in the engine file system; the ro/locked.png case expects
    // ReadOnlyTarget from it.
    ASSERT_TRUE(Korvane::FileSystem::addMount((folder_.path() + "/locked/").toUtf8().constData(),
                                              Korvane::FileSystemMount::ReadOnly));
    // Links out of the data folder, to the user's own folder and to another folder of the project.
    ASSERT_TRUE(QFile::link(folder_.path() + "/outside", data_ + "linked"));
    // This link points back at the project root, so textures/up/x.png stays inside the project but
    // outside the data folder, and it still counts as linked out.
    ASSERT_TRUE(QFile::link(project_, data_ + "textures/up"));
    // Here the asset's own name is a link to a file outside, so the link reported is the asset
    // path itself.
    ASSERT_TRUE(QFile::link(folder_.path() + "/outside/keep.txt", data_ + "textures/escape.png"));
    // The verdict expected for one asset. conflict holds the clashing GUID, or KGUID() when there
    // is none; target is empty whenever the asset is refused.
    struct Case
    {
        PackagedAsset asset;
        Kind kind;
        KGUID conflict;
        QString target;
        // The link named for LinkedOutTarget.
        QString link = {};
    };
    // Content and meta are placeholders, because these cases only ask for a status and never
    // import.
    const auto asset = [](const QString &path, const KGUID &id, const KGUID &source, const Guids &descendants) {
        return PackagedAsset{path, id, source, descendants, "x", "meta"};
    };
    const std::vector<Case> cases = {
        {asset("textures/a.png", NewAsset, NewSource, {}), Kind::Ok, KGUID(), data_ + "textures/a.png"},
        // The asset's own GUID is reported first when its source runtime is known too.
        {asset("textures/b.png", OldAsset, OldSource, {}), Kind::AssetGuidExists, OldAsset, ""},
        {asset("textures/c.png", NewAsset, OldSource, {}), Kind::SourceRuntimeGuidExists, OldSource, ""},
        {asset("textures/d.png", NewAsset, NewSource, {NewPrimary, OldPrimary, OldSource}),
         Kind::NestedRuntimeGuidExists, OldPrimary, ""},
        {asset("textures/old.png", NewAsset, NewSource, {}), Kind::Renamed, KGUID(), data_ + "textures/old_1.png"},
        {asset("textures/orphan.png", NewAsset, NewSource, {}), Kind::Renamed, KGUID(),
         data_ + "textures/orphan_1.png"},
        {asset("ro/locked.png", NewAsset, NewSource, {}), Kind::ReadOnlyTarget, KGUID(), ""},
        {asset("linked/x.png", NewAsset, NewSource, {}), Kind::LinkedOutTarget, KGUID(), "", data_ + "linked"},
        {asset("textures/up/x.png", NewAsset, NewSource, {}), Kind::LinkedOutTarget, KGUID(), "",
         data_ + "textures/up"},
        {asset("textures/escape.png", NewAsset, NewSource, {}), Kind::LinkedOutTarget, KGUID(), "",
         data_ + "textures/escape.png"},
        {asset("/data/../../outside/x.png", NewAsset, NewSource, {}), Kind::ReadOnlyTarget, KGUID(), ""},
        {asset("/data/" + data_ + "x.png", NewAsset, NewSource, {}), Kind::ReadOnlyTarget, KGUID(), ""},
        {asset("/data/a\\..\\..\\x.png", NewAsset, NewSource, {}), Kind::ReadOnlyTarget, KGUID(), ""},
        {asset("/data/C:/x.png", NewAsset, NewSource, {}), Kind::ReadOnlyTarget, KGUID(), ""},
        {asset("/data/guid://" + testsupport::guidText(OldSource), NewAsset, NewSource, {}), Kind::ReadOnlyTarget,
         KGUID(), ""},
    };
    // All cases go into one package in order, so asset index i is case i.
    std::vector<PackagedAsset> assets;
    for (const Case &c : cases)
        assets.push_back(c.asset);
    writePackage(assets, {});
    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    // Built once and passed by reference, so every status is judged against the same unchanged
    // state.
    const std::unique_ptr<as::AssetStorageState> state = projectState();

    for (size_t i = 0; i < cases.size(); ++i) {
        // Statuses are asked for directly, without an importer, so nothing is written to the
        // project.
        const AssetImportStatus status = pkg::getAssetImportStatus(package, int(i), *state);

        // The path is streamed into every check so a failure names its case.
        EXPECT_EQ(status.kind, cases[i].kind) << qPrintable(cases[i].asset.path);
        EXPECT_EQ(status.conflict_guid, cases[i].conflict) << qPrintable(cases[i].asset.path);
        EXPECT_EQ(status.target_path, cases[i].target) << qPrintable(cases[i].asset.path);
        EXPECT_EQ(status.link, cases[i].link) << qPrintable(cases[i].asset.path);
    }
}

TEST_F(PackageImporterTest, Import_RefusedAssets_LoggedSkippedAndTheRestImported)
{
    // Collects the Qt warnings issued while it is alive; here it covers writing and importing.
    QtWarnings warnings;
    // Reuses the project texture's asset and source GUIDs, so it is refused with AssetGuidExists
    // and nothing is written.
    const PackagedAsset known{
        "textures/known.png", OldAsset, OldSource, {}, "x", testsupport::assetMeta(OldAsset, OldSource)};
    // Takes the old texture's name with GUIDs of its own, so it is imported as old_1.png and the
    // project's old.png stays as it was.
    const PackagedAsset renamed{
        "textures/old.png", OtherAsset, OtherSource, {}, "other", testsupport::assetMeta(OtherAsset, OtherSource)};
    // The refused asset comes first, so the test also shows that a refusal does not stop the
    // assets and files after it.
    writePackage({known, newTexture(), renamed}, {{"docs/guide.txt", "guide"}});
    ProgressRecorder progress;
    PackageImporter::Result result;

    ASSERT_TRUE(importAll(progress, result));

    EXPECT_FALSE(QFile::exists(data_ + "textures/known.png"));
    EXPECT_EQ(testsupport::readBytes(data_ + "textures/old.png"), "old texture");
    EXPECT_EQ(testsupport::readBytes(data_ + "textures/old_1.png"), "other");
    EXPECT_EQ(testsupport::readBytes(data_ + "textures/old_1.png.meta"), renamed.meta);
    EXPECT_EQ(testsupport::readBytes(project_ + "docs/guide.txt"), "guide");
    // Lists only what was written, in package order; the refused asset is missing from it.
    EXPECT_EQ(result.asset_paths, (Korvane::Vector<QString>{data_ + "textures/new.png", data_ + "textures/old_1.png"}));
    ASSERT_FALSE(warnings.texts.empty());
    // The engine already knows OldAsset, so the message shows that GUID as its path,
    // textures/old.png.
    EXPECT_EQ(warnings.texts[0],
              "[Package Import] cannot import the asset  \"/data/textures/known.png\" , because its "
              "Asset GUID  textures/old.png  already exists in the Asset System (the project "
              "already contains the same asset).");
}

// Whatever entry holds an asset's name or its meta's, a file, a folder or a link inside the
// project that leads nowhere, the asset comes in under the next free name, and nothing is
// written where the link points.
TEST_F(PackageImporterTest, Import_NameOrMetaNameHeldByAnyEntry_AssetTakesAFreeName)
{
    // Three kinds of entry that can hold a name: a real file, a folder, and a link whose target
    // does not exist.
    const struct
    {
        const char *holder;
        // Creates the holder at the given full path.
        std::function<void(const QString &at)> make;
    } holders[] = {
        {"file", [](const QString &at) { testsupport::writeBytes(at, "the project's"); }},
        {"folder", [](const QString &at) { ASSERT_TRUE(QDir().mkpath(at)); }},
        {"link to nothing",
         [this](const QString &at) { ASSERT_TRUE(QFile::link(data_ + "textures/missing.png", at)); }},
    };
    std::vector<PackagedAsset> assets;
    Korvane::Vector<QString> expected;
    int number = 0;
    // Each holder takes either the asset's name or its meta's name, giving six assets, held_1 to
    // held_6.
    for (const auto &holder : holders) {
        for (const bool meta : {false, true}) {
            const QString name = QStringLiteral("textures/held_%1").arg(++number);
            // Distinct GUIDs per asset: "5c" followed by 1000 + number padded with zeros to 38
            // digits, so number 1 gives "5c", 34 zeros and "1001", 40 characters in all. Sources
            // use 2000 + number, so they never equal an asset GUID.
            const KGUID id = guid(qPrintable(QStringLiteral("5c%1").arg(1000 + number, 38, 10, QChar('0'))));
            const KGUID source = guid(qPrintable(QStringLiteral("5c%1").arg(2000 + number, 38, 10, QChar('0'))));
            // When the holder takes only the meta name, the asset's own name is still free, yet
            // the asset must still move.
            holder.make(data_ + name + (meta ? ".png.meta" : ".png"));
            // The content is the asset's name, so every renamed file can be matched to its asset.
            assets.push_back({name + ".png", id, source, {}, name.toUtf8(), testsupport::assetMeta(id, source)});
            expected.append(data_ + name + "_1.png");
        }
    }
    writePackage(assets, {});
    // Taken after the holders are placed, so a later match shows that the holders, and anything
    // their links point at, were left alone.
    const TreeDigest before = projectDigest();
    QtWarnings warnings;
    ProgressRecorder progress;
    PackageImporter::Result result;

    ASSERT_TRUE(importAll(progress, result));

    EXPECT_EQ(result.asset_paths, expected);
    for (const PackagedAsset &asset : assets) {
        // chopped(4) drops ".png", so textures/held_1.png is looked for at textures/held_1_1.png.
        const QString taken = data_ + asset.path.chopped(4) + "_1.png";
        EXPECT_EQ(testsupport::readBytes(taken), asset.bytes) << qPrintable(asset.path);
        EXPECT_EQ(testsupport::readBytes(taken + ".meta"), asset.meta) << qPrintable(asset.path);
    }
    // After the imported files and metas are removed, the project should be exactly as it was
    // before the import.
    for (const QString &path : expected) {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::remove(path + ".meta"));
    }
    EXPECT_EQ(projectDigest(), before);
    // Taking a free name is not worth a warning.
    EXPECT_TRUE(warnings.texts.empty());
}

// GUIDs that the package holds twice, or that its metas bring unannounced, never reach the
// project twice.
TEST_F(PackageImporterTest, Import_DuplicateOrUnannouncedGuids_LaterAssetsRefused)
{
    QtWarnings warnings;
    // The same GUIDs as newTexture under another name, so the second occurrence in the package is
    // refused even though the project does not know them.
    PackagedAsset same_guid = newTexture("textures/same_guid.png");
    // Its source runtime is the GUID that newTexture announces as a descendant.
    PackagedAsset descendant_as_source{
        "textures/descendant.png", OtherAsset, NewPrimary, {}, "x", testsupport::assetMeta(OtherAsset, NewPrimary)};
    // The entry says OtherAsset, but its meta describes OldAsset.
    PackagedAsset meta_of_another{
        "textures/liar.png", OtherAsset, OtherSource, {}, "x", testsupport::assetMeta(OldAsset, OtherSource)};
    // Its meta brings OldPrimary as a runtime that the entry never announced.
    PackagedAsset unannounced_runtime{"textures/sneaky.png",
                                      OtherAsset,
                                      OtherSource,
                                      {},
                                      "x",
                                      testsupport::assetMeta(OtherAsset, OtherSource, 6, {{OldPrimary, "texture"}})};
    // newTexture comes first, so it is the one that gets in, and each later asset is checked
    // against it.
    writePackage({newTexture(), same_guid, descendant_as_source, meta_of_another, unannounced_runtime}, {});

    ASSERT_TRUE(importAll());

    EXPECT_TRUE(QFile::exists(data_ + "textures/new.png"));
    // Neither the file nor the meta of any refused asset may appear.
    for (const char *refused : {"same_guid", "descendant", "liar", "sneaky"}) {
        EXPECT_FALSE(QFile::exists(data_ + "textures/" + refused + ".png")) << refused;
        EXPECT_FALSE(QFile::exists(data_ + "textures/" + refused + ".png.meta")) << refused;
    }
    // The file system has not indexed the new asset yet: the message names its GUID.
    EXPECT_TRUE(warnings.contains("\"/data/textures/same_guid.png\" , because its Asset GUID  "
                                  + testsupport::guidText(NewAsset)));
    // Only the message's start is checked, up to the GUID it names.
    EXPECT_TRUE(warnings.contains("\"/data/textures/descendant.png\" , because its Source Runtime GUID "));
    EXPECT_TRUE(warnings.contains("\"/data/textures/liar.png\" , because its meta file does not describe the asset"));
    EXPECT_TRUE(warnings.contains("\"/data/textures/sneaky.png\" , because its meta file does not describe the asset"));
}

TEST_F(PackageImporterTest, Import_PathsLeavingTheProject_RefusedByNameAndNothingWrittenOutside)
{
    // A link under the project root leading out; a plain file written through it would land
    // outside.
    ASSERT_TRUE(QFile::link(folder_.path() + "/outside", project_ + "link"));
    // The same target reached from inside the data folder, for the linked asset.
    ASSERT_TRUE(QFile::link(folder_.path() + "/outside", data_ + "linked"));
    QtWarnings warnings;
    // Plain file paths that climb with "..", are absolute, use backslashes, name a drive, pass
    // through a link, or contain a "./" segment; each is refused as leading outside the project
    // folder.
    const std::vector<PackagedFile> hostile = {
        {"../../escaped.txt", "x"},     {"//" + folder_.path() + "/outside/abs.txt", "x"},
        {"docs\\..\\..\\bs.txt", "x"},  {"C:/drive.txt", "x"},
        {"link/through_link.txt", "x"}, {"docs/./dot.txt", "x"},
    };
    // One well-formed file is added, so the refusals are seen to skip only their own entries.
    std::vector<PackagedFile> files = hostile;
    files.push_back({"docs/fine.txt", "fine"});
    // The escaping asset reuses newTexture's GUIDs; it is refused for its path before anything
    // else.
    PackagedAsset escaping = newTexture("/data/../../outside/asset.png");
    const PackagedAsset linked{
        "linked/asset.png", OtherAsset, OtherSource, {}, "x", testsupport::assetMeta(OtherAsset, OtherSource)};
    writePackage({escaping, linked, newMaterial()}, files);
    // A snapshot of the outside folder alone, so any write through a link or an escaping path
    // would show.
    const TreeDigest outside = testsupport::treeDigest(folder_.path() + "/outside");

    ASSERT_TRUE(importAll());

    EXPECT_EQ(testsupport::treeDigest(folder_.path() + "/outside"), outside);
    EXPECT_EQ(testsupport::readBytes(project_ + "docs/fine.txt"), "fine");
    EXPECT_TRUE(QFile::exists(data_ + "materials/new.mat"));
    EXPECT_TRUE(
        warnings.contains("[Package Import] cannot import the asset  \"/data/../../outside/asset.png\" , because "
                          "its path leads outside the data folder."));
    EXPECT_TRUE(warnings.contains("[Package Import] cannot import the asset  \"/data/linked/asset.png\" , because  \""
                                  + data_ + "linked\"  is a link that leads out of the data folder."));
    // The package is read again to get each file name as it was stored, which is what the warnings
    // quote.
    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    // The hostile files were written first, so indices 0 to 5 are exactly those entries.
    for (int i = 0; i < int(hostile.size()); ++i) {
        // The debug stream quotes the name and escapes its backslashes.
        const QString name = QString::fromUtf8(package.getFilePath(i)).replace("\\", "\\\\");
        EXPECT_TRUE(warnings.contains("[Package Import] cannot import the file  \"" + name
                                      + "\" , because its path leads outside the project folder."))
            << qPrintable(name);
    }
}

TEST_F(PackageImporterTest, Import_FreeSpace_ExactFitImportsAndOneByteLessSkipsTheAsset)
{
    const PackagedAsset texture = newTexture();
    writePackage({texture}, {});
    // The free space has to hold the file and its meta together: 11 bytes of "new texture" plus
    // the meta's size.
    const qint64 needed = texture.bytes.size() + texture.meta.size();
    // A fake volume that is valid and ready, rooted at "/", with the given number of free bytes.
    const auto volume = [](qint64 bytes) {
        core::VolumeInfo info;
        info.valid = info.ready = true;
        info.root_path = QStringLiteral("/");
        info.bytes_available = bytes;
        return info;
    };
    // Taken before either import, so it covers the package and the whole project.
    const TreeDigest before = digest();
    {
        QtWarnings warnings;
        // The override lasts until the end of its block; one byte short, the asset is skipped with
        // a warning, the import still succeeds, and nothing changes.
        core::testing::VolumeOverride short_by_one(volume(needed - 1));
        EXPECT_TRUE(importAll());
        EXPECT_EQ(digest(), before);
        EXPECT_TRUE(warnings.contains("\"/data/textures/new.png\" , because it does not fit on the disk."));
    }
    // With exactly the needed bytes free the asset fits, so the check is not off by one.
    core::testing::VolumeOverride exact(volume(needed));
    EXPECT_TRUE(importAll());
    EXPECT_EQ(testsupport::readBytes(data_ + "textures/new.png"), texture.bytes);
}

// An asset that cannot be read, whose folder cannot be made or whose file or meta cannot be
// written is skipped with its reason: the other asset and the plain file arrive as the package
// holds them, and the import succeeds.
TEST_F(PackageImporterTest, Import_OneAssetFails_ThatAssetSkippedTheRestImported)
{
    // Noise does not compress: byte 2000 of the file lies in the noisy entry, the first one (its
    // record starts at 8) or the second one (after a record of a few dozen bytes).
    PackagedAsset noisy_texture = newTexture();
    // 4000 bytes of noise, so that offset 2000 falls inside the asset's content entry.
    noisy_texture.bytes = noise(4000, 3);
    PackagedAsset noisy_meta = newTexture();
    // This time the meta is the noisy entry, so the flip damages the meta instead.
    noisy_meta.meta = noise(4000, 5);
    PackagedAsset deep_material = newMaterial();
    // A folder two levels deep, so the test can fail the inner folder while the outer one is still
    // made.
    deep_material.path = "materials/deep/new.mat";
    const QString texture = data_ + "textures/new.png";
    // Warning texts are built once here, because several rows share their start.
    const QString cannot = "[Package Import] cannot import the asset  \"/data/textures/new.png\" ";
    const QString asset_not_written
        = cannot + ", because the file cannot be written to the target path  \"" + texture + "\" .";
    const QString meta_not_written = "[Package Import] cannot import the meta of the asset  "
                                     "\"/data/textures/new.png.meta\" , because the file cannot be written to the "
                                     "target path  \""
        + texture + ".meta\" .";
    // One way of harming a single asset: the package to write, the harm, which asset should be
    // skipped and with which warning, and the folders expected in dir_paths.
    struct Row
    {
        const char *what;
        std::vector<PackagedAsset> assets;
        std::function<void()> harm;
        // The asset skipped, by its place in `assets`, and the warning that names it.
        int skipped;
        QString warning;
        // Folders made for the skipped asset stay and are reported.
        Korvane::Vector<QString> dirs;
    };
    // Change numbers count disk changes in order: 1 and 2 are the texture's file and meta, 3 is
    // materials/, and 4 is materials/deep/ once the material goes deeper.
    const std::vector<Row> rows = {
        {"damaged asset entry", {noisy_texture, newMaterial()}, [this] { flipByte(2000); }, 0,
         cannot + " due to an internal error - asset data is not available.", {data_ + "materials/"}},
        {"damaged meta entry", {noisy_meta, newMaterial()}, [this] { flipByte(2000); }, 0,
         cannot + " due to an internal error - meta data is not available.", {data_ + "materials/"}},
        {"asset file not written", {newTexture(), newMaterial()}, [] { pkg::testing::failImportChangeAt(1); }, 0,
         asset_not_written, {data_ + "materials/"}},
        {"meta not written", {newTexture(), newMaterial()}, [] { pkg::testing::failImportChangeAt(2); }, 0,
         meta_not_written, {data_ + "materials/"}},
        {"a file where the asset's folder goes", {newTexture(), newMaterial()},
         [this] { testsupport::writeBytes(data_ + "materials", "in the way"); }, 1,
         "[Package Import] cannot create the directory  \"" + data_
             + "materials/\" , the name is already used by a file.",
         {}},
        {"a folder that cannot be made", {newTexture(), deep_material}, [] { pkg::testing::failImportChangeAt(4); }, 1,
         "[Package Import] cannot create the directory  \"" + data_ + "materials/deep/\" .", {data_ + "materials/"}},
    };
    // Taken once, before any row runs; each row must bring the project back to this state.
    const TreeDigest project = projectDigest();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The package is written again for every row, because flipByte changes it in place.
        writePackage(row.assets, {{"docs/guide.txt", "guide"}});
        // The harm comes after the package is written, since flipByte needs the package to exist.
        row.harm();
        QtWarnings warnings;
        ProgressRecorder progress;
        PackageImporter::Result result;

        EXPECT_TRUE(importAll(progress, result));
        // Resets the injected failure so it cannot affect the next row or test.
        pkg::testing::failImportChangeAt(0);

        EXPECT_TRUE(warnings.contains(row.warning));
        // With two assets, 1 - skipped is the index of the asset that should arrive.
        const PackagedAsset &kept = row.assets[size_t(1 - row.skipped)];
        EXPECT_EQ(testsupport::readBytes(data_ + kept.path), kept.bytes);
        EXPECT_EQ(testsupport::readBytes(data_ + kept.path + ".meta"), kept.meta);
        const QString skipped = data_ + row.assets[size_t(row.skipped)].path;
        EXPECT_FALSE(QFileInfo(skipped).isFile());
        EXPECT_FALSE(QFileInfo(skipped + ".meta").isFile());
        EXPECT_EQ(testsupport::readBytes(project_ + "docs/guide.txt"), "guide");
        EXPECT_EQ(result.asset_paths, Korvane::Vector<QString>{data_ + kept.path});
        // Folders made before the skipped asset failed stay on disk and are still reported.
        EXPECT_EQ(result.dir_paths, row.dirs);
        // Removes whatever this row left, so the next row starts from SetUp's project.
        removeImported();
        EXPECT_EQ(projectDigest(), project);
    }
}

TEST_F(PackageImporterTest, Load_EntryClaimingAHugeSize_RefusedBeforeAnyImport)
{
    // The archive is built by hand so that an entry can claim any size it likes.
    testsupport::ArchiveForge forge(pkg::PACKAGE_MAGIC_05);
    // The entry holds five bytes but claims 2^40 (1,099,511,627,776) bytes.
    forge.add("_/huge.txt", "small").size = uint64_t(1) << 40;
    // A meta entry declaring one file and no assets.
    forge.add("meta", R"({"assets": [], "files": 1, "version": "2.19.0.3", "package_version": 1})");
    ASSERT_TRUE(forge.writeTo(packagePath().toStdString()));

    pkg::Package package;
    // Loading has to fail, so importAll would return false before making an importer.
    EXPECT_FALSE(package.load(packagePath()));
}

TEST_F(PackageImporterTest, Import_CancelledAtEachStep_ProjectAsBefore)
{
    // Both modes are run, because migration adds its own cancellable steps.
    for (const bool migrating : {false, true}) {
        pkg::testing::setImportMigrationEnabled(migrating);
        writeFullPackage();
        // Taken after the package is written, so the package itself is part of the comparison.
        const TreeDigest before = digest();
        // Without migration: two asset steps and three file steps; migrating: four asset steps.
        const int steps = migrating ? 7 : 5;
        // The recorder cancels at its stop_at-th progress call, so every step, from the first to
        // the last, gets a cancel.
        for (int stop_at = 1; stop_at <= steps; ++stop_at) {
            ProgressRecorder progress(stop_at);
            PackageImporter::Result result;

            // A cancelled import reports failure, and the stream names the mode and the step.
            EXPECT_FALSE(importAll(progress, result)) << migrating << " " << stop_at;

            // Nothing may stay behind, including the assets already written and the notes.txt that
            // had been replaced.
            EXPECT_EQ(digest(), before) << migrating << " " << stop_at;
            EXPECT_TRUE(result.asset_paths.empty());
        }
    }
}

// Each change of the disk that the assets need fails once in turn: the asset it belongs to is
// skipped and the other one arrives whole.
TEST_F(PackageImporterTest, Import_EachAssetChangeFailing_SkipsOnlyItsAsset)
{
    // Taken before both modes, so each pass must return the project to SetUp's state.
    const TreeDigest project = projectDigest();
    for (const bool migrating : {false, true}) {
        pkg::testing::setImportMigrationEnabled(migrating);
        writePackage({newTexture(), newMaterial()}, {});
        int failing = 1;
        // Raises the failing change until an import finds no change left to fail, that is, until
        // both assets arrive.
        for (;; ++failing) {
            SCOPED_TRACE(::testing::Message() << migrating << " " << failing);
            pkg::testing::failImportChangeAt(failing);
            ProgressRecorder progress;
            PackageImporter::Result result;
            // Failing one asset's change never fails the whole import.
            EXPECT_TRUE(importAll(progress, result));
            pkg::testing::failImportChangeAt(0);

            const bool texture = QFile::exists(data_ + "textures/new.png");
            const bool material = QFile::exists(data_ + "materials/new.mat");
            if (texture) {
                EXPECT_EQ(testsupport::readBytes(data_ + "textures/new.png"), "new texture");
            }
            if (material) {
                EXPECT_EQ(testsupport::readBytes(data_ + "materials/new.mat"), "<material/>");
            }
            removeImported();
            EXPECT_EQ(projectDigest(), project);
            // Both assets arrived, so the injected number was beyond the last change.
            if (texture && material)
                break;
            // Otherwise exactly one asset arrived and exactly one path was reported.
            EXPECT_NE(texture, material);
            EXPECT_EQ(result.asset_paths.size(), 1u);
        }
        // The material's folder, and each asset's file and meta, failed once; migrating, their
        // copies in the working folder too.
        EXPECT_GE(failing, migrating ? 13 : 6);
    }
}

// Each change of the disk that the plain files need fails once in turn: the import fails and
// the project is as it was, the asset written before them and the replaced file included.
TEST_F(PackageImporterTest, Import_EachPlainFileChangeFailing_ProjectAsBefore)
{
    // One asset written before the plain files, so undoing a failed import must also take that
    // asset away.
    writePackage({newTexture()}, {{"docs/guide.txt", "guide"}, {"notes.txt", "packaged notes"}, {"empty.txt", ""}});
    const TreeDigest before = digest();
    // The asset's file and meta are the first two changes.
    int failing = 3;
    // Raises the failing change until the import succeeds, that is, until no plain-file change is
    // left to fail.
    for (;; ++failing) {
        pkg::testing::failImportChangeAt(failing);
        const bool imported = importAll();
        pkg::testing::failImportChangeAt(0);
        if (imported)
            break;
        // Every failed import leaves the package and the project exactly as they were.
        EXPECT_EQ(digest(), before) << failing;
    }
    // The folder, the file set aside with its folder, and each file written failed once.
    EXPECT_GE(failing, 9);
}

// The import fails as a whole only when it is cancelled, when the migration cannot start or
// when a plain file cannot be written; then assets and plain files alike are as they were.
TEST_F(PackageImporterTest, Import_WholeImportFailures_EverythingRestored)
{
    // One way to make the whole import fail: the harm before it, the undo after it, when to
    // cancel, and the warning expected, if any.
    struct Row
    {
        const char *what;
        std::function<void()> harm;
        std::function<void()> undo;
        // The progress call (from 1) that reports the cancel; 0 for none.
        int cancel_at;
        QString warning;
    };
    // Each row's undo clears its own harm, so the rows can share one package and run in turn.
    const std::vector<Row> rows = {
        {"cancelled at the last plain file", [] {}, [] {}, 5, QString()},
        {"migration cannot start",
         [this] {
             pkg::testing::setImportMigrationEnabled(true);
             // A file stands where the migration folder would be made, so the migration cannot
             // start.
             testsupport::writeBytes(data_ + ".editor2/migration", "a file where the migration folder goes");
         },
         [this] {
             pkg::testing::setImportMigrationEnabled(false);
             ASSERT_TRUE(QDir(data_ + ".editor2").removeRecursively());
         },
         0, QString()},
        // A link on the way would have the migration fill, then empty, another folder.
        {"migration folder reached through a link",
         [this] {
             pkg::testing::setImportMigrationEnabled(true);
             // The project's own file must still be there after the import fails.
             testsupport::writeBytes(project_ + "levels/migration/import/kept.txt", "the project's own");
             // .editor2 becomes a link to levels, so a migration folder under it would really live
             // in levels/migration.
             ASSERT_TRUE(QFile::link(project_ + "levels", data_ + ".editor2"));
         },
         [this] {
             pkg::testing::setImportMigrationEnabled(false);
             ASSERT_TRUE(QFile::remove(data_ + ".editor2"));
             ASSERT_TRUE(QDir(project_ + "levels").removeRecursively());
         },
         0, QString()},
        {"a file where a plain file's folder goes",
         [this] { testsupport::writeBytes(project_ + "docs", "in the way"); },
         [this] { ASSERT_TRUE(QFile::remove(project_ + "docs")); }, 0,
         "[Package Import] cannot create the directory  \"" + project_
             + "docs/\" , the name is already used by a file."},
        // The assets take the first five changes, the plain file's folder the sixth.
        {"a plain file's folder cannot be made", [] { pkg::testing::failImportChangeAt(6); }, [] {}, 0,
         "[Package Import] cannot create the directory  \"" + project_ + "docs/\" ."},
    };
    // Written once for every row; none of the rows changes the package.
    writeFullPackage();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The harm is applied before the snapshot, so the harm's own entries count as part of
        // "before".
        row.harm();
        const TreeDigest before = digest();
        QtWarnings warnings;
        // A cancel_at of 0 means the recorder never cancels.
        ProgressRecorder progress(row.cancel_at);
        PackageImporter::Result result;

        // Each row has to fail the whole import, and no asset path may be reported.
        EXPECT_FALSE(importAll(progress, result));
        pkg::testing::failImportChangeAt(0);

        EXPECT_EQ(digest(), before);
        EXPECT_TRUE(result.asset_paths.empty());
        if (!row.warning.isEmpty()) {
            EXPECT_TRUE(warnings.contains(row.warning));
        }
        // The next row relies on this undo to start from the same project.
        row.undo();
    }
}

TEST_F(PackageImporterTest, Import_Migrating_TwoPassesOfProgressAndMigratedMetas)
{
    // TearDown switches migration off again after this test.
    pkg::testing::setImportMigrationEnabled(true);
    writePackage({newTexture(), newMaterial()}, {{"docs/guide.txt", "guide"}});
    ProgressRecorder progress;
    PackageImporter::Result result;

    ASSERT_TRUE(importAll(progress, result));

    // Migrating, the assets take four steps counted from 1, one of them reported twice, and then
    // the one plain file is a single pass of one.
    EXPECT_EQ(progress.values, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 2}, {4, 3}, {1, 0}}));
    // Written for 2.17.0.0, the texture's meta arrives for the running engine.
    Korvane::AssetMeta meta;
    // The meta is read back through the engine's own meta loader, so the check is on its parsed
    // fields.
    ASSERT_TRUE(meta.load((data_ + "textures/new.png.meta").toUtf8().constData()));
    // Migration has brought the meta to the running engine's version.
    EXPECT_EQ(meta.version, "2.19.0.3");
    // The GUID stays the same through migration.
    EXPECT_EQ(meta.guid, NewAsset);
    EXPECT_EQ(testsupport::readBytes(data_ + "textures/new.png"), "new texture");
    // The working folder is removed once the import is done.
    EXPECT_FALSE(QDir(data_ + ".editor2/migration/import").exists());
}

TEST_F(PackageImporterTest, Import_EditorPlugins_CountedAndListedInTheirOwnLetterCase)
{
    // The suffix is taken from core, so the test follows whatever suffix the platform uses.
    const QString suffix = core::getPluginEditorSuffix();
    // A plugin under bin/plugins, another under bin/Plugins, and a file without the suffix.
    writePackage({},
                 {{"bin/plugins/Tool" + suffix, "binary"},
                  {"bin/Plugins/Other" + suffix, "binary"},
                  {"bin/plugins/readme.txt", "text"}});
    ProgressRecorder progress;
    PackageImporter::Result result;

    ASSERT_TRUE(importAll(progress, result));

    // Only the plugin under bin/plugins is counted and listed, with its path in the letter case
    // the package gave it.
    EXPECT_EQ(result.plugins_count, 1);
    EXPECT_EQ(result.plugin_paths, Korvane::Vector<QString>{project_ + "bin/plugins/Tool" + suffix});
    // The file under bin/Plugins is not counted, but it is still imported like any other plain
    // file.
    EXPECT_TRUE(QFile::exists(project_ + "bin/Plugins/Other" + suffix));
}

} // namespace
