/*
 * Exercises the asset manager on a Showcase project that testsupport::ProjectFixture sets up,
 * indexes and imports. It covers indexing and lookups, import and reimport, synchronous and queued
 * removal, moves and copies, the file-system watcher, broken or copied metas, auto import,
 * renames, and indexing when no thread can start. AssetManagerShowcaseTest builds a new project
 * for each test. The AssetManagerFixtureTest cases build their own through Options hooks: prepare
 * changes files before indexing, and before_assets changes them after the engine has walked the
 * project. SignalLog turns the manager's signals into ordered lines of data-relative paths, so
 * each expectation compares the signal order of a batch, which ends with "end".
 */
#include <editor_core/assets/AssetManager.h>

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/ImportParams.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/testing/ThreadStart.h>
#include <editor_core/timers/ManualTimers.h>

#include <testsupport/OrdinaryUser.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFolderScan.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace {

using as::AssetManager;
using Korvane::KGUID;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The longest wait for queued work or a watcher batch, in the milliseconds that QSignalSpy::wait
// takes.
constexpr int WaitMs = 10000;

KGUID guidOf(const char *text)
{
    return KGUID::fromString(text);
}

// Every signal of the manager as one line, "<signal> <path relative to the data folder>", in
// the order they came.
class SignalLog
{
public:
    // Every connection has context_ as its receiver, so Qt cuts it when the log is destroyed and
    // no lambda runs on a dead this. context_ is declared after lines, so it goes, and the
    // connections with it, before lines does.
    explicit SignalLog(AssetManager *manager, const QString &data)
        : manager_(manager)
        , data_(data)
    {
        // Makes a path relative to the data folder, e.g. data + "textures/wood_alb.png" becomes
        // "textures/wood_alb.png".
        auto rel = [this](const QString &path) { return QDir(data_).relativeFilePath(path); };
        // Signals that carry only a GUID are logged with the path the manager gives for that GUID
        // when the signal comes, so for aboutToBeRemoved the asset must still be indexed.
        auto of = [this, rel](const KGUID &guid) { return rel(manager_->filePath(guid)); };
        QObject::connect(manager, &AssetManager::aboutToBeRemoved, &context_,
                         [this, of](const KGUID &guid) { lines << "aboutToBeRemoved " + of(guid); });
        QObject::connect(manager, &AssetManager::removed, &context_,
                         [this, rel](const as::Asset &, const QString &path) { lines << "removed " + rel(path); });
        QObject::connect(manager, &AssetManager::dirRemoved, &context_,
                         [this, rel](const as::FileInfo &info) { lines << "dirRemoved " + rel(info.filePath()); });
        QObject::connect(manager, &AssetManager::added, &context_,
                         [this, of](const KGUID &guid) { lines << "added " + of(guid); });
        QObject::connect(manager, &AssetManager::dirAdded, &context_,
                         [this, rel](const as::FileInfo &info) { lines << "dirAdded " + rel(info.filePath()); });
        // The second argument is the new path, so a move is logged where the asset went.
        QObject::connect(manager, &AssetManager::moved, &context_,
                         [this, rel](const KGUID &, const QString &path) { lines << "moved " + rel(path); });
        QObject::connect(manager, &AssetManager::dirMoved, &context_,
                         [this, rel](const QString &, const QString &path) { lines << "dirMoved " + rel(path); });
        QObject::connect(manager, &AssetManager::changed, &context_,
                         [this, of](const KGUID &guid) { lines << "changed " + of(guid); });
        QObject::connect(manager, &AssetManager::end, &context_, [this] { lines << QStringLiteral("end"); });
    }

    QStringList lines;

private:
    AssetManager *manager_;
    QString data_;
    QObject context_;
};

// The conversion lets gmock's ElementsAre match the lines against plain string literals.
std::vector<std::string> toStd(const QStringList &lines)
{
    std::vector<std::string> result;
    for (const QString &line : lines)
        result.push_back(line.toStdString());
    return result;
}

// The asset metas of a data folder, dot-folders left out.
QStringList metaFiles(const QString &data)
{
    QStringList metas;
    QDirIterator it(data, {QStringLiteral("*.meta")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A path whose data-relative form starts with a dot, such as ".runtimes/...meta", is
        // skipped, so the metas of runtimes are not counted as assets.
        if (!QDir(data).relativeFilePath(path).startsWith(QLatin1Char('.')))
            metas.append(path);
    }
    return metas;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Returns true only when the file opened and every byte was written. An empty buffer counts as
    // written once the file opens, since 0 equals its size.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that is missing or cannot be read comes back as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The runtime file of a GUID with an extension, as the engine's file system places it.
QString runtimeFile(const KGUID &guid)
{
    // Gives the absolute path where the engine's file system places the file for this GUID.
    return QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(guid).get());
}

// The sample's wood albedo texture asset, and the GUID of its primary runtime, which the tests
// below look up.
const KGUID WoodAlbedo = guidOf("5c0000000000000000000000000000000000a010");
const KGUID WoodAlbedoTexture = guidOf("5c0000000000000000000000000000000000c010");

class AssetManagerShowcaseTest : public testing::Test
{
protected:
    // manager and data are initialized from project. Members initialize in declaration order, so
    // project has to stay declared first.
    testsupport::ProjectFixture project{QStringLiteral("Showcase")};
    AssetManager *manager = project.assetManager();
    QString data = project.dataPath();
};

TEST_F(AssetManagerShowcaseTest, AssetManager_Showcase_IndexesEveryAssetAndItsRuntimes)
{
    ASSERT_TRUE(project.isValid());
    // Every meta outside the dot-folders stands for one asset, so their count must equal the
    // manager's count.
    const QStringList metas = metaFiles(data);
    ASSERT_EQ(metas.size(), 39);
    EXPECT_EQ(manager->getNumAssets(), size_t(metas.size()));
    for (const QString &meta : metas) {
        // Drops the five characters of ".meta", e.g. "textures/wood_alb.png.meta" becomes
        // "textures/wood_alb.png".
        const QString file = meta.left(meta.size() - 5);
        const as::Asset asset = manager->asset(file);
        ASSERT_FALSE(asset.isNull()) << qPrintable(file);
        EXPECT_EQ(manager->filePath(asset.getGUID()), file);
        // An asset is core exactly when its file lies under data + "core/".
        EXPECT_EQ(manager->isCore(asset.getGUID()), file.startsWith(data + "core/"));
        // Rewriting the runtimes left the meta as it was.
        const QString relative = QDir(data).relativeFilePath(meta);
        // Importing at start-up rewrote the runtimes, but each meta must still match, byte for
        // byte, the one in the example project.
        EXPECT_EQ(readFile(meta), readFile(testsupport::examplePath("Showcase/data/" + relative))) << qPrintable(relative);
        // The import wrote every runtime the meta lists, and the engine's index knows it.
        for (const as::Runtime &runtime : asset.getRuntimes()) {
            // A source runtime is the asset's own file, as the import test shows, so it has no
            // separate runtime file to look for.
            if (runtime.isSource())
                continue;
            EXPECT_TRUE(QFileInfo(runtimeFile(runtime.getGUID())).isFile()) << qPrintable(file);
            EXPECT_TRUE(Korvane::FileSystem::getGUID(runtimeFile(runtime.getGUID()).toUtf8().constData()) == runtime.getGUID());
        }
    }

    // In the byte order of their paths.
    const Korvane::Vector<as::Asset> assets = manager->assets();
    ASSERT_EQ(assets.size(), 39u);
    // Each pair of neighbours must be strictly less, which proves the byte order and also rules
    // out two assets with the same path.
    for (size_t i = 1; i < size_t(assets.size()); ++i)
        EXPECT_LT(manager->filePath(assets[i - 1].getGUID()).toUtf8(), manager->filePath(assets[i].getGUID()).toUtf8());
}

TEST_F(AssetManagerShowcaseTest, AssetManager_TextureImport_WritesTheTextureInItsFormatWithMipmaps)
{
    ASSERT_TRUE(project.isValid());
    const as::Asset wood = manager->asset(WoodAlbedo);
    ASSERT_EQ(wood.findPRuntime().getGUID(), WoodAlbedoTexture);
    const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
    ASSERT_TRUE(image->load(runtimeFile(WoodAlbedoTexture).toUtf8().constData()));
    EXPECT_EQ(image->getWidth(), 64);
    EXPECT_EQ(image->getHeight(), 32);
    EXPECT_EQ(image->getFormat(), int(Korvane::Image::FORMAT_RGBA8));
    // A 64×32 texture with a full chain halves down to 1 pixel wide: 64, 32, 16, 8, 4, 2 and 1,
    // which makes 7 mipmaps.
    EXPECT_EQ(image->getNumMipmaps(), 7);
}

TEST_F(AssetManagerShowcaseTest, AssetManager_ModelAndGraphImport_WriteOneRuntimePerPart)
{
    ASSERT_TRUE(project.isValid());
    const as::Asset crate = manager->asset(data + "models/crate.model");
    // The crate model has three runtimes. The primary one holds the mesh and the one at index 2
    // holds the animation.
    ASSERT_EQ(crate.getNumRuntimes(), 3);
    const Korvane::Ptr<Korvane::Xml> mesh = Korvane::Xml::create();
    ASSERT_TRUE(mesh->load(runtimeFile(crate.findPRuntime().getGUID()).toUtf8().constData()));
    EXPECT_STREQ(mesh->getName(), "mesh");
    EXPECT_STREQ(mesh->getChild(0)->getArg("name"), "crate");
    const Korvane::Ptr<Korvane::Xml> animation = Korvane::Xml::create();
    ASSERT_TRUE(animation->load(runtimeFile(crate.getRuntime(2).getGUID()).toUtf8().constData()));
    EXPECT_STREQ(animation->getName(), "animation");
    EXPECT_STREQ(animation->getArg("frames"), "10");

    const as::Asset glass = manager->asset(data + "materials/glass.mgraph");
    const Korvane::Ptr<Korvane::Xml> material = Korvane::Xml::create();
    ASSERT_TRUE(material->load(runtimeFile(glass.findPRuntime().getGUID()).toUtf8().constData()));
    EXPECT_STREQ(material->getName(), "material");
    EXPECT_STREQ(material->getArg("name"), "glass");
    EXPECT_EQ(material->getNumChildren(), 2);
}

TEST_F(AssetManagerShowcaseTest, AssetManager_Lookups_AnswerForAssetsFilesAndFolders)
{
    ASSERT_TRUE(project.isValid());
    EXPECT_EQ(manager->rootPath(), data);
    EXPECT_EQ(manager->assetType(WoodAlbedo), as::TEXTURE);
    EXPECT_EQ(manager->baseName(WoodAlbedo), "wood_alb");
    // Lookups by path also take a path relative to the data folder.
    EXPECT_EQ(manager->asset(QStringLiteral("textures/wood_alb.png")).getGUID(), WoodAlbedo);
    EXPECT_EQ(manager->assetGUIDByRuntimeGUID(WoodAlbedoTexture), WoodAlbedo);
    EXPECT_EQ(manager->runtime(WoodAlbedoTexture).getExt(), "texture");
    EXPECT_TRUE(manager->isWritable(WoodAlbedo));

    // A plain file is a file, not an asset.
    EXPECT_TRUE(manager->asset(data + "readme.txt").isNull());
    const as::FileInfo readme = manager->fileInfo(data + "readme.txt");
    EXPECT_FALSE(readme.isNull());
    EXPECT_EQ(readme.state(), as::FileInfo::Indexed);
    EXPECT_EQ(readme.kind(), as::FileInfo::File);
    EXPECT_EQ(readme.size(), uint64_t(QFileInfo(data + "readme.txt").size()));
    // A newly generated GUID names no file, so its file info is null.
    EXPECT_TRUE(manager->fileInfo(KGUID::generate()).isNull());

    const as::FileInfo textures = manager->dirInfo(QStringLiteral("textures"));
    EXPECT_EQ(textures.filePath(), data + "textures");
    EXPECT_TRUE(textures.isDir());
    EXPECT_FALSE(manager->dirInfo(data).isNull());
    EXPECT_TRUE(manager->dirInfo(data + "nowhere").isNull());
    // Only assets directly in the folder are counted: addons itself gives 0, while its subfolder
    // addons/forest gives 1.
    EXPECT_EQ(manager->assetGUIDsForDirectory(data + "addons").size(), 0u);
    EXPECT_EQ(manager->assetGUIDsForDirectory(data + "addons/forest").size(), 1u);
    // Lists the subfolders at every depth, without the folder it was given, parents before their
    // children.
    EXPECT_THAT(manager->getDirPathsRecursive(data + "core"),
                ElementsAre(data + "core/materials", data + "core/materials/impostors", data + "core/textures"));
    // Dot-folders are no folders of the project.
    for (const as::FileInfo &dir : manager->dirs())
        EXPECT_FALSE(dir.filePath().contains("/.")) << qPrintable(dir.filePath());

    uint64_t files = 0;
    manager->enumFiles([&files](const as::FileInfo &) { ++files; });
    // Every indexed file is counted here, plain files included, so the count is larger than the 39
    // assets.
    EXPECT_EQ(files, 47u);

    const as::AssetStorageState state = manager->getAssetStorageState();
    EXPECT_TRUE(state.hasAsset(WoodAlbedo));
    EXPECT_TRUE(state.hasRuntime(WoodAlbedoTexture));
    EXPECT_TRUE(state.hasFile(WoodAlbedoTexture));
    // A plain file has no asset GUID of its own, so it is found by the GUID made from its
    // data-relative path.
    EXPECT_TRUE(state.hasFile(KGUID::fromVirtualPath("readme.txt")));
    // A runtime GUID is known as a runtime and a file, never as an asset.
    EXPECT_FALSE(state.hasAsset(WoodAlbedoTexture));
}

} // namespace

namespace {

TEST_F(AssetManagerShowcaseTest, AssetManager_RemoveSync_DeletesAssetMetaAndRuntimesAndTells)
{
    ASSERT_TRUE(project.isValid());
    const QString file = data + "textures/wood_alb.png";
    const QString texture = runtimeFile(WoodAlbedoTexture);
    ASSERT_TRUE(QFileInfo(texture).isFile());
    SignalLog log(manager, data);
    as::Asset removed_asset;
    // The slot takes only the signal's first argument, which Qt allows. It keeps the asset that
    // was passed out, so the test can check its GUID after the removal.
    QObject::connect(manager, &AssetManager::removed, manager, [&](const as::Asset &asset) { removed_asset = asset; });

    ASSERT_TRUE(manager->removeSync(WoodAlbedo));

    EXPECT_THAT(toStd(log.lines), ElementsAre("aboutToBeRemoved textures/wood_alb.png", "removed textures/wood_alb.png", "end"));
    EXPECT_EQ(removed_asset.getGUID(), WoodAlbedo);
    // The asset file, its meta, the runtime and the runtime's meta must all be deleted.
    for (const QString &gone : {file, file + ".meta", texture, texture + ".meta"})
        EXPECT_FALSE(QFileInfo::exists(gone)) << qPrintable(gone);
    EXPECT_FALSE(manager->hasAsset(WoodAlbedo));
    EXPECT_FALSE(manager->hasRuntime(WoodAlbedoTexture));
    // The engine's index must forget both the source path and the runtime GUID as well.
    EXPECT_FALSE(Korvane::FileSystem::getGUID("textures/wood_alb.png").isValid());
    EXPECT_FALSE(Korvane::FileSystem::isFileExist(WoodAlbedoTexture));
}

// A project may ship its runtimes folder as a link to another project's: removing an asset
// takes none of the runtimes there, and the asset stays with them.
TEST_F(AssetManagerShowcaseTest, AssetManager_RemoveSync_RuntimesFolderLinkedOut_TheirRuntimesStay)
{
    ASSERT_TRUE(project.isValid());
    QTemporaryDir other;
    const QString runtimes = data + ".runtimes";
    // Moves the runtimes folder into a temporary folder, then links it back under its old name.
    ASSERT_TRUE(QDir().rename(runtimes, other.filePath(".runtimes")));
    ASSERT_TRUE(QFile::link(other.filePath(".runtimes"), runtimes));
    const QString texture = runtimeFile(WoodAlbedoTexture);
    ASSERT_TRUE(QFileInfo(texture).isFile());

    Korvane::testing::LogCapture log;
    // The removal fails as a whole: the log names the runtime and the linked folder, and the asset
    // file, the runtime and its meta are all kept.
    EXPECT_FALSE(manager->removeSync(WoodAlbedo));
    EXPECT_TRUE(log.contains("Asset manager: cannot remove " + texture.toStdString() + ": its folder " +
                             runtimes.toStdString() + " links out of the project\n"));
    for (const QString &kept : {texture, texture + ".meta", data + "textures/wood_alb.png"})
        EXPECT_TRUE(QFileInfo(kept).isFile()) << qPrintable(kept);
}

TEST_F(AssetManagerShowcaseTest, AssetManager_Remove_GoesThroughTheImportSystem)
{
    ASSERT_TRUE(project.isValid());
    SignalLog log(manager, data);
    QSignalSpy end(manager, &AssetManager::end);
    // remove() only queues the work through the import system. It returns at once, while the asset
    // is still indexed.
    ASSERT_TRUE(manager->remove(WoodAlbedo));
    // Nothing is gone before the pipeline has run.
    EXPECT_TRUE(manager->hasAsset(WoodAlbedo));
    // The files are checked only after "end" has come, because the deletion happens on the queued
    // pipeline.
    ASSERT_TRUE(end.wait(WaitMs));
    EXPECT_THAT(toStd(log.lines), ElementsAre("aboutToBeRemoved textures/wood_alb.png", "removed textures/wood_alb.png", "end"));
    EXPECT_FALSE(QFileInfo::exists(data + "textures/wood_alb.png.meta"));
    EXPECT_FALSE(QFileInfo::exists(runtimeFile(WoodAlbedoTexture)));
}

TEST_F(AssetManagerShowcaseTest, AssetManager_SyncOperations_EmitInBatchOrder)
{
    ASSERT_TRUE(project.isValid());
    SignalLog log(manager, data);
    const KGUID rock = manager->asset(data + "textures/rock_alb.png").getGUID();

    ASSERT_TRUE(manager->move(WoodAlbedo, data + "textures/wood/albedo.png"));
    // Moving into a folder that does not exist yet creates it first, so dirAdded comes before
    // moved within the batch.
    EXPECT_THAT(toStd(log.lines), ElementsAre("dirAdded textures/wood", "moved textures/wood/albedo.png", "end"));
    EXPECT_EQ(manager->asset(data + "textures/wood/albedo.png").getGUID(), WoodAlbedo);
    // The engine maps the new path to the asset's source runtime.
    EXPECT_TRUE(Korvane::FileSystem::getGUID("textures/wood/albedo.png") == manager->asset(WoodAlbedo).findSRuntime().getGUID());
    log.lines.clear();

    ASSERT_TRUE(manager->createDirsRecursively(data + "new/deeper"));
    // Creating folders recursively reports the parent before its child.
    EXPECT_THAT(toStd(log.lines), ElementsAre("dirAdded new", "dirAdded new/deeper", "end"));
    log.lines.clear();

    ASSERT_TRUE(manager->moveDir(data + "new", data + "newer"));
    // Moving a folder reports every moved folder, the parent first, each under its new path.
    EXPECT_THAT(toStd(log.lines), ElementsAre("dirMoved newer", "dirMoved newer/deeper", "end"));
    log.lines.clear();

    // A folder goes with its assets and their runtimes.
    const QString rock_texture = runtimeFile(manager->asset(rock).findPRuntime().getGUID());
    ASSERT_TRUE(manager->move(rock, data + "newer/deeper/rock.png"));
    log.lines.clear();
    ASSERT_TRUE(manager->removeDir(data + "newer"));
    // Removing a folder reports its assets first, then the folders, the parent first, all in one
    // batch.
    EXPECT_THAT(toStd(log.lines), ElementsAre("aboutToBeRemoved newer/deeper/rock.png", "removed newer/deeper/rock.png",
                                              "dirRemoved newer", "dirRemoved newer/deeper", "end"));
    EXPECT_FALSE(QFileInfo::exists(data + "newer"));
    EXPECT_FALSE(QFileInfo::exists(rock_texture));
    EXPECT_FALSE(manager->hasDir(data + "newer/deeper"));
    EXPECT_FALSE(manager->hasAsset(rock));
}

TEST_F(AssetManagerShowcaseTest, AssetManager_ImportAndReimport_KeepRuntimeGUIDsAndTell)
{
    ASSERT_TRUE(project.isValid());
    const QString file = data + "textures/copy.png";
    ASSERT_TRUE(QFile::copy(data + "textures/rock_alb.png", file));
    SignalLog log(manager, data);

    as::Collection params;
    params.setInt(QStringLiteral("image_format"), 24);
    // Gives a new asset GUID and reports a single "added" batch.
    const KGUID guid = manager->importSync(file, params);
    ASSERT_TRUE(guid.isValid());
    EXPECT_THAT(toStd(log.lines), ElementsAre("added textures/copy.png", "end"));
    const as::Asset asset = manager->asset(guid);
    EXPECT_EQ(asset.getType(), as::TEXTURE);
    // The source runtime is the imported file itself, under the GUID the engine gives its
    // data-relative path.
    EXPECT_EQ(asset.findSRuntime().getGUID(), Korvane::FileSystem::getGUID("textures/copy.png"));
    const KGUID texture = asset.findPRuntime().getGUID();
    const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
    ASSERT_TRUE(image->load(runtimeFile(texture).toUtf8().constData()));
    EXPECT_EQ(image->getFormat(), int(Korvane::Image::FORMAT_R8));
    EXPECT_EQ(image->getNumMipmaps(), 1);
    log.lines.clear();

    as::Collection changed;
    changed.setInt(QStringLiteral("image_format"), 21);
    changed.setInt(QStringLiteral("mipmap"), 1);
    // Reimport returns the same asset GUID and rewrites the primary runtime in place. The runtime
    // GUID stays the same while its content and the stored params change.
    ASSERT_EQ(manager->reimportSync(guid, changed), guid);
    EXPECT_THAT(toStd(log.lines), ElementsAre("changed textures/copy.png", "end"));
    EXPECT_EQ(manager->asset(guid).findPRuntime().getGUID(), texture);
    ASSERT_TRUE(image->load(runtimeFile(texture).toUtf8().constData()));
    EXPECT_EQ(image->getFormat(), int(Korvane::Image::FORMAT_RGB8));
    EXPECT_GT(image->getNumMipmaps(), 1);
    EXPECT_EQ(manager->asset(guid).getParams().getInt(QStringLiteral("image_format")), 21);
}

TEST_F(AssetManagerShowcaseTest, AssetManager_ExrImportWithTextureParams_WritesTheAskedFormat)
{
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(QDir().mkpath(data + "frames"));
    const QString file = data + "frames/shot_0001.exr";
    // The source is a 16×8 EXR, so every case below can be checked by its width after conversion.
    const Korvane::Ptr<Korvane::Image> frame = Korvane::Image::create(16, 8, Korvane::Image::FORMAT_RGBA16);
    frame->set2D(3, 2, Korvane::Image::Pixel{{65535, 0, 32768, 65535}, {}});
    ASSERT_TRUE(frame->save(file.toUtf8().constData()));

    const struct
    {
        int image_format;
        int mipmap;
        int loaded;
    } cases[] = {
        {as::TextureImportParams::FORMAT_RGBA8, as::TextureImportParams::MIPMAP_NONE, Korvane::Image::FORMAT_RGBA8},
        {as::TextureImportParams::FORMAT_R32F, as::TextureImportParams::MIPMAP_LINEAR, Korvane::Image::FORMAT_R32F},
        {as::TextureImportParams::FORMAT_RGB8, as::TextureImportParams::MIPMAP_POINT, Korvane::Image::FORMAT_RGB8},
    };
    KGUID guid;
    // Each case converts the same file again, so the three cases run in order on one asset.
    for (const auto &c : cases) {
        as::TextureImportParams params = as::TextureImportParams::createFromFile(file);
        params.setImageFormat(c.image_format);
        params.setMipmapType(c.mipmap);
        as::Collection collection;
        params.toParams(collection);
        // The first import makes the asset; the others change it.
        guid = guid.isValid() ? manager->reimportSync(guid, collection) : manager->importSync(file, collection);
        ASSERT_TRUE(guid.isValid()) << c.image_format;
        const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
        ASSERT_TRUE(image->load(runtimeFile(manager->asset(guid).findPRuntime().getGUID()).toUtf8().constData()));
        EXPECT_EQ(image->getFormat(), c.loaded) << c.image_format;
        // More than one mipmap is expected exactly when the case asks for a mipmap type other than
        // MIPMAP_NONE.
        EXPECT_EQ(image->getNumMipmaps() > 1, c.mipmap != as::TextureImportParams::MIPMAP_NONE) << c.image_format;
        EXPECT_EQ(image->getWidth(), 16);
    }
}

TEST_F(AssetManagerShowcaseTest, AssetManager_CopySyncInheriting_SetsParentInMetaAndMaterial)
{
    ASSERT_TRUE(project.isValid());
    const as::Asset wood = manager->asset(data + "materials/wood.mat");
    SignalLog log(manager, data);

    // The target is given without an extension, and the copy gets ".mat", as the "added" line
    // shows. With 2 as the last argument the copy points back to the source material.
    const KGUID copy = manager->copySync(wood.getGUID(), data + "materials/wood_child", 2);
    ASSERT_TRUE(copy.isValid());
    EXPECT_THAT(toStd(log.lines), ElementsAre("added materials/wood_child.mat", "end"));
    const as::Asset child = manager->asset(copy);
    // The child's parent is the source runtime of the original material, while the child has a new
    // source runtime of its own.
    EXPECT_EQ(child.getParent(), wood.findSRuntime().getGUID());
    EXPECT_NE(child.findSRuntime().getGUID(), wood.findSRuntime().getGUID());
    const Korvane::Ptr<Korvane::Xml> material = Korvane::Xml::create();
    ASSERT_TRUE(material->load((data + "materials/wood_child.mat").toUtf8().constData()));
    EXPECT_EQ(QString::fromUtf8(material->getArg("parent")),
              "guid://" + QString::fromLatin1(wood.findSRuntime().getGUID().makeString().get()));
    EXPECT_STREQ(material->getChild("texture")->getArg("name"), "albedo");

    // A plain copy is a new asset with the original's parameters and no parent of its own.
    const as::Asset texture = manager->asset(WoodAlbedo);
    // With 0 the copy gets no parent, but keeps the same params and has its own runtime file
    // written.
    const KGUID plain = manager->copySync(WoodAlbedo, data + "textures/wood_copy.png", 0);
    ASSERT_TRUE(plain.isValid());
    EXPECT_FALSE(manager->asset(plain).getParent().isValid());
    EXPECT_EQ(manager->asset(plain).getParams(), texture.getParams());
    EXPECT_TRUE(QFileInfo(runtimeFile(manager->asset(plain).findPRuntime().getGUID())).isFile());
}

} // namespace

namespace {

// A texture asset written beside the manager's back: a copy of stripes.png with a meta of its own.
KGUID writeExtraTexture(const QString &data, const QString &relative)
{
    // The GUID returned is the asset GUID written into the meta. The meta lists a single source
    // runtime, whose GUID the watcher test later finds at the moved path.
    const KGUID guid = guidOf("5c000000000000000000000000000000000e0001");
    const QByteArray meta = "<asset version=\"2.19.0.3\" guid=\"5c000000000000000000000000000000000e0001\" type=\"6\">\n"
                            "\t<runtimes>\n"
                            "\t\t<runtime guid=\"5c000000000000000000000000000000000e0002\" type=\"0\" name=\"extra\" source=\"1\"/>\n"
                            "\t</runtimes>\n"
                            "</asset>\n";
    const QByteArray image = readFile(data + "textures/stripes.png");
    // The image is written before its meta. If either write fails, an empty GUID is returned.
    return writeFile(data + relative, image) && writeFile(data + relative + ".meta", meta) ? guid : KGUID();
}

TEST_F(AssetManagerShowcaseTest, AssetManager_Watcher_TellsOfFilesAddedMovedAndRemovedOnDisk)
{
    ASSERT_TRUE(project.isValid());
    // From here on, changes on disk reach the manager without any call, each batch ending with
    // "end".
    manager->activateFileSystemWatcher();
    ASSERT_TRUE(manager->isFileSystemWatcherActive());
    SignalLog log(manager, data);
    QSignalSpy end(manager, &AssetManager::end);

    const KGUID extra = writeExtraTexture(data, "textures/extra.png");
    ASSERT_TRUE(extra.isValid());
    ASSERT_TRUE(end.wait(WaitMs));
    EXPECT_THAT(toStd(log.lines), ElementsAre("added textures/extra.png", "end"));
    EXPECT_TRUE(manager->hasAsset(extra));
    log.lines.clear();

    // The file and its meta are renamed one after the other, yet the manager reports them as a
    // single move.
    ASSERT_TRUE(QFile::rename(data + "textures/extra.png", data + "levels/extra.png"));
    ASSERT_TRUE(QFile::rename(data + "textures/extra.png.meta", data + "levels/extra.png.meta"));
    ASSERT_TRUE(end.wait(WaitMs));
    EXPECT_THAT(toStd(log.lines), ElementsAre("moved levels/extra.png", "end"));
    // After the move, the engine maps the new path to the runtime GUID that the meta lists.
    EXPECT_TRUE(Korvane::FileSystem::getGUID("levels/extra.png") == guidOf("5c000000000000000000000000000000000e0002"));
    log.lines.clear();

    ASSERT_TRUE(QFile::remove(data + "levels/extra.png"));
    ASSERT_TRUE(QFile::remove(data + "levels/extra.png.meta"));
    ASSERT_TRUE(end.wait(WaitMs));
    EXPECT_THAT(toStd(log.lines), ElementsAre("aboutToBeRemoved levels/extra.png", "removed levels/extra.png", "end"));
    EXPECT_FALSE(manager->hasAsset(extra));
}

TEST_F(AssetManagerShowcaseTest, AssetManager_WatcherSwitchedOff_CatchesUpWhenSwitchedOn)
{
    ASSERT_TRUE(project.isValid());
    // Timers are advanced by hand, so each step below sees exactly how much time has passed.
    core::testing::ManualTimers timers;
    manager->activateFileSystemWatcher();
    manager->deactivateFileSystemWatcher();
    EXPECT_FALSE(manager->isFileSystemWatcherActive());
    SignalLog log(manager, data);

    ASSERT_TRUE(writeExtraTexture(data, "textures/extra.png").isValid());
    ASSERT_TRUE(QFile::remove(data + "readme.txt"));
    // With the watcher off, even a second brings no signal, and the new file stays unknown.
    timers.advance(1000);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(manager->asset(data + "textures/extra.png").isNull());

    // Back on, the manager looks at the whole project once, a batch later.
    manager->activateFileSystemWatcher();
    // After the watcher is switched back on, the catch-up scan runs only at 200 ms: 199 ms gives
    // nothing, and one more gives the whole batch.
    timers.advance(199);
    EXPECT_TRUE(log.lines.isEmpty());
    timers.advance(1);
    EXPECT_THAT(toStd(log.lines), ElementsAre("added textures/extra.png", "end"));
    // The same rescan also forgets readme.txt, which was deleted while the watcher was off.
    EXPECT_TRUE(manager->fileInfo(data + "readme.txt").isNull());
}

TEST(AssetManagerFixtureTest, AssetManager_BrokenMeta_IsSkippedWithAWarningAndTheFileIsPlain)
{
    const QByteArray broken = "<asset version=\"2.19.0.3\" guid=\"not a guid\" type=\"6\"/>\n";
    testsupport::ProjectFixture::Options options;
    options.prepare = [&broken](const QString &project) {
        // Overwrites the meta of rock_alb.png before the project is indexed.
        writeFile(project + "data/textures/rock_alb.png.meta", broken);
    };
    Korvane::testing::LogCapture log;
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    const QString file = project.dataPath() + "textures/rock_alb.png";

    // The bad GUID makes the meta invalid. The warning names the meta, and that asset is left out,
    // which gives 38 assets instead of 39.
    EXPECT_TRUE(log.contains("Asset manager: invalid meta file " + (file + ".meta\n").toStdString()));
    AssetManager *manager = project.assetManager();
    EXPECT_EQ(manager->getNumAssets(), 38u);
    EXPECT_TRUE(manager->asset(file).isNull());
    const as::FileInfo info = manager->fileInfo(file);
    EXPECT_FALSE(info.isNull());
    EXPECT_EQ(info.kind(), as::FileInfo::File);
    EXPECT_EQ(info.state(), as::FileInfo::Indexed);
    // Left as it was: no import over it.
    EXPECT_EQ(readFile(file + ".meta"), broken);
    EXPECT_FALSE(manager->hasRuntime(guidOf("5c0000000000000000000000000000000000c012")));
}

TEST(AssetManagerFixtureTest, AssetManager_EngineWalk_TakenOnceFoldersChangedSinceReadAgain)
{
    testsupport::ProjectFixture::Options options;
    // prepare runs before the engine walks the project, so the walk already sees the bad meta.
    options.prepare = [](const QString &project) { writeFile(project + "data/textures/rock_alb.png.meta", "not XML"); };
    // Written once the engine has walked the project: that folder's listing no longer stands.
    options.before_assets = [](const QString &project) {
        ASSERT_TRUE(writeExtraTexture(project + "data/", "levels/extra.png").isValid());
    };
    Korvane::testing::LogCapture log;
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());

    // The manager took the engine's walk instead of reading the metas again: one warning.
    EXPECT_FALSE(Korvane::takeFileSystemScan(0));
    const std::string warning =
        "Asset manager: invalid meta file " + (project.dataPath() + "textures/rock_alb.png.meta\n").toStdString();
    const std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
    // Exactly one warning shows that the bad meta was read once, during the walk, and not again.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), warning), 1);
    EXPECT_TRUE(project.assetManager()->asset(project.dataPath() + "textures/rock_alb.png").isNull());
    // The texture written after the walk is still indexed, so the folder that changed since the
    // walk was read again.
    EXPECT_TRUE(project.assetManager()->hasAsset(guidOf("5c000000000000000000000000000000000e0001")));
}

TEST(AssetManagerFixtureTest, AssetManager_MetaLessFile_IsImportedOnlyWithAutoImport_NeverInTheEditorsFolder)
{
    // Copies of a texture without a meta, and whether auto import makes each an asset: the
    // editor's own folder is the data folder's "editor2/" as a whole path component.
    const struct
    {
        const char *path;
        bool imported;
    } cases[] = {{"textures/fresh.png", true},
                 {"editor2x/fresh.png", true},
                 {"textures/editor2/fresh.png", true},
                 {"editor2/fresh.png", false},
                 {"editor2/gui/fresh.png", false}};
    // Each pass builds a new project with auto import either off or on, so the results of the two
    // passes are independent.
    for (const bool auto_import : {false, true}) {
        SCOPED_TRACE(auto_import ? "auto_import on" : "auto_import off");
        testsupport::ProjectFixture::Options options;
        options.auto_import = auto_import;
        options.prepare = [&cases](const QString &project) {
            for (const auto &copy : cases) {
                const QString target = project + "data/" + copy.path;
                QDir().mkpath(QFileInfo(target).path());
                QFile::copy(project + "data/textures/stripes.png", target);
            }
        };
        testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project.isValid());
        AssetManager *manager = project.assetManager();
        size_t imported = 0;
        for (const auto &copy : cases) {
            SCOPED_TRACE(copy.path);
            const QString file = project.dataPath() + copy.path;
            const as::Asset asset = manager->asset(file);
            // A copy becomes an asset only with auto import on and outside editor2/ as a first
            // path component. Only then does it get a meta and an asset.
            const bool expected = auto_import && copy.imported;
            imported += expected ? 1 : 0;
            EXPECT_EQ(QFileInfo::exists(file + ".meta"), expected);
            EXPECT_EQ(asset.isNull(), !expected);
            // Every copy is indexed as a file, whether or not it was imported.
            EXPECT_EQ(manager->fileInfo(file).state(), as::FileInfo::Indexed);
            if (expected) {
                EXPECT_EQ(asset.getType(), as::TEXTURE);
                EXPECT_TRUE(QFileInfo(runtimeFile(asset.findPRuntime().getGUID())).isFile());
            }
        }
        // The sample's own meta-less files in editor2/ stay plain files too.
        EXPECT_EQ(manager->getNumAssets(), 39u + imported);
        for (const QString &file : {QStringLiteral("editor2/editor.ypk"), QStringLiteral("editor2/gui/nodes_icons_big.png")}) {
            EXPECT_TRUE(manager->asset(project.dataPath() + file).isNull()) << qUtf8Printable(file);
            EXPECT_FALSE(manager->fileInfo(project.dataPath() + file).isNull()) << qUtf8Printable(file);
            EXPECT_FALSE(QFileInfo::exists(project.dataPath() + file + ".meta")) << qUtf8Printable(file);
        }
    }
}

TEST_F(AssetManagerShowcaseTest, AssetManager_CopiedMeta_LeavesTheCopyPlainWithAWarning)
{
    ASSERT_TRUE(project.isValid());
    const QString twin = data + "textures/twin.png";
    ASSERT_TRUE(QFile::copy(data + "textures/wood_alb.png", twin));
    ASSERT_TRUE(QFile::copy(data + "textures/wood_alb.png.meta", twin + ".meta"));
    Korvane::testing::LogCapture log;
    SignalLog signals_seen(manager, data);

    // Tells the manager of the copy directly, without a watcher.
    manager->addNew({twin});

    // Both metas carry the same asset GUID. The one already indexed keeps it, and the warning
    // names both metas.
    EXPECT_TRUE(log.contains(("Asset manager: duplicate GUID 5c0000000000000000000000000000000000a010 in " + data +
                              "textures/wood_alb.png.meta and " + twin + ".meta\n")
                                 .toStdString()));
    // The copy is refused without any signal, and it stays a plain indexed file.
    EXPECT_TRUE(signals_seen.lines.isEmpty());
    EXPECT_EQ(manager->filePath(WoodAlbedo), data + "textures/wood_alb.png");
    EXPECT_TRUE(manager->asset(twin).isNull());
    EXPECT_FALSE(manager->fileInfo(twin).isNull());
}

// A texture asset named `name` in a folder of its own below the data folder, copied from the
// sample's stripes; its GUID, empty when it could not be made.
KGUID importStripesAs(AssetManager *manager, const QString &data, const QString &folder, const QString &name)
{
    const QString path = data + folder + QLatin1Char('/') + name;
    // QFile::copy does not overwrite an existing file, so each call needs a folder where the name
    // is still free. The rename test gives every case a folder of its own for this reason.
    if (!QDir().mkpath(data + folder) || !QFile::copy(data + "textures/stripes.png", path))
        return KGUID();
    return manager->importSync(path, as::Collection());
}

// The name a user edits is the file name without its extension, dots and spaces its own: the
// asset keeps its extension, and so its type, unless the name ends with it.
TEST_F(AssetManagerShowcaseTest, AssetManager_Rename_KeepsTheExtensionUnlessTyped_NameAsGiven)
{
    const struct
    {
        const char *file;
        const char *name;
        const char *renamed;
    } cases[] = {
        {"tree.001.png", "tree.002", "tree.002.png"},
        {"tree.001.png", "tree.002.png", "tree.002.png"},
        {"tree.001.png", "tree.002.PNG", "tree.002.PNG"},
        {"stripes.v1.png", "old_stripes.v1", "old_stripes.v1.png"},
        {"stripes.png", "stripes.jpg", "stripes.jpg.png"},
        {"stripes .png", " stripes  ", " stripes  .png"},
        {"stripes .png", "stripes ", "stripes .png"},
        {"tree.001.png", "Tree.001", "Tree.001.png"},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " named \"" + c.name + "\"");
        // A separate folder for each row, e.g. "renames/0", "renames/1", so the cases cannot run
        // into each other's files.
        const QString folder = QStringLiteral("renames/%1").arg(row++);
        const KGUID guid = importStripesAs(manager, data, folder, QString::fromUtf8(c.file));
        ASSERT_TRUE(guid.isValid());
        Korvane::testing::LogCapture log;

        const as::RenameOutcome outcome = manager->rename(guid, QString::fromUtf8(c.name));

        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.refusal, QString());
        EXPECT_TRUE(log.texts(Korvane::Log::Warning).empty());
        const QString renamed = QString::fromUtf8(c.renamed);
        EXPECT_EQ(manager->filePath(guid), data + folder + QLatin1Char('/') + renamed);
        // After the rename the folder holds exactly the renamed file and its meta, hidden entries
        // included.
        EXPECT_EQ(QDir(data + folder).entryList(QDir::Files | QDir::Hidden), QStringList({renamed, renamed + ".meta"}));
        EXPECT_EQ(manager->assetType(guid), as::TEXTURE);
    }
}

// A name the file system would refuse is refused before anything moves: one warning naming the
// file and why, and the reason for the window where the user acted.
TEST_F(AssetManagerShowcaseTest, AssetManager_Rename_NameTheFileSystemRefuses_RefusedWithTheReason)
{
    const QString folder = data + "textures/";
    const QString stripes = folder + "stripes.png";
    const KGUID guid = manager->asset(stripes).getGUID();
    ASSERT_TRUE(guid.isValid());
    // A folder named "held.png" takes the name that "held" would produce.
    ASSERT_TRUE(QDir().mkpath(folder + "held.png"));
    // A link that points at nothing, under the meta name that "linked" would need.
    ASSERT_TRUE(QFile::link(folder + "missing", folder + "linked.png.meta"));
    // Another entry of the same file, whose name differs only by case: not the asset's own name.
    ASSERT_EQ(::link(QFile::encodeName(stripes).constData(), QFile::encodeName(folder + "Stripes.png").constData()), 0);
    // The file's name would fit in 255 bytes, its meta's not.
    const QString longest(251, QLatin1Char('a'));
    // U+0416 takes two bytes in UTF-8, so 126 of them give 252 bytes, and with ".png" 256, one
    // byte over 255.
    const QString cyrillic(126, QChar(0x0416));
    const struct
    {
        const char *name;
        QString new_name;
        const char *reason;
    } cases[] = {
        {"another asset's", QStringLiteral("wood_alb"), "another file there has this name"},
        {"a hard link's, but for case", QStringLiteral("Stripes"), "another file there has this name"},
        {"a folder's", QStringLiteral("held"), "a folder there has this name"},
        {"the meta's, by a link to nothing", QStringLiteral("linked"), "a link there has this name"},
        {"too long for the meta", longest, "the name is longer than the file system takes"},
        {"too long", QString(300, QLatin1Char('b')), "the name is longer than the file system takes"},
        {"too long in bytes", cyrillic, "the name is longer than the file system takes"},
    };
    // A listing taken before any rename. After each refusal the folder must list exactly the same
    // entries.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.new_name + ".png";
        Korvane::testing::LogCapture log;

        const as::RenameOutcome outcome = manager->rename(guid, c.new_name);

        EXPECT_FALSE(outcome.ok);
        // The refusal for the window names only the file name, while the warning in the log gives
        // the full path.
        EXPECT_EQ(outcome.refusal, "Cannot rename stripes.png to \"" + file + "\": " + c.reason + ".");
        EXPECT_THAT(log.texts(Korvane::Log::Warning),
                    ElementsAre(("Asset manager: cannot rename " + stripes + " to \"" + file + "\": " + c.reason + "\n")
                                    .toStdString()));
        EXPECT_EQ(manager->filePath(guid), stripes);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
    }
    EXPECT_TRUE(QFileInfo(folder + "held.png").isDir());
    EXPECT_TRUE(QFileInfo(folder + "linked.png.meta").isSymLink());
    EXPECT_TRUE(QFileInfo(folder + "wood_alb.png").isFile());
}

// Root renames in any folder: the rename runs as an ordinary user.
TEST_F(AssetManagerShowcaseTest, AssetManager_Rename_FolderReadOnly_RefusedWithTheReason)
{
    const QString folder = data + "textures";
    const QString stripes = folder + "/stripes.png";
    const KGUID guid = manager->asset(stripes).getGUID();
    ASSERT_TRUE(guid.isValid());
    // chopped(1) drops the trailing slash, so path() gives the folder that holds the project. That
    // whole tree is handed to an ordinary user.
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(QFileInfo(project.projectPath().chopped(1)).path()));
    const QFileDevice::Permissions writable = QFile::permissions(folder);
    // Clears every write bit on textures, so the folder cannot be changed by anyone but root.
    ASSERT_TRUE(QFile::setPermissions(folder, writable & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                           | QFileDevice::WriteGroup | QFileDevice::WriteOther)));

    // Runs the rename as the ordinary user and returns whether the refusal, its reason and the
    // single warning all came as expected.
    const bool refused = testsupport::runAsOrdinaryUser([&] {
        Korvane::testing::LogCapture log;
        const as::RenameOutcome outcome = manager->rename(guid, QStringLiteral("renamed"));
        return !outcome.ok
               && outcome.refusal == "Cannot rename stripes.png to \"renamed.png\": the file or its folder is read-only."
               && log.texts(Korvane::Log::Warning)
                      == std::vector<std::string>{("Asset manager: cannot rename " + stripes
                                                   + " to \"renamed.png\": the file or its folder is read-only\n")
                                                      .toStdString()};
    });

    // The permissions are restored before any check, so the folder can be cleaned up whatever the
    // checks find.
    ASSERT_TRUE(QFile::setPermissions(folder, writable));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(QFileInfo(stripes).isFile() && QFileInfo(stripes + ".meta").isFile());
    EXPECT_FALSE(QFileInfo::exists(folder + "/renamed.png"));
}

TEST(AssetManagerFixtureTest, AssetManager_ImportMissingMaterials_ImportsMetaLessMaterialsOnly)
{
    testsupport::ProjectFixture::Options options;
    options.prepare = [](const QString &project) {
        QFile::copy(project + "data/materials/rock.mat", project + "data/materials/fresh.mat");
        QFile::copy(project + "data/materials/rock.mat", project + "data/materials/broken.mat");
        // "<asset/>" is a meta without a usable asset, so broken.mat has a meta and is not counted
        // as missing.
        writeFile(project + "data/materials/broken.mat.meta", "<asset/>");
        QFile::copy(project + "data/textures/stripes.png", project + "data/textures/fresh.png");
    };
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    AssetManager *manager = project.assetManager();
    const QString data = project.dataPath();
    SignalLog log(manager, data);

    as::importMissingMaterials(manager);

    // Only the material without a meta is imported. broken.mat keeps its meta, and fresh.png is
    // not a material.
    EXPECT_THAT(toStd(log.lines), ElementsAre("added materials/fresh.mat", "end"));
    EXPECT_EQ(manager->asset(data + "materials/fresh.mat").getType(), as::MATERIAL);
    EXPECT_TRUE(manager->asset(data + "materials/broken.mat").isNull());
    EXPECT_TRUE(manager->asset(data + "textures/fresh.png").isNull());
}

} // namespace

// With no thread to be had the queue cancels the index job at once, and it reports done without
// having run: the start indexes the project on the calling thread instead, so initialized()
// comes and nothing waits for a job that never runs. A runtime to make again is the import
// system's to report, which it does.
TEST(AssetManagerFixtureTest, AssetManager_NoThreadForTheIndex_IndexesOnTheCallingThread)
{
    for (const bool runtime_missing : {false, true}) {
        SCOPED_TRACE(runtime_missing ? "a runtime missing" : "runtimes whole");
        testsupport::ProjectFixture project(QStringLiteral("Showcase"));
        ASSERT_TRUE(project.isValid());
        if (runtime_missing)
            ASSERT_TRUE(QFile::remove(runtimeFile(WoodAlbedoTexture)));
        Korvane::testing::LogCapture log;
        // While this object lives, no thread can start, so the index job cannot run on one.
        const tbb::testing::ScopedThreadStartRefusal refusal;
        // Queues of their own: the shared one may keep threads started before.
        tbb::Queue queue;
        // Each queue is built here, and the import system takes a synchronous scheduler for its
        // second queue.
        as::ImportSystem import_system(&queue, new tbb::Queue(std::make_unique<as::SyncScheduler>()), nullptr,
                                       [] { return true; });
        const std::unique_ptr<AssetManager> manager(as::createAssetManager(nullptr, nullptr));
        QSignalSpy initialized(manager.get(), &AssetManager::initialized);
        QSignalSpy progress(manager.get(), &AssetManager::progress);
        manager->init(project.dataPath(), &import_system, &queue, nullptr, nullptr);

        // Indexed before init() returned; only the runtime's repair is left to report.
        EXPECT_EQ(initialized.count(), runtime_missing ? 0 : 1);
        EXPECT_EQ(manager->getNumAssets(), 39u);
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.constLast().constFirst().toInt(), runtime_missing ? 50 : 100);
        EXPECT_TRUE(log.contains("Asset manager: no thread could start for the index, the project is indexed on the "
                                 "calling thread\n"));
        // Waits only when initialized has not come yet, i.e. in the pass with the runtime missing.
        ASSERT_TRUE(initialized.count() == 1 || initialized.wait(WaitMs));
        // The cancelled job's done, come meanwhile, changed nothing.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(initialized.count(), 1);
        EXPECT_TRUE(manager->isInitialized());
        EXPECT_EQ(manager->getNumAssets(), 39u);
        // Shuts the manager down while the import system and queue still exist. The locals are
        // destroyed afterwards, the manager first.
        manager->shutdown();
    }
}
