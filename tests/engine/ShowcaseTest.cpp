// The sample project is what the editor opens and every tool's tests start from, so it must
// stay healthy: every meta readable, every asset found both ways, no reference left dangling.

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneXml.h>
#include <testsupport/Paths.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::FileSystem;
using Korvane::FileSystemAssets;
using Korvane::KGUID;

namespace {

// Version that every meta and every engine XML document must carry.
const char *const EngineVersion = "2.19.0.3";

QString projectFolder()
{
    // The trailing slash lets relative paths be appended directly.
    return testsupport::examplePath("Showcase") + "/";
}

QString dataFolder()
{
    return projectFolder() + "data/";
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, so the comparisons that use them fail instead of the
    // read throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string sha256Of(const QString &path)
{
    return QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string text(const Korvane::String &value)
{
    // Copies exactly size() bytes from get(), so the length does not depend on a terminator.
    return std::string(value.get(), size_t(value.size()));
}

// Files below `folder` as paths relative to it, sorted. Dot-folders hold what the editor makes
// on a working copy (runtimes, settings) and are no part of the sample.
QStringList filesBelow(const QString &folder, const QString &relative = QString())
{
    QStringList files;
    const QDir dir(folder + relative);
    // QDir::Hidden includes dot-files among the files; a folder's files come before its
    // subfolders, so the order is not one global sort.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << relative + name;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        // Dot-folders are skipped at every depth, not only at the top.
        if (!name.startsWith('.'))
            files << filesBelow(folder, relative + name + "/");
    }
    return files;
}

QString extensionOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

// The asset type of each registered extension.
const QHash<QString, int> &assetTypeByExtension()
{
    // Built once on first call from the type table and then shared by every caller.
    static const QHash<QString, int> types = [] {
        const std::vector<std::pair<int, const char *>> table = {
            {1, "node"}, {2, "mesh"}, {3, "anim"}, {4, "mat"}, {5, "prop"},
            {6, "png jpg jpeg tga tif tiff dds psd exr texture"}, {7, "model"}, {8, "ypk h"},
            {9, "layer"}, {10, "track"}, {11, "ttf otf"}, {12, "wav ogg mp3 flac"}, {13, "path"},
            {14, "render"}, {15, "sound"}, {16, "physics"}, {17, "lmap"}, {18, "world"},
            {19, "ogv mp4"}, {20, "ui"}, {21, "shader"}, {22, "cs"}, {23, "ply"}, {24, "cpreset"},
            {25, "zpackage"}, {26, "mgraph"}, {27, "msubgraph"}};
        QHash<QString, int> result;
        // Each type's extensions are split on spaces; an extension listed under two types would
        // keep the later type, since insert replaces.
        for (const auto &[type, extensions] : table) {
            for (const QString &extension : QString(extensions).split(' '))
                result.insert(extension, type);
        }
        return result;
    }();
    return types;
}

// Files whose GUID texts count as references: the registered extensions of the document
// types, configuration and plain text, and sources.
bool isTextDocument(const QString &path)
{
    // Leaves out types 6, 11, 12, 19, 23 and 25, whose extensions in the table are images, fonts,
    // audio, video, "ply" and "zpackage".
    static const QSet<int> documentTypes = {1, 2, 3, 4, 5, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24, 26, 27};
    static const QSet<QString> otherText = {"boot", "json", "xml", "txt", "cfg", "cpp", "cc", "cxx", "c", "h", "hpp", "cs"};
    const QString extension = extensionOf(path);
    // An unregistered extension maps to 0, which is not in the set, so it counts only if it is in
    // otherText.
    return otherText.contains(extension) || documentTypes.contains(assetTypeByExtension().value(extension, 0));
}

// The engine documents of the sample that are XML.
bool isXmlDocument(const QString &path)
{
    // "boot" has no registered asset type, yet its files are checked as XML documents too.
    static const QSet<QString> extensions = {"node", "mesh", "anim", "mat", "prop", "model", "track", "path", "render",
        "sound", "physics", "world", "ui", "cpreset", "mgraph", "msubgraph", "boot"};
    return extensions.contains(extensionOf(path));
}

// The runtime type an import gives the source runtime of an asset of this type.
int sourceRuntimeType(int asset_type)
{
    // Types without a case give 0, so an asset of such a type passes only if its source runtime
    // also has type 0.
    switch (asset_type) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    case 4: return 5;
    case 5: return 6;
    default: return 0;
    }
}

struct Asset
{
    // Relative to the data folder, without the ".meta" suffix.
    QString path; // virtual
    AssetMeta meta;
};

std::vector<Asset> loadAssets(const QStringList &files)
{
    std::vector<Asset> assets;
    for (const QString &file : files) {
        if (!file.endsWith(".meta"))
            continue;
        Asset asset;
        // chopped(5) strips ".meta", e.g. "levels/city.world.meta" gives "levels/city.world".
        asset.path = file.chopped(5);
        // A meta that fails to load is still pushed, so it also shows up in the asset count and
        // the other checks.
        EXPECT_TRUE(asset.meta.load((dataFolder() + file).toUtf8().constData())) << file.toStdString();
        assets.push_back(asset);
    }
    return assets;
}

QString runtimeVirtualPath(const AssetMetaRuntime &runtime)
{
    const QString guid = QString::fromLatin1(runtime.guid.makeString().get());
    // Derived runtimes live under ".runtimes/", in a folder named by the first two characters of
    // their GUID text, with their own extension appended.
    return QString(".runtimes/%1/%2.%3").arg(guid.left(2), guid, runtime.ext);
}

class ShowcaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder is mounted before each test and unmounted in TearDown, so every test
        // queries a fresh file system.
        ASSERT_TRUE(FileSystem::init(dataFolder().toUtf8().constData()));
        files_ = filesBelow(dataFolder());
        assets_ = loadAssets(files_);
    }

    void TearDown() override { FileSystem::shutdown(); }

    const Asset *findAsset(const QString &path) const
    {
        // A linear search by virtual path; nullptr means the path has no meta.
        for (const Asset &asset : assets_) {
            if (asset.path == path)
                return &asset;
        }
        return nullptr;
    }

    QStringList files_;
    std::vector<Asset> assets_;
};

TEST_F(ShowcaseTest, Metas_MatchTheirFilesAndWhatAnImportMakes)
{
    // ASSERT stops at once if the number of metas changes, because the later checks are written
    // for this fixed set.
    ASSERT_EQ(assets_.size(), 39u);
    QSet<KGUID> guids;
    for (const Asset &asset : assets_) {
        SCOPED_TRACE(asset.path.toStdString());
        const AssetMeta &meta = asset.meta;
        EXPECT_TRUE(QFileInfo(dataFolder() + asset.path).isFile());
        EXPECT_EQ(meta.version.toStdString(), EngineVersion);
        EXPECT_EQ(meta.type, assetTypeByExtension().value(extensionOf(asset.path), 0));
        EXPECT_EQ(meta.flags, 0u);
        ASSERT_TRUE(meta.guid.isValid());
        // The meta is turned back into XML and compared byte for byte with the file on disk.
        EXPECT_EQ(meta.toXml().toStdString(), readBytes(dataFolder() + asset.path + ".meta").toStdString())
            << "metas are in the form the asset manager writes, so a rewrite changes nothing";

        int sources = 0;
        std::vector<std::pair<int, std::string>> others;
        for (const AssetMetaRuntime &runtime : meta.runtimes) {
            EXPECT_TRUE(runtime.guid.isValid());
            // Exactly one runtime must be the source; it carries the mapped runtime type and the
            // file's name without its extensions.
            if (runtime.source) {
                ++sources;
                EXPECT_EQ(runtime.type, sourceRuntimeType(meta.type));
                EXPECT_EQ(runtime.name.toStdString(), QFileInfo(asset.path).completeBaseName().toStdString());
            } else {
                others.emplace_back(runtime.type, runtime.ext.toStdString());
                // others.size() is 1 only right after the first derived runtime is added, so that
                // runtime alone must be primary, in meta order.
                EXPECT_EQ(runtime.primary, others.size() == 1) << "the first derived runtime is the primary";
            }
        }
        EXPECT_EQ(sources, 1);
        // Textures get a ".texture", material graphs a ".mat", models a mesh and an animation,
        // C# components their property.
        using Runtimes = std::vector<std::pair<int, std::string>>;
        // Type 6 is the image extensions, 26 "mgraph", 7 "model" and 22 "cs" in the type table;
        // every other type must have no derived runtime.
        const Runtimes expected = meta.type == 6 ? Runtimes{{4, "texture"}}
            : meta.type == 26                    ? Runtimes{{5, "mat"}}
            : meta.type == 7                     ? Runtimes{{1, "mesh"}, {2, "anim"}}
            : meta.type == 22                    ? Runtimes{{6, "prop"}}
                                                 : Runtimes{};
        EXPECT_EQ(others, expected);

        // One GUID names one thing: asset and runtime GUIDs never repeat.
        EXPECT_FALSE(guids.contains(meta.guid));
        guids.insert(meta.guid);
        for (const AssetMetaRuntime &runtime : meta.runtimes) {
            EXPECT_FALSE(guids.contains(runtime.guid));
            guids.insert(runtime.guid);
        }
    }
}

TEST_F(ShowcaseTest, Assets_ResolveBothWaysThroughTheFileSystem)
{
    for (const Asset &asset : assets_) {
        SCOPED_TRACE(asset.path.toStdString());
        const QByteArray path = asset.path.toUtf8();
        // ASSERT ends the whole test at the first asset that has no source runtime.
        const AssetMetaRuntime *source = asset.meta.findSourceRuntime();
        ASSERT_NE(source, nullptr);

        // The path resolves to the source runtime's GUID, while both the asset GUID and the source
        // GUID resolve back to the path.
        EXPECT_EQ(FileSystem::getGUID(path.constData()), source->guid) << "an asset's file is known by its source runtime";
        EXPECT_EQ(text(FileSystem::getVirtualPath(asset.meta.guid)), path.toStdString());
        EXPECT_EQ(text(FileSystem::getVirtualPath(source->guid)), path.toStdString());
        // A GUID path built from the source GUID must resolve back to the same GUID.
        EXPECT_EQ(FileSystem::getGUID(FileSystem::makeGUIDPath(source->guid).get()), source->guid);
        EXPECT_EQ(FileSystemAssets::resolveAsset(asset.meta.guid), asset.meta.guid);
        for (const AssetMetaRuntime &runtime : asset.meta.runtimes) {
            SCOPED_TRACE(runtime.name.toStdString());
            // Every runtime maps back to its owning asset; only non-source runtimes count as
            // runtimes, and primary matches the meta.
            EXPECT_EQ(FileSystemAssets::getAssetGUID(runtime.guid), asset.meta.guid);
            EXPECT_EQ(FileSystemAssets::isRuntime(runtime.guid), !runtime.source);
            EXPECT_EQ(FileSystemAssets::isPrimary(runtime.guid), runtime.primary);
            if (!runtime.source) {
                EXPECT_EQ(text(FileSystem::getVirtualPath(runtime.guid)), runtimeVirtualPath(runtime).toStdString());
            }
        }
    }
    // The parent GUID must resolve to a path outside the sample's data folder.
    if (const Asset *parented = findAsset("materials/wood.mat")) {
        EXPECT_EQ(text(FileSystem::getVirtualPath(parented->meta.parent)), "core/materials/base.mat");
    } else {
        ADD_FAILURE() << "materials/wood.mat has no meta";
    }
}

TEST_F(ShowcaseTest, PlainFiles_AreKnownByTheirPathGUID)
{
    std::vector<std::string> plain;
    for (const QString &file : files_) {
        // A plain file is neither a meta nor has a meta next to it.
        if (!file.endsWith(".meta") && !files_.contains(file + ".meta"))
            plain.push_back(file.toStdString());
    }
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain,
        std::vector<std::string>({"addons/forest/LICENSE.txt", "configs/editor.boot", "editor2/editor.ypk",
            "editor2/gui/nodes_icons_big.png", "editor2/meshes/custom_material_preview.mesh",
            "editor2/textures/editor_environment.texture", "editor2/textures/surface_texture_for_preview.texture",
            "readme.txt"}));
    for (const std::string &path : plain) {
        // Without a meta, a file is known by a GUID derived from its virtual path, which must
        // round-trip both ways.
        const KGUID guid = KGUID::fromVirtualPath(path.c_str());
        EXPECT_EQ(FileSystem::getGUID(path.c_str()), guid) << path;
        EXPECT_EQ(text(FileSystem::getVirtualPath(guid)), path);
        // Path GUIDs must not resolve to any asset.
        EXPECT_FALSE(FileSystemAssets::resolveAsset(guid).isValid()) << path;
    }
    for (const QString &file : files_) {
        if (file.endsWith(".meta")) {
            // The file system does not list meta files themselves under any GUID.
            EXPECT_FALSE(FileSystem::getGUID(file.toUtf8().constData()).isValid()) << file.toStdString();
        }
    }
}

TEST_F(ShowcaseTest, TextDocuments_ReferenceOnlyKnownFiles)
{
    // Maximal runs of 40 hex digits touching no letter, digit or "_", with or without "guid://".
    static const QRegularExpression token("(?<![0-9A-Za-z_])[0-9A-Fa-f]{40}(?![0-9A-Za-z_])");
    QStringList documents;
    for (const QString &file : files_) {
        if (isTextDocument(file) || file.endsWith(".meta"))
            documents << "data/" + file;
    }
    const QString root = projectFolder();
    // Beyond the data folder, the project file, the sources and the add-on metas are scanned as
    // well.
    documents << "Showcase.project";
    for (const QString &file : filesBelow(root + "source/"))
        documents << "source/" + file;
    for (const QString &file : filesBelow(root + ".zpackages_meta/"))
        documents << ".zpackages_meta/" + file;

    int references = 0;
    for (const QString &document : documents) {
        const QString content = QString::fromUtf8(readBytes(root + document));
        auto match = token.globalMatch(content);
        while (match.hasNext()) {
            const QString guid_text = match.next().captured();
            // The match holds only hex digits, so the Latin-1 conversion loses nothing.
            const KGUID guid = KGUID::fromString(guid_text.toLatin1().constData());
            ++references;
            // An empty virtual path means the file system knows no file for that GUID.
            EXPECT_FALSE(text(FileSystem::getVirtualPath(guid)).empty())
                << "lost reference " << guid_text.toStdString() << " in " << document.toStdString();
        }
    }
    // Guards against the pattern matching nothing, which would let the loop pass without checking
    // anything.
    EXPECT_GT(references, 100);
}

TEST_F(ShowcaseTest, EngineDocuments_AreVersionedXml)
{
    int documents = 0;
    for (const QString &file : files_) {
        if (!isXmlDocument(file))
            continue;
        SCOPED_TRACE(file.toStdString());
        ++documents;
        const QByteArray bytes = readBytes(dataFolder() + file);
        Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
        ASSERT_TRUE(xml->parse(bytes.constData(), bytes.size()));
        EXPECT_STREQ(xml->getArg("version"), EngineVersion);
        // Any newline followed by a space fails, so an indent made of spaces anywhere is caught.
        EXPECT_FALSE(bytes.contains("\n ")) << "documents are tab-indented";
    }
    // Fixed count, so a document with a new or changed extension cannot slip past the loop
    // unchecked.
    EXPECT_EQ(documents, 28);
}

void forEachNode(const Korvane::Ptr<Korvane::Xml> &parent, const std::function<void(const Korvane::Xml &)> &visit)
{
    // Recurses only through "node" children, depth first with the parent before its children;
    // nodes under other elements are not visited.
    for (int i = 0; i < parent->getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Xml> child = parent->getChild(i);
        if (std::string(child->getName()) == "node") {
            visit(*child.get());
            forEachNode(child, visit);
        }
    }
}

TEST_F(ShowcaseTest, CityWorld_HoldsTheShowcaseNodesWithUniqueIds)
{
    const QByteArray bytes = readBytes(dataFolder() + "levels/city.world");
    Korvane::Ptr<Korvane::Xml> world = Korvane::Xml::create();
    ASSERT_TRUE(world->parse(bytes.constData(), bytes.size()));
    std::map<std::string, int> type_by_name;
    QSet<int> ids;
    forEachNode(world, [&](const Korvane::Xml &node) {
        // toInt gives 0 for a missing or non-numeric id, which then fails the check that ids are
        // positive.
        const int id = QByteArray(node.getArg("id")).toInt();
        EXPECT_GT(id, 0) << node.getArg("name");
        EXPECT_FALSE(ids.contains(id)) << "id " << id << " used twice";
        ids.insert(id);
        // ASSERT inside the lambda only returns from the lambda, so the walk goes on to the next
        // node.
        ASSERT_TRUE(node.isArg("type")) << node.getArg("name");
        // A repeated name overwrites its entry, so the comparison below sees one type per name.
        type_by_name[node.getArg("name")] = QByteArray(node.getArg("type")).toInt();
    });
    const std::map<std::string, int> expected = {{"sun", 10}, {"ground", 36}, {"tree", 36}, {"wall_a", 36}, {"wall_b", 36},
        {"bushes", 38}, {"cluster", 37}, {"decal", 32}, {"rocks", 3}, {"cam1", 50}, {"hidden", 0},
        {"hidden_box", 36}, {"spin", 36}};
    EXPECT_EQ(type_by_name, expected);
}

TEST_F(ShowcaseTest, ProjectFile_NamesTheCityAsDefaultWorld)
{
    const QByteArray bytes = readBytes(projectFolder() + "Showcase.project");
    Korvane::Ptr<Korvane::Json> project = Korvane::Json::create();
    ASSERT_TRUE(project->parse(bytes.constData(), bytes.size()));
    const Korvane::Ptr<Korvane::Json> settings = project->getChild("project_settings");
    ASSERT_TRUE(settings);
    EXPECT_STREQ(settings->getString("name"), "Showcase");
    // The default world is given without its extension, while the file check and the asset lookup
    // use ".world".
    EXPECT_STREQ(settings->getString("default_world"), "levels/city");
    EXPECT_TRUE(FileSystem::isFileExist("levels/city.world"));
    const Asset *world = findAsset("levels/city.world");
    ASSERT_NE(world, nullptr);
    // 18 is the type the table gives "world".
    EXPECT_EQ(world->meta.type, 18);
}

TEST_F(ShowcaseTest, AddonMeta_ListsTrueSizesAndHashes)
{
    const QString root = projectFolder();
    // The add-on meta is a file without an extension that holds JSON.
    const QByteArray bytes = readBytes(root + ".zpackages_meta/forest_pack");
    Korvane::Ptr<Korvane::Json> meta = Korvane::Json::create();
    ASSERT_TRUE(meta->parse(bytes.constData(), bytes.size()));
    EXPECT_EQ(meta->getInt("version"), 1);
    EXPECT_STREQ(meta->getString("store_id"), "forest_pack");
    EXPECT_TRUE(meta->getChild("tabs"));

    // Checks the entry's size and SHA-256 against the real file; its ASSERT only leaves the
    // lambda.
    const auto checkEntry = [&](const Korvane::Json &entry) {
        const QString path = QString::fromUtf8(entry.getString("path"));
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo(root + path).isFile());
        EXPECT_EQ(entry.getInt("size"), QFileInfo(root + path).size());
        EXPECT_EQ(entry.getString("hashsum_file"), sha256Of(root + path));
    };
    const Korvane::Ptr<Korvane::Json> assets = meta->getChild("assets");
    ASSERT_TRUE(assets);
    ASSERT_EQ(assets->getNumChildren(), 1);
    const Korvane::Ptr<Korvane::Json> pine = assets->getChild(0);
    checkEntry(*pine.get());
    EXPECT_STREQ(pine->getString("path"), "data/addons/forest/pine.png");
    // The meta hash covers the asset's ".meta" file next to it, not the asset itself.
    EXPECT_EQ(pine->getString("hashsum_meta"), sha256Of(root + pine->getString("path") + ".meta"));
    const Asset *pine_asset = findAsset("addons/forest/pine.png");
    ASSERT_NE(pine_asset, nullptr);
    // The add-on's GUID must match the asset's own meta.
    EXPECT_EQ(KGUID::fromString(pine->getString("guid")), pine_asset->meta.guid);

    const Korvane::Ptr<Korvane::Json> files = meta->getChild("files");
    ASSERT_TRUE(files);
    ASSERT_EQ(files->getNumChildren(), 1);
    const Korvane::Ptr<Korvane::Json> licence = files->getChild(0);
    checkEntry(*licence.get());
    EXPECT_STREQ(licence->getString("path"), "data/addons/forest/LICENSE.txt");
}

TEST_F(ShowcaseTest, Images_DecodeAtTheirSizes)
{
    int images = 0;
    for (const QString &file : files_) {
        // extensionOf lowercases, so ".PNG" files are counted too.
        if (extensionOf(file) == "png") {
            ++images;
            EXPECT_FALSE(QImage(dataFolder() + file).isNull()) << file.toStdString();
        }
    }
    EXPECT_EQ(images, 10);

    const std::vector<std::tuple<const char *, int, int>> sizes = {{"textures/wood_alb.png", 64, 32},
        {"textures/wood_n.png", 32, 64}, {"textures/rock_alb.png", 32, 32}, {"textures/rock_alb_old.png", 32, 32}};
    for (const auto &[file, width, height] : sizes)
        EXPECT_EQ(QImage(dataFolder() + file).size(), QSize(width, height)) << file;

    // The old rock texture is a near copy: a few pixels apart, so the similar-asset search pairs them.
    const QImage rock(dataFolder() + "textures/rock_alb.png");
    const QImage old(dataFolder() + "textures/rock_alb_old.png");
    // Compares pixel by pixel; both images were checked above to be 32 by 32.
    int different = 0;
    for (int y = 0; y < rock.height(); ++y) {
        for (int x = 0; x < rock.width(); ++x)
            different += rock.pixel(x, y) != old.pixel(x, y);
    }
    EXPECT_GT(different, 0);
    // Between 1 and 7 differing pixels, so the two files are neither identical nor far apart.
    EXPECT_LT(different, 8);
}

} // namespace
