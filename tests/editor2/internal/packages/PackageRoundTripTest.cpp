// A package made from the sample project and brought back into copies of it: into an empty copy
// every chosen file arrives byte for byte; into the sample itself the assets it already has are
// refused and a file in the way gives a new name.

#include <packages/Package.h>
#include <packages/PackageExporter.h>
#include <packages/PackageImporter.h>

#include "ProjectFiles.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetStorageState.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/fs/FileUtils.h>

#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Korvane::KGUID;
using pkg::AssetImportStatus;
using testsupport::ProjectFixture;
using testsupport::TreeDigest;

const QString NonAsciiAsset = QString::fromUtf8("data/textures/stra\xc3\x9f"
                                                "e.png");
const KGUID NonAsciiGuid = testsupport::guid("5c00000000000000000000000000000000f0a001");
const KGUID NonAsciiSource = testsupport::guid("5c00000000000000000000000000000000f0b001");

// Project-relative paths of the chosen assets and plain files.
const QStringList ChosenAssets = {"data/textures/wood_alb.png", "data/materials/wood.mat", "data/meshes/tree.mesh",
                                  "data/models/crate.model",    "data/levels/city.world",  NonAsciiAsset};
const QStringList ChosenFiles
    = {"data/readme.txt", "source/Main.cpp", "data/editor2/editor.ypk", "data/notes/empty.txt",
       QString::fromUtf8("data/notes/gr\xc3\xbc\xc3\x9f"
                         "e.txt")};

// What the engine and the asset manager write on their own.
const QStringList Generated = {"editor_log.txt", "cache", "data/.runtimes", "data/.editor2", ".thumbnails"};

// The sample with what it lacks for this test: an asset with a non-ASCII name, an empty plain
// file and a plain file with a non-ASCII name.
void addExtraFiles(const QString &project)
{
    testsupport::writeBytes(project + NonAsciiAsset, testsupport::readBytes(project + "data/textures/wood_n.png"));
    testsupport::writeBytes(project + NonAsciiAsset + ".meta", testsupport::assetMeta(NonAsciiGuid, NonAsciiSource));
    testsupport::writeBytes(project + "data/notes/empty.txt", "");
    testsupport::writeBytes(project + ChosenFiles.last(),
                            "Gr\xc3\xbc\xc3\x9f"
                            "e");
}

class PackageRoundTripTest : public ::testing::Test
{
protected:
    // Exports the chosen content of a sample copy once for every test, and keeps the digest of
    // what was chosen.
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        chosen_ = new TreeDigest;
        ProjectFixture::Options options;
        options.prepare = addExtraFiles;
        ProjectFixture fixture("Showcase", options);
        ASSERT_TRUE(fixture.isValid());
        as::AssetManager *manager = fixture.assetManager();

        Korvane::Vector<KGUID> assets;
        for (const QString &path : ChosenAssets) {
            assets.append(manager->asset(fixture.projectPath() + path).getGUID());
            ASSERT_TRUE(assets.last().isValid()) << qPrintable(path);
        }
        Korvane::Vector<Korvane::String> files;
        for (const QString &path : ChosenFiles)
            files.append(Korvane::String((fixture.projectPath() + path).toUtf8().constData()));
        deps::DependenciesWalker walker(*manager, {}, deps::DependenciesWalker::Mode::Files);
        pkg::PackageExporter exporter(assets, files, walker.runAllAssets(), fixture.projectPath(), 1);
        testsupport::ProgressRecorder progress;
        ASSERT_TRUE(exporter.exportPackage(packagePath(), &progress));

        const TreeDigest all = testsupport::treeDigest(fixture.projectPath());
        for (const QString &path : ChosenAssets + ChosenFiles) {
            const QStringList entries
                = ChosenAssets.contains(path) ? QStringList{path, path + ".meta"} : QStringList{path};
            for (const QString &entry : entries)
                (*chosen_)[entry] = all.at(entry);
            for (QString dir = QFileInfo(path).path(); dir != "data" && dir != "."; dir = QFileInfo(dir).path())
                (*chosen_)[dir] = "/";
        }
    }

    static void TearDownTestSuite()
    {
        delete chosen_;
        delete folder_;
    }

    static QString packagePath() { return folder_->path() + "/showcase.zpackage"; }

    // Imports everything the package holds into the fixture's project.
    static bool importAll(const ProjectFixture &fixture, pkg::PackageImporter::Result &result)
    {
        pkg::Package package;
        EXPECT_TRUE(package.load(packagePath()));
        Korvane::Vector<int> assets;
        for (int i = 0; i < package.getNumAssets(); ++i)
            assets.append(i);
        Korvane::Vector<int> files;
        for (int i = 0; i < package.getNumFiles(); ++i)
            files.append(i);
        pkg::PackageImporter importer(
            std::make_unique<as::AssetStorageState>(fixture.assetManager()->getAssetStorageState()),
            fixture.projectPath());
        testsupport::ProgressRecorder progress;
        return importer.import(&package, assets, files, &progress, &result);
    }

    static TreeDigest digest(const ProjectFixture &fixture)
    {
        return testsupport::treeDigest(fixture.projectPath(), Generated);
    }

    static QTemporaryDir *folder_;
    static TreeDigest *chosen_;
};

QTemporaryDir *PackageRoundTripTest::folder_ = nullptr;
TreeDigest *PackageRoundTripTest::chosen_ = nullptr;

TEST_F(PackageRoundTripTest, Import_IntoAnEmptyCopy_EveryChosenFileArrivesByteForByte)
{
    ProjectFixture::Options options;
    options.prepare = [](const QString &project) {
        for (const QString &name : QDir(project).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (name != "Showcase.project" && name != "data") {
                ASSERT_TRUE(QFileInfo(project + name).isDir() ? QDir(project + name).removeRecursively()
                                                              : QFile::remove(project + name));
            }
        }
        ASSERT_TRUE(QDir(project + "data").removeRecursively() && QDir().mkpath(project + "data"));
    };
    ProjectFixture fixture("Showcase", options);
    ASSERT_TRUE(fixture.isValid());
    const TreeDigest before = digest(fixture);
    pkg::PackageImporter::Result result;

    ASSERT_TRUE(importAll(fixture, result));

    TreeDigest arrived;
    for (const auto &[path, hash] : digest(fixture))
        if (!before.count(path))
            arrived[path] = hash;
    EXPECT_EQ(arrived, *chosen_);
    EXPECT_EQ(int(result.asset_paths.size()), ChosenAssets.size());
    // The asset manager takes the new assets in as the import flow hands them over, and makes
    // their runtimes.
    QSignalSpy runtimes_made(fixture.importSystem(), &as::ImportSystemInterface::end);
    fixture.assetManager()->addNew(QStringList(result.asset_paths.begin(), result.asset_paths.end()));
    for (const QString &path : ChosenAssets)
        EXPECT_FALSE(fixture.assetManager()->asset(fixture.projectPath() + path).isNull()) << qPrintable(path);
    ASSERT_TRUE(!runtimes_made.isEmpty() || runtimes_made.wait(60000));
    const as::Asset wood = fixture.assetManager()->asset(fixture.projectPath() + "data/textures/wood_alb.png");
    ASSERT_FALSE(wood.findPRuntime().isNull());
    EXPECT_TRUE(fs::isFileExist(fs::realPath(wood.findPRuntime().getGUID())));
}

TEST_F(PackageRoundTripTest, Import_IntoTheSample_KnownAssetsRefusedAndAFileInTheWayRenamed)
{
    ProjectFixture::Options options;
    options.prepare = [](const QString &project) {
        addExtraFiles(project);
        // Without its meta the mesh is a plain file: the packaged asset finds its name taken.
        ASSERT_TRUE(QFile::remove(project + "data/meshes/tree.mesh.meta"));
    };
    ProjectFixture fixture("Showcase", options);
    ASSERT_TRUE(fixture.isValid());
    pkg::Package package;
    ASSERT_TRUE(package.load(packagePath()));
    const as::AssetStorageState state = fixture.assetManager()->getAssetStorageState();
    for (int i = 0; i < package.getNumAssets(); ++i) {
        const AssetImportStatus status = pkg::getAssetImportStatus(package, i, state);
        if (package.getAssetPath(i) == "/data/meshes/tree.mesh") {
            EXPECT_EQ(status.kind, AssetImportStatus::Kind::Renamed);
            EXPECT_EQ(status.target_path, fixture.dataPath() + "meshes/tree_1.mesh");
        } else {
            EXPECT_EQ(status.kind, AssetImportStatus::Kind::AssetGuidExists) << qPrintable(package.getAssetPath(i));
            EXPECT_EQ(status.conflict_guid, package.getAssetGUID(i));
        }
    }
    TreeDigest expected = digest(fixture);
    pkg::PackageImporter::Result result;

    ASSERT_TRUE(importAll(fixture, result));

    // The plain files came back as they were; the mesh arrived beside its namesake.
    expected["data/meshes/tree_1.mesh"] = chosen_->at("data/meshes/tree.mesh");
    expected["data/meshes/tree_1.mesh.meta"] = chosen_->at("data/meshes/tree.mesh.meta");
    EXPECT_EQ(digest(fixture), expected);
    EXPECT_EQ(result.asset_paths, Korvane::Vector<QString>{fixture.dataPath() + "meshes/tree_1.mesh"});
}

} // namespace
