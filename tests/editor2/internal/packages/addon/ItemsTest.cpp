/*
 * Tests the add-on view's rows: ListItem for one add-on meta, TreeDir for a folder and TreeItem
 * for a listed file, each checked role by role through data() and flags(). IconTree puts items
 * into a core::TreeModel as the presenter would, so IconProvier can choose icons by folder place,
 * file type or asset thumbnail, and can refresh a row whose thumbnail arrives late. Icons are
 * compared by QIcon::cacheKey, so equal keys mean the same icon was handed out.
 */
#include <packages/addon/IconProvier.h>
#include <packages/addon/Items.h>
#include <packages/addon/Manager.h>

#include <editor_core/models/TreeModel.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QColor>
#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using pkg::addon::IconProvier;
using pkg::addon::ListItem;
using pkg::addon::Meta;
using pkg::addon::TreeDir;
using pkg::addon::TreeItem;

// Short aliases for the roles the items answer; PluginRole is the editor-plugin mark, not an
// engine one.
constexpr int IdRole = pkg::addon::IdRole;
constexpr int PathRole = pkg::addon::PathRole;
constexpr int DirectoryRole = pkg::addon::DirectoryRole;
constexpr int PluginRole = pkg::addon::EditorPluginRole;
// Every row kind is expected to be selectable and enabled, but neither editable nor checkable.
constexpr Qt::ItemFlags RowFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// One asset GUID shared by every case that needs one; the tests compare it and never read its
// text.
const Korvane::KGUID Pine = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a070");

// Builds a meta entry that by default is a plain file (empty GUID) of size 0, flagged Checked and
// Present as a loaded and found entry is.
Meta::EntryInfo entry(const char *path, int32_t size = 0, const Korvane::KGUID &guid = Korvane::KGUID(),
                      uint32_t flags = pkg::addon::Checked | pkg::addon::Present)
{
    Meta::EntryInfo info;
    info.path = path;
    info.size = size;
    info.guid = guid;
    info.flags = flags;
    return info;
}

QString editorPlugin(const char *name)
{
    return QString::fromUtf8(name) + QString::fromUtf8(pkg::addon::getEditorPluginSuffix().get());
}

QString enginePlugin(const char *name)
{
    return QString::fromUtf8(name) + QString::fromUtf8(pkg::addon::getEnginePluginSuffix().get());
}

TEST(AddonItemsTest, ListItem_NameStoreIdAndMetaFileOnly)
{
    // An empty add-on name is shown empty rather than replaced by the store id, and the meta file
    // name is reported under its own role even when it differs from the store id.
    for (const char *name : {"Forest Pack", ""}) {
        Meta meta;
        meta.store_id = "forest_pack";
        meta.addon_name = name;
        meta.file_name = "forest_pack_renamed";
        const ListItem item(meta);
        EXPECT_EQ(item.data(0, Qt::DisplayRole).toString(), QString::fromUtf8(name));
        EXPECT_EQ(item.data(0, IdRole).toString(), QStringLiteral("forest_pack"));
        EXPECT_EQ(item.data(0, pkg::addon::MetaFileRole).toString(), QStringLiteral("forest_pack_renamed"));
        // A list row carries no icon, colour, path or plugin mark, so each of these roles must
        // give an invalid QVariant.
        for (const int role : {int(Qt::DecorationRole), int(Qt::ForegroundRole), PathRole, DirectoryRole, PluginRole})
            EXPECT_FALSE(item.data(0, role).isValid()) << role;
        EXPECT_EQ(item.flags(0), RowFlags);
    }
}

TEST(AddonItemsTest, TreeDir_LastComponentAndPath)
{
    IconProvier icons(nullptr);
    const struct
    {
        const char *path;
        const char *shown;
    } cases[] = {{"data/models/", "models"}, {"data", "data"}, {"bin/", "bin"}};
    for (const auto &c : cases) {
        const TreeDir dir(Korvane::String(c.path), &icons);
        EXPECT_EQ(dir.data(0, Qt::DisplayRole).toString(), QString::fromUtf8(c.shown)) << c.path;
        EXPECT_EQ(dir.data(0, PathRole).toString(), QString::fromUtf8(c.path));
        EXPECT_EQ(dir.data(0, DirectoryRole), QVariant(true));
        EXPECT_FALSE(dir.data(0, IdRole).isValid());
        EXPECT_FALSE(dir.data(0, PluginRole).isValid());
        EXPECT_FALSE(dir.data(0, Qt::ForegroundRole).isValid());
        EXPECT_EQ(dir.flags(0), RowFlags);
    }
}

TEST(AddonItemsTest, TreeItem_NameSizeIdAndPluginMark)
{
    IconProvier icons(nullptr);
    const QByteArray editor = editorPlugin("bin/forest").toUtf8();
    const QByteArray engine = enginePlugin("bin/forest").toUtf8();
    // PluginFile on top of Checked and Present; the editor-plugin mark needs both this flag and
    // the editor suffix.
    const uint32_t plugin = pkg::addon::Checked | pkg::addon::Present | pkg::addon::PluginFile;
    // Sizes are shown in B or KB: 1536 gives 1.5KB, 2048 gives 2KB, 12 stays 12B. Only the
    // editor-suffixed entry that also has PluginFile gets the mark; the engine-suffixed entry and
    // the editor file without the flag do not.
    const struct
    {
        Meta::EntryInfo entry;
        QString shown;
        bool editor_plugin;
    } cases[] = {
        {entry("data/textures/stone.dds", 1536, Pine), "stone.dds [1.5KB]", false},
        {entry("LICENSE.txt", 12), "LICENSE.txt [12B]", false},
        // A broken meta's negative size counts as nothing.
        {entry("data/broken.txt", -5), "broken.txt [0B]", false},
        {entry(editor.constData(), 2048, Korvane::KGUID(), plugin), editorPlugin("forest") + " [2KB]", true},
        {entry(engine.constData(), 0, Korvane::KGUID(), plugin), enginePlugin("forest") + " [0B]", false},
        {entry(editor.constData()), editorPlugin("forest") + " [0B]", false},
    };
    for (const auto &c : cases) {
        const TreeItem item(c.entry, &icons);
        const QString path = QString::fromUtf8(c.entry.path.get());
        EXPECT_EQ(item.data(0, Qt::DisplayRole).toString(), c.shown) << qPrintable(path);
        EXPECT_EQ(item.data(0, PathRole).toString(), path);
        EXPECT_EQ(item.data(0, DirectoryRole), QVariant(false));
        EXPECT_EQ(item.data(0, PluginRole), QVariant(c.editor_plugin)) << qPrintable(path);
        // Every listed file is drawn white, whatever its kind.
        EXPECT_EQ(item.data(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        // A plain file answers with the empty GUID, not with nothing.
        const QVariant id = item.data(0, IdRole);
        // Checked first so that value<KGUID>() below reads a real GUID and not a default made from
        // an unrelated variant.
        ASSERT_TRUE(id.canConvert<Korvane::KGUID>());
        EXPECT_EQ(id.value<Korvane::KGUID>(), c.entry.guid);
        EXPECT_EQ(item.flags(0), RowFlags);
    }
}

// A file tree in a model, as the presenter builds one.
struct IconTree
{
    // The provider is built on the given Thumbnails; the item tests above pass null and never read
    // an icon role.
    explicit IconTree(Thumbnails *thumbnails)
        : icons(thumbnails)
    {
    }

    core::TreeItem *add(core::TreeItem *item)
    {
        // Items hang from the model's root, so their index() is valid and data() through the model
        // reaches them.
        model.rootItem()->pushBack(item);
        return item;
    }
    qint64 iconKey(core::TreeItem *item) const
    {
        // Reads the icon through the model, as a view does; the tests show this read is what marks
        // an asset as drawn. A null icon has cache key 0.
        return model.data(item->index(), Qt::DecorationRole).value<QIcon>().cacheKey();
    }

    IconProvier icons;
    core::TreeModel model;
};

TEST(AddonItemsTest, Icons_FoldersByPlaceFilesByTypeOrThumbnail)
{
    Thumbnails thumbnails;
    IconTree tree(&thumbnails);
    auto *bin = tree.add(new TreeDir(Korvane::String("bin/"), &tree.icons));
    auto *other_case = tree.add(new TreeDir(Korvane::String("Data/"), &tree.icons));
    auto *data = tree.add(new TreeDir(Korvane::String("data/"), &tree.icons));
    auto *rooted = tree.add(new TreeDir(Korvane::String("/data/forest/"), &tree.icons));
    auto *outside = tree.add(new TreeItem(entry("bin/p.so", 1, Pine), &tree.icons));
    auto *plain = tree.add(new TreeItem(entry("data/notes.TXT"), &tree.icons));
    auto *asset = tree.add(new TreeItem(entry("/data/forest/pine.png", 1, Pine), &tree.icons));

    // 'Data/' gets bin's icon rather than data's, so the place match is case-sensitive;
    // '/data/forest/' gets data's icon despite the leading slash and the extra depth.
    const qint64 coral = tree.iconKey(bin);
    EXPECT_NE(coral, 0);
    EXPECT_EQ(tree.iconKey(other_case), coral);
    const qint64 folder = tree.iconKey(data);
    EXPECT_NE(folder, 0);
    EXPECT_NE(folder, coral);
    EXPECT_EQ(tree.iconKey(rooted), folder);
    // A file under bin/ has no icon even with a GUID; a plain file's icon comes from its extension
    // in lower case ('TXT' gives the 'txt' icon), and an asset's icon from the thumbnail for its
    // GUID.
    EXPECT_EQ(tree.iconKey(outside), 0);
    EXPECT_EQ(tree.iconKey(plain), thumbnails.getTypedIcon(QStringLiteral("txt")).cacheKey());
    EXPECT_EQ(tree.iconKey(asset), thumbnails.requestIcon(Pine).cacheKey());
}

TEST(AddonItemsTest, Icons_LateThumbnailRefreshesItsRowUntilTheTreeIsCleared)
{
    Thumbnails thumbnails;
    IconTree tree(&thumbnails);
    tree.add(new TreeDir(Korvane::String("data/"), &tree.icons));
    auto *asset = tree.add(new TreeItem(entry("data/pine.png", 1, Pine), &tree.icons));
    QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);

    // Not drawn yet: nothing to refresh.
    emit thumbnails.updateThumbnail(Pine, QIcon());
    // The signal is emitted by hand, as Thumbnails would; because the icon was never read, the
    // provider has no row to refresh.
    EXPECT_EQ(changed.count(), 0);

    tree.iconKey(asset);
    emit thumbnails.updateThumbnail(Pine, QIcon());
    // After one read, a single dataChanged covers exactly the asset's row and only the decoration
    // role.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), asset->index());
    EXPECT_EQ(changed[0][1].toModelIndex(), asset->index());
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{Qt::DecorationRole});

    // Once the model and the provider's pending requests are cleared, the same thumbnail must not
    // reach a row that no longer exists, so the count stays at 1.
    tree.model.clear();
    tree.icons.clearRequests();
    emit thumbnails.updateThumbnail(Pine, QIcon());
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
