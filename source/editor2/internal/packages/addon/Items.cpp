/*
 * Rows of the add-on list and of an add-on's file tree answer data() per role from the value they
 * hold, and ignore the column. Every row is selectable and enabled, and none is editable.
 * File-tree rows pass their own model index to the shared IconProvier, which reads the path, GUID
 * and directory roles back from that same row to pick an icon.
 */
#include <packages/addon/Items.h>

#include <packages/addon/IconProvier.h>
#include <packages/addon/Manager.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QColor>
#include <QIcon>
#include <QString>

#include <utility>

namespace pkg::addon {

namespace {

// No ItemIsEditable flag, so views can't rename any row.
constexpr Qt::ItemFlags RowFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// Every text role of these rows goes through here, reading the Korvane strings as UTF-8.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

uint64_t entryBytes(const Meta::EntryInfo &entry)
{
    // A negative size counts as 0, so it never wraps to a huge unsigned value in the displayed
    // size or in any sum of sizes.
    return entry.size > 0 ? uint64_t(entry.size) : 0;
}

ListItem::ListItem(Meta meta)
    : meta_(std::move(meta))
{
}

QVariant ListItem::data(int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // Unknown roles answer an invalid QVariant, so views fall back to their defaults.
        return text(meta_.addon_name.get());
    case IdRole:
        return text(meta_.store_id.get());
    case MetaFileRole:
        return text(meta_.file_name.get());
    default:
        return {};
    }
}

Qt::ItemFlags ListItem::flags(int) const
{
    return RowFlags;
}

TreeDir::TreeDir(Korvane::String path, IconProvier *icon_provider)
    : path_(std::move(path))
    , icon_provider_(icon_provider)
{
}

QVariant TreeDir::data(int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // The stored path ends with "/", so that slash is trimmed before taking the basename. This
        // makes "data/textures/" display as "textures".
        return text(Korvane::String::basename(path_.trimLast("/").get()).get());
    case Qt::DecorationRole:
        return icon_provider_->icon(index());
    case PathRole:
        return text(path_.get());
    case DirectoryRole:
        return true;
    default:
        return {};
    }
}

Qt::ItemFlags TreeDir::flags(int) const
{
    return RowFlags;
}

TreeItem::TreeItem(Meta::EntryInfo entry, IconProvier *icon_provider)
    : entry_(std::move(entry))
    , icon_provider_(icon_provider)
{
}

QVariant TreeItem::data(int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // The file's own name followed by its size, as Korvane::String::memory formats it, in
        // brackets.
        return QStringLiteral("%1 [%2]")
            .arg(text(Korvane::String::basename(entry_.path.get()).get()),
                 text(Korvane::String::memory(entryBytes(entry_)).get()));
    case Qt::DecorationRole:
        return icon_provider_->icon(index());
    case Qt::ForegroundRole:
        return QColor(Qt::white);
    case IdRole:
        return QVariant::fromValue(entry_.guid);
    case PathRole:
        return text(entry_.path.get());
    case DirectoryRole:
        return false;
    case EditorPluginRole:
        // True only for an entry marked PluginFile whose path ends with the editor suffix. An
        // engine library carries PluginFile too, but it answers false here.
        return entry_.hasFlags(PluginFile)
            && Korvane::String::endsWith(entry_.path, getEditorPluginSuffix().get()) != 0;
    default:
        return {};
    }
}

Qt::ItemFlags TreeItem::flags(int) const
{
    return RowFlags;
}

} // namespace pkg::addon
