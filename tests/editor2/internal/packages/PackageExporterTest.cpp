#include <packages/PackageExporter.h>

#include "ProjectFiles.h"

#include <packages/Package.h>

#include <packages/archive/PackageImpl.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/FailingWrites.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/FileSizeLimit.h>
#include <testsupport/OrdinaryUser.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

using Korvane::KGUID;
using testsupport::guid;
using testsupport::noise;
using testsupport::ProgressRecorder;
using testsupport::QtWarnings;

const KGUID WoodAsset = guid("5c0000000000000000000000000000000000a001");
const KGUID WoodSource = guid("5c0000000000000000000000000000000000b001");
const KGUID WoodPrimary = guid("5c0000000000000000000000000000000000c001");
const KGUID MatAsset = guid("5c0000000000000000000000000000000000a002");
const KGUID MatSource = guid("5c0000000000000000000000000000000000b002");
const KGUID MetalessAsset = guid("5c0000000000000000000000000000000000a003");
const KGUID LostGuid = guid("5c0000000000000000000000000000000000e001");

// Answers each step as a ProgressRecorder does, after running `check` on it.
class CheckingProgress : public ProgressRecorder
{
public:
    CheckingProgress(std::function<void()> check, int stop_at = 0)
        : ProgressRecorder(stop_at)
        , check_(std::move(check))
    {
    }

    bool setValue(int max_value, int value) override
    {
        check_();
        return ProgressRecorder::setValue(max_value, value);
    }

private:
    std::function<void()> check_;
};

QString bytesText(const pkg::Bytes &bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes.begin()), int(bytes.size()));
}

// A relative path of exactly `bytes` UTF-8 bytes ending in `ending`: folders whose names are
// 100 two-byte letters, then a file name of what is left (each name within 255 bytes).
QString pathOfBytes(int bytes, const QString &ending)
{
    QString path;
    int length = 0;
    for (char16_t letter = 0xe0; bytes - length > 220; ++letter) {
        path += QString(100, QChar(letter)) + '/';
        length += 201;
    }
    return path + QString(bytes - length - ending.size(), 'f') + ending;
}

// A project with a texture (source and primary runtime), a material that uses it, a mesh
// without meta and three plain files (one empty, one with a non-ASCII name), the file system
// running on its data folder, and the dependency records a walk would give.
class PackageExporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        project_ = folder_.path() + "/project/";
        data_ = project_ + "data/";
        testsupport::writeBytes(data_ + "textures/wood.png", "wood texture bytes");
        testsupport::writeBytes(data_ + "textures/wood.png.meta",
                                testsupport::assetMeta(WoodAsset, WoodSource, 6, {{WoodPrimary, "texture"}}));
        testsupport::writeBytes(data_ + "materials/wood.mat", "<material albedo=\"guid://5c00...b001\"/>");
        testsupport::writeBytes(data_ + "materials/wood.mat.meta", testsupport::assetMeta(MatAsset, MatSource, 4));
        testsupport::writeBytes(data_ + "meshes/box.mesh", "box");
        testsupport::writeBytes(project_ + "readme.txt", "read me");
        testsupport::writeBytes(project_ + "empty.txt", "");
        testsupport::writeBytes(project_ + QString::fromUtf8("docs/h\xc3\xbc\x74te.txt"), "non-ASCII");
        ASSERT_TRUE(Korvane::FileSystem::init(data_.toUtf8().constData()));
    }

    void TearDown() override { Korvane::FileSystem::shutdown(); }

    static Korvane::Vector<deps::FileDependencies> records()
    {
        Korvane::Vector<deps::FileDependencies> result;
        deps::FileDependencies wood(WoodAsset, WoodSource, WoodSource, deps::FileDependencies::File);
        wood.addDescendant(WoodPrimary);
        wood.addUsed(LostGuid);
        result.append(wood);
        // A runtime's record carries its asset's GUID too; only the file's record is exported.
        deps::FileDependencies primary(WoodAsset, WoodPrimary, WoodPrimary, deps::FileDependencies::PrimaryRuntime);
        primary.setParent(WoodSource);
        result.append(primary);
        deps::FileDependencies material(MatAsset, MatSource, MatSource, deps::FileDependencies::File);
        material.addUsed(WoodSource);
        material.setParent(WoodSource);
        result.append(material);
        const KGUID box = KGUID::fromVirtualPath("meshes/box.mesh");
        result.append(deps::FileDependencies(MetalessAsset, box, box, deps::FileDependencies::File));
        result.append(deps::FileDependencies(KGUID(), box, box, deps::FileDependencies::File));
        return result;
    }

    Korvane::Vector<Korvane::String> files(const QStringList &relative) const
    {
        Korvane::Vector<Korvane::String> result;
        for (const QString &path : relative)
            result.append(Korvane::String((project_ + path).toUtf8().constData()));
        return result;
    }

    std::unique_ptr<pkg::PackageExporter> exporter(Korvane::Vector<KGUID> assets, const QStringList &plain_files,
                                                   int error_mode = 0) const
    {
        return std::make_unique<pkg::PackageExporter>(std::move(assets), files(plain_files), records(), project_,
                                                      error_mode);
    }

    QString packagePath() const { return folder_.path() + "/out.zpackage"; }

    // The temporaries beside the package: those an export writes into, or a killed one left.
    QStringList temporaries() const
    {
        return QDir(folder_.path()).entryList({".out.zpackage.*.partial"}, QDir::Files | QDir::Hidden);
    }

    // A file the user holds where the package goes (one they chose to replace): 300,000 bytes.
    QByteArray writeOlderFile() const
    {
        const QByteArray older = noise(300000, 11);
        testsupport::writeBytes(packagePath(), older);
        return older;
    }

    QTemporaryDir folder_;
    QString project_;
    QString data_;
};

TEST_F(PackageExporterTest, ExportPackage_AssetsAndFiles_LoadsWithRecordsBytesAndOneStepPerItem)
{
    QtWarnings warnings;
    ProgressRecorder progress;
    const QString unicode = QString::fromUtf8("docs/h\xc3\xbc\x74te.txt");

    ASSERT_TRUE(exporter({WoodAsset, MetalessAsset, MatAsset}, {"readme.txt", "empty.txt", unicode})
                    ->exportPackage(packagePath(), &progress));

    // Three assets, three files and the two ends: every item counts, the meta-less one too.
    EXPECT_EQ(progress.values,
              (std::vector<std::pair<int, int>>{{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 8}}));
    EXPECT_TRUE(warnings.contains("[Package Export] Pay attention, this file is empty - (" + project_ + "empty.txt)."));
    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    ASSERT_EQ(package.getNumAssets(), 2);
    EXPECT_EQ(package.getAssetPath(0), "/data/textures/wood.png");
    EXPECT_EQ(package.getAssetGUID(0), WoodAsset);
    EXPECT_EQ(package.getSourceRuntimeGUID(0), WoodSource);
    EXPECT_EQ(package.getDescendants(0), Korvane::Vector<KGUID>{WoodPrimary});
    EXPECT_EQ(package.getUsedGUIDs(0), Korvane::Vector<KGUID>{LostGuid});
    EXPECT_EQ(package.getAssetPath(1), "/data/materials/wood.mat");
    EXPECT_EQ(package.getParentGUID(1), WoodSource);
    pkg::Bytes bytes;
    ASSERT_TRUE(package.readAsset(0, bytes));
    EXPECT_EQ(bytesText(bytes), "wood texture bytes");
    ASSERT_TRUE(package.readMeta(1, bytes));
    EXPECT_EQ(bytesText(bytes), QString::fromUtf8(testsupport::assetMeta(MatAsset, MatSource, 4)));
    ASSERT_EQ(package.getNumFiles(), 3);
    EXPECT_STREQ(package.getFilePath(0), "readme.txt");
    EXPECT_STREQ(package.getFilePath(1), "empty.txt");
    EXPECT_EQ(package.getFileSize(1), 0u);
    EXPECT_EQ(QString::fromUtf8(package.getFilePath(2)), unicode);
    ASSERT_TRUE(package.readFile(2, bytes));
    EXPECT_EQ(bytesText(bytes), "non-ASCII");
}

TEST_F(PackageExporterTest, ExportPackage_CancelledAtAnyStep_LeavesNoFile)
{
    // Six calls: the start, two assets, two files and the end, which comes too late to stop.
    for (int stop_at = 1; stop_at <= 5; ++stop_at) {
        ProgressRecorder progress(stop_at);

        EXPECT_FALSE(
            exporter({WoodAsset, MatAsset}, {"readme.txt", "empty.txt"})->exportPackage(packagePath(), &progress))
            << stop_at;

        EXPECT_EQ(int(progress.values.size()), stop_at);
        EXPECT_FALSE(QFile::exists(packagePath())) << stop_at;
    }
}

// The user's package where the export goes: a cancel at any step keeps it byte for byte. Until
// the end, the package is only in a temporary beside it, so a kill at any step (as a crash or a
// power cut) would leave the older file whole too.
TEST_F(PackageExporterTest, ExportPackage_OverAnOlderFile_CancelledOrKilledAtAnyStepKeepsIt)
{
    // Six calls: the start, two assets, two files and the end, which comes too late to stop.
    for (int stop_at = 1; stop_at <= 5; ++stop_at) {
        SCOPED_TRACE(stop_at);
        const QByteArray older = writeOlderFile();
        QtWarnings warnings;
        CheckingProgress progress(
            [&] {
                EXPECT_EQ(testsupport::readBytes(packagePath()), older);
                EXPECT_EQ(temporaries().size(), 1);
            },
            stop_at);
        std::unique_ptr<pkg::PackageExporter> next = exporter({WoodAsset, MatAsset}, {"readme.txt", "empty.txt"});

        EXPECT_FALSE(next->exportPackage(packagePath(), &progress));

        EXPECT_EQ(int(progress.values.size()), stop_at);
        EXPECT_EQ(testsupport::readBytes(packagePath()), older);
        EXPECT_TRUE(temporaries().isEmpty());
        EXPECT_EQ(next->failureReason(), QString()) << "a cancel is no failure";
        EXPECT_FALSE(warnings.contains(packagePath())) << "nothing failed";
    }
}

// A package the user made read-only is not replaced: the export fails, says why and keeps it.
TEST_F(PackageExporterTest, ExportPackage_ReadOnlyOlderFileForAnOrdinaryUser_KeptWithTheReason)
{
    const QByteArray older = writeOlderFile();
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(folder_.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(packagePath()).constData(), 0444), 0);
    std::unique_ptr<pkg::PackageExporter> next = exporter({WoodAsset}, {"readme.txt"});

    EXPECT_TRUE(testsupport::runAsOrdinaryUser([&next, this] {
        ProgressRecorder progress;
        return !next->exportPackage(packagePath(), &progress) && next->failureReason() == qt_error_string(EACCES)
               && progress.values.empty();
    }));

    EXPECT_EQ(testsupport::readBytes(packagePath()), older);
    EXPECT_TRUE(temporaries().isEmpty());
}

// A killed export leaves its temporary beside the package; the next export of that package
// clears it, and only its own: another file's temporaries stay.
TEST_F(PackageExporterTest, ExportPackage_TemporaryOfAKilledExport_ClearedByTheNext)
{
    writeOlderFile();
    const QString killed = folder_.path() + "/.out.zpackage.Xy12Zw.partial";
    const QString another = folder_.path() + "/.other.zpackage.Xy12Zw.partial";
    testsupport::writeBytes(killed, noise(5000, 3));
    testsupport::writeBytes(another, "another file's");
    ProgressRecorder progress;

    ASSERT_TRUE(exporter({WoodAsset}, {"readme.txt"})->exportPackage(packagePath(), &progress));

    EXPECT_TRUE(temporaries().isEmpty());
    EXPECT_TRUE(QFile::exists(another));
    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getNumAssets(), 1);
}

TEST_F(PackageExporterTest, ExportPackage_ItemsThatCannotGo_SkippedOrFailingByErrorMode)
{
    struct Case
    {
        const char *name;
        Korvane::Vector<KGUID> assets;
        QStringList files;
        QString warning;
    };
    const std::vector<Case> cases = {
        {"asset without record",
         {LostGuid, WoodAsset},
         {"readme.txt"},
         "[Package Export] can't export (5c0000000000000000000000000000000000e001) asset."},
        {"missing plain file",
         {WoodAsset},
         {"gone.txt", "readme.txt"},
         "[Package Export] can't read (" + project_ + "gone.txt) file."},
        {"file outside the project",
         {WoodAsset},
         {"../outside.txt", "readme.txt"},
         "its path leaves the project folder or cannot be imported."},
        {"file too long for a package",
         {WoodAsset},
         {pathOfBytes(1022, ".txt"), "readme.txt"},
         "its path is too long for a package."},
    };
    testsupport::writeBytes(folder_.path() + "/outside.txt", "outside");
    testsupport::writeBytes(project_ + pathOfBytes(1022, ".txt"), "long");
    for (const Case &c : cases) {
        for (const int error_mode : {0, pkg::PackageExporter::StrictErrorMode}) {
            QtWarnings warnings;
            ProgressRecorder progress;
            const QByteArray before = testsupport::readBytes(packagePath());

            const bool exported = exporter(c.assets, c.files, error_mode)->exportPackage(packagePath(), &progress);

            EXPECT_TRUE(warnings.contains(c.warning)) << c.name;
            pkg::Package package;
            if (error_mode == pkg::PackageExporter::StrictErrorMode) {
                EXPECT_FALSE(exported) << c.name;
                EXPECT_EQ(testsupport::readBytes(packagePath()), before) << c.name << ": the package of the run before";
                EXPECT_TRUE(temporaries().isEmpty()) << c.name;
                continue;
            }
            // Left out without a step of its own.
            EXPECT_TRUE(exported) << c.name;
            EXPECT_EQ(progress.values.back(), std::make_pair(int(c.assets.size()) + int(c.files.size()) + 2, 4))
                << c.name;
            ASSERT_TRUE(package.load(packagePath())) << c.name;
            EXPECT_EQ(package.getNumAssets(), 1) << c.name;
            EXPECT_EQ(package.getNumFiles(), 1) << c.name;
            EXPECT_STREQ(package.getFilePath(0), "readme.txt") << c.name;
        }
    }
}

TEST_F(PackageExporterTest, ExportPackage_PathsAtTheArchiveNameLimit_StoredOrPassedOverWithTheRestExported)
{
    // An archive entry name holds 1023 bytes: an asset's meta entry "_/data/<path>.meta" is 12
    // bytes longer than the asset's data-relative path, a plain file's "_/<path>" 2 longer.
    struct Asset
    {
        int bytes;
        KGUID asset;
        KGUID source;
        bool stored;
    };
    const std::vector<Asset> assets = {
        {1011, guid("5c0000000000000000000000000000000000a011"), guid("5c0000000000000000000000000000000000b011"), true},
        {1012, guid("5c0000000000000000000000000000000000a012"), guid("5c0000000000000000000000000000000000b012"), false},
        {1016, guid("5c0000000000000000000000000000000000a016"), guid("5c0000000000000000000000000000000000b016"), false},
    };
    Korvane::Vector<KGUID> asset_guids = {WoodAsset};
    Korvane::Vector<deps::FileDependencies> deps = records();
    for (const Asset &asset : assets) {
        const QString path = pathOfBytes(asset.bytes, ".mat");
        ASSERT_EQ(path.toUtf8().size(), asset.bytes);
        testsupport::writeBytes(data_ + path, "<material/>");
        testsupport::writeBytes(data_ + path + ".meta", testsupport::assetMeta(asset.asset, asset.source, 4));
        asset_guids.append(asset.asset);
        deps.append(deps::FileDependencies(asset.asset, asset.source, asset.source, deps::FileDependencies::File));
    }
    asset_guids.append(MatAsset);
    Korvane::FileSystem::rescan();
    const std::vector<std::pair<int, bool>> plain_files = {{1021, true}, {1022, false}, {1024, false}};
    QStringList file_paths = {"readme.txt"};
    for (const auto &[bytes, stored] : plain_files) {
        file_paths.append(pathOfBytes(bytes, ".txt"));
        testsupport::writeBytes(project_ + file_paths.back(), "plain");
    }
    QtWarnings warnings;
    Korvane::testing::LogCapture log;
    ProgressRecorder progress;

    ASSERT_TRUE(pkg::PackageExporter(asset_guids, files(file_paths), deps, project_, 0)
                    .exportPackage(packagePath(), &progress));

    std::vector<QString> expected_warnings;
    const auto tooLong = [](const QString &path) {
        return "[Package Export] can't export (" + path + ") file, its path is too long for a package.";
    };
    QStringList stored_assets = {"/data/textures/wood.png"};
    for (const Asset &asset : assets) {
        const QString path = pathOfBytes(asset.bytes, ".mat");
        if (asset.stored)
            stored_assets.append("/data/" + path);
        else
            expected_warnings.push_back(tooLong(data_ + path));
    }
    stored_assets.append("/data/materials/wood.mat");
    QStringList stored_files = {"readme.txt"};
    for (int i = 0; i < int(plain_files.size()); ++i) {
        if (plain_files[i].second)
            stored_files.append(file_paths[i + 1]);
        else
            expected_warnings.push_back(tooLong(project_ + file_paths[i + 1]));
    }
    EXPECT_EQ(warnings.texts, expected_warnings);
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty()) << "the archive refused nothing";
    // Every asset counts a step, a plain file only when stored.
    EXPECT_EQ(progress.values.back(), std::make_pair(5 + 4 + 2, 1 + 5 + 2 + 1));
    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    QStringList asset_paths;
    for (int i = 0; i < package.getNumAssets(); ++i)
        asset_paths.append(package.getAssetPath(i));
    EXPECT_EQ(asset_paths, stored_assets);
    QStringList file_paths_read;
    for (int i = 0; i < package.getNumFiles(); ++i)
        file_paths_read.append(QString::fromUtf8(package.getFilePath(i)));
    EXPECT_EQ(file_paths_read, stored_files);
}

TEST_F(PackageExporterTest, ExportPackage_TargetIsAnExportedFile_RefusedAndLeftIntact)
{
    ASSERT_TRUE(QFile::link(project_ + "readme.txt", folder_.path() + "/link.zpackage"));
    for (const QString &target : {data_ + "textures/wood.png", data_ + "textures/wood.png.meta",
                                  project_ + "readme.txt", folder_.path() + "/link.zpackage"}) {
        SCOPED_TRACE(qPrintable(target));
        const QByteArray before = testsupport::readBytes(target);
        QtWarnings warnings;
        ProgressRecorder progress;

        EXPECT_FALSE(exporter({WoodAsset}, {"readme.txt"})->exportPackage(target, &progress));

        EXPECT_EQ(testsupport::readBytes(target), before);
        EXPECT_TRUE(progress.values.empty());
        EXPECT_EQ(warnings.texts,
                  std::vector<QString>{"[Package Export] can't write into (" + target
                                       + "), it is one of the exported files."});
    }
}

TEST_F(PackageExporterTest, ExportPackage_SameFileTwice_StoredOnce)
{
    ProgressRecorder progress;

    ASSERT_TRUE(exporter({}, {"readme.txt", "readme.txt"})->exportPackage(packagePath(), &progress));

    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getNumFiles(), 1);
}

TEST_F(PackageExporterTest, ExportPackage_NothingThatLoadsBack_FailsWithoutFile)
{
    QtWarnings warnings;
    ProgressRecorder progress;

    // A package of nothing but its manifest is refused by every load: it is not made.
    EXPECT_FALSE(exporter({}, {})->exportPackage(packagePath(), &progress));

    EXPECT_FALSE(QFile::exists(packagePath()));
    EXPECT_TRUE(warnings.contains("[Package Export] can't finish (" + packagePath() + ") file."));
}

TEST_F(PackageExporterTest, ExportPackage_FolderMissing_CannotOpenAndReportsNoProgress)
{
    QtWarnings warnings;
    ProgressRecorder progress;
    const QString path = folder_.path() + "/missing/out.zpackage";

    EXPECT_FALSE(exporter({WoodAsset}, {})->exportPackage(path, &progress));

    EXPECT_TRUE(progress.values.empty());
    EXPECT_TRUE(warnings.contains("[Package Export] can't open (" + path + ") file for writing: "
                                  + qt_error_string(ENOENT) + "."));
}

// The disk fills up at some byte of the package: whatever the write that meets it (an asset's
// record, a plain file, the manifest, the entry table), the export either gives a package that
// loads whole or fails with the system's reason, leaving the package of the run before byte for
// byte and no temporary.
TEST_F(PackageExporterTest, ExportPackage_DiskFullAtAnyByte_LoadablePackageOrTheOlderFileKept)
{
    const QByteArray bytes = noise(20000, 7);
    testsupport::writeBytes(data_ + "textures/wood.png", bytes);
    testsupport::writeBytes(project_ + "readme.txt", bytes.left(5000));
    ProgressRecorder unlimited;
    ASSERT_TRUE(exporter({WoodAsset, MatAsset}, {"readme.txt"})->exportPackage(packagePath(), &unlimited));
    const qint64 full_size = QFileInfo(packagePath()).size();

    int refused_assets = 0;
    int failures = 0;
    for (qint64 limit = 16; limit <= full_size + 64; limit += 509) {
        SCOPED_TRACE(limit);
        const QByteArray before = testsupport::readBytes(packagePath());
        QtWarnings warnings;
        ProgressRecorder progress;
        std::unique_ptr<pkg::PackageExporter> next = exporter({WoodAsset, MatAsset}, {"readme.txt"});
        bool exported = false;
        {
            testsupport::ScopedFileSizeLimit reduced{rlim_t(limit)};
            exported = next->exportPackage(packagePath(), &progress);
        }

        pkg::Package package;
        if (exported) {
            ASSERT_TRUE(package.load(packagePath()));
            EXPECT_EQ(package.getNumAssets(), 2);
            EXPECT_EQ(package.getNumFiles(), 1);
        } else {
            ++failures;
            EXPECT_EQ(testsupport::readBytes(packagePath()), before);
            EXPECT_EQ(next->failureReason(), qt_error_string(EFBIG));
        }
        EXPECT_TRUE(temporaries().isEmpty());
        refused_assets += warnings.contains("[Package Export] can't write (textures/wood.png) asset.") ? 1 : 0;
    }
    EXPECT_GT(refused_assets, 0);
    EXPECT_GT(failures, refused_assets);
}

// The user's package where the export goes: a failure at any step of the replacement, or of a
// record the archive writes, keeps it byte for byte, says why, and leaves no temporary.
TEST_F(PackageExporterTest, ExportPackage_OverAnOlderFile_FailureAtAnyStepKeepsItAndSaysWhy)
{
    using Korvane::testing::WriteStep;
    struct Case
    {
        const char *name;
        std::optional<WriteStep> step;
        // The archive's record write that fails half-way, counted from 1; 0 for none.
        int record;
        QString warning;
    };
    const QString no_space = qt_error_string(ENOSPC);
    const QString cannot_write = "[Package Export] can't write (" + packagePath() + ") file: " + no_space + ".";
    // Records: the two assets' files and metas, the plain file, the manifest.
    const std::vector<Case> cases = {
        {"the temporary can't be made", WriteStep::Open, 0,
         "[Package Export] can't open (" + packagePath() + ") file for writing: " + no_space + "."},
        {"an asset's record", std::nullopt, 1, cannot_write},
        {"the plain file's record", std::nullopt, 5, cannot_write},
        {"the manifest's record", std::nullopt, 6, cannot_write},
        {"the last flush", WriteStep::Sync, 0, cannot_write},
        {"the rename", WriteStep::Rename, 0, cannot_write},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray older = writeOlderFile();
        QtWarnings warnings;
        Korvane::testing::LogCapture log;
        ProgressRecorder progress;
        std::unique_ptr<pkg::PackageExporter> next = exporter({WoodAsset, MatAsset}, {"readme.txt"});
        bool exported = false;
        {
            std::optional<Korvane::testing::ScopedFailingWrites> failing;
            if (c.step)
                failing.emplace(*c.step);
            pkg::testing::failArchiveWrites(c.record);
            exported = next->exportPackage(packagePath(), &progress);
            pkg::testing::failArchiveWrites(0);
        }

        EXPECT_FALSE(exported);
        EXPECT_EQ(testsupport::readBytes(packagePath()), older);
        EXPECT_TRUE(temporaries().isEmpty());
        EXPECT_EQ(next->failureReason(), no_space);
        EXPECT_TRUE(warnings.contains(c.warning));
        EXPECT_FALSE(log.contains(packagePath().toStdString())) << "no line of the archive names the user's file";
    }
}
// Memory that runs out at any allocation of an export fails it with a line and leaves no file, or
// the export goes on to a package that loads; nothing throws, not even from the package's close.
TEST_F(PackageExporterTest, ExportPackage_OutOfMemoryAtAnyAllocation_LoadablePackageOrNoFile)
{
    Korvane::testing::LogCapture log;
    // Made outside each run: only the export itself runs short.
    std::unique_ptr<pkg::PackageExporter> next = exporter({WoodAsset, MatAsset}, {"readme.txt"});
    bool exported = false;
    int refused = 0;
    const int64_t runs = Korvane::testing::failEachAllocation(
        [&] {
            ProgressRecorder progress;
            exported = next->exportPackage(packagePath(), &progress);
        },
        [&](int64_t succeeding) {
            SCOPED_TRACE(succeeding);
            if (exported) {
                pkg::Package package;
                EXPECT_TRUE(package.load(packagePath()));
            } else {
                ++refused;
                EXPECT_FALSE(QFile::exists(packagePath()));
                EXPECT_TRUE(temporaries().isEmpty());
            }
            QFile::remove(packagePath());
            next = exporter({WoodAsset, MatAsset}, {"readme.txt"});
        });
    EXPECT_GT(runs, 0);
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(log.contains("[Package Export] out of memory, the package is not written\n"));
    EXPECT_TRUE(exported) << "the run without a shortage";
}

} // namespace

