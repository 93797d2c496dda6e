/*
 * Lists the unused assets of an analysis and then its empty folders as a two-column table of name
 * and type. Names, types and icons are read from the asset manager, thumbnail provider and folder
 * icon storage whenever a view asks, so rows hold only a kind with a GUID or a path. reset builds
 * the new row list before it swaps it in. The slots then drop single rows when an asset or folder
 * is removed or a folder gets content, and repaint an asset's name cell or icon when it changes.
 * Every lookup is a linear scan of rows_.
 */
#include "UnusedAssetsTableModel.h"

#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneMetaTypes.h>

#include <utility>

namespace cleaner {

namespace {

QString fromUtf8(const Korvane::String &text)
{
    return QString::fromUtf8(text.get(), text.size());
}

} // namespace

UnusedAssetsTableModel::UnusedAssetsTableModel(as::AssetManager *asset_manager, ThumbnailProvider *thumbnail_provider,
                                               as::DirIconStorage *dir_icons, const char *data_path, QObject *parent)
    : QAbstractTableModel(parent)
    , asset_manager_(asset_manager)
    , thumbnail_provider_(thumbnail_provider)
    , dir_icons_(dir_icons)
    , data_path_(data_path)
{
    // Wired once here, so each thumbnail the provider finishes repaints only that asset's icon
    // cell.
    connect(thumbnail_provider_, &ThumbnailProvider::updateThumbnail, this, &UnusedAssetsTableModel::refreshThumbnail);
}

// A cell has no children: a table answers rows and columns for the root alone.
int UnusedAssetsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int UnusedAssetsTableModel::columnCount(const QModelIndex &parent) const
{
    // Column 0 holds the name and icon, column 1 the type.
    return parent.isValid() ? 0 : 2;
}

const UnusedAssetsTableModel::Row *UnusedAssetsTableModel::validRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    const Row &row = rows_[size_t(index.row())];
    // A row counts only if its kind's key is set: an asset row needs a valid GUID and a folder row
    // a non-empty path, and any other kind is rejected. Rejected rows yield no data and no flags.
    const bool valid = row.kind == Row::Asset ? row.guid.isValid() : row.kind == Row::Folder && !row.path.empty();
    return valid ? &row : nullptr;
}

QVariant UnusedAssetsTableModel::data(const QModelIndex &index, int role) const
{
    const Row *row = validRow(index);
    if (!row)
        return {};
    const bool asset = row->kind == Row::Asset;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return asset ? asset_manager_->baseName(row->guid) : shownFolderPath(row->path);
        if (index.column() == 1)
            return asset ? as::typeToPrettyString(asset_manager_->asset(row->guid).getType()) : QStringLiteral("Folder");
        return {};
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        // The icon is requested anew on each paint; refreshThumbnail later makes the view ask
        // again once the provider has an update.
        return asset ? thumbnail_provider_->requestIcon(row->guid) : dir_icons_->folder(false, true);
    case GuidRole:
        // GuidRole answers only on asset rows and PathRole only on folder rows; the other kind
        // gets an invalid QVariant.
        return asset ? QVariant::fromValue(row->guid) : QVariant();
    case PathRole:
        return asset ? QVariant() : QVariant::fromValue(row->path);
    default:
        return {};
    }
}

QVariant UnusedAssetsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr("File Name");
    if (section == 1)
        return tr("Asset Type");
    return {};
}

Qt::ItemFlags UnusedAssetsTableModel::flags(const QModelIndex &index) const
{
    // Rows that fail validRow can be neither selected nor enabled.
    return validRow(index) ? QAbstractTableModel::flags(index) : Qt::NoItemFlags;
}

void UnusedAssetsTableModel::reset(const Korvane::Vector<Korvane::KGUID> &assets,
                                   const Korvane::Vector<Korvane::String> &folders)
{
    // Made before the reset: memory that runs out leaves the table as it was.
    Korvane::Vector<Row> rows;
    rows.reserve(assets.size() + folders.size());
    for (const Korvane::KGUID &guid : assets)
        rows.append(Row{Row::Asset, guid, Korvane::String()});
    for (const Korvane::String &folder : folders) {
        Korvane::String path = folder;
        // Stored without the trailing slash, the same form rowOfFolder compares against after
        // trimming.
        if (Korvane::String::endsWith(path, "/", true))
            path.remove(path.size() - 1);
        rows.append(Row{Row::Folder, Korvane::KGUID(), path});
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void UnusedAssetsTableModel::clear()
{
    // Going through reset gives views one model reset, even for an empty table.
    reset({}, {});
}

QModelIndex UnusedAssetsTableModel::indexOf(const Korvane::KGUID &guid) const
{
    const int row = rowOfAsset(guid);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QModelIndexList UnusedAssetsTableModel::indexesOf(const Korvane::KGUID &guid) const
{
    const int row = rowOfAsset(guid);
    // Both columns, so a view can select the whole row.
    return row < 0 ? QModelIndexList() : QModelIndexList{index(row, 0), index(row, 1)};
}

int UnusedAssetsTableModel::rowOfAsset(const Korvane::KGUID &guid) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (rows_[size_t(i)].kind == Row::Asset && rows_[size_t(i)].guid == guid)
            return i;
    }
    return -1;
}

int UnusedAssetsTableModel::rowOfFolder(const Korvane::String &path) const
{
    // Trimmed so that "x/" and "x" find the same row, since reset stored folder paths without the
    // slash.
    const auto trimmed = path.trimLast("/");
    for (int i = 0; i < rowCount(); ++i) {
        if (rows_[size_t(i)].kind == Row::Folder && rows_[size_t(i)].path == trimmed)
            return i;
    }
    return -1;
}

void UnusedAssetsTableModel::dirRemoved(const Korvane::String &dir)
{
    const int row = rowOfFolder(dir);
    if (row >= 0)
        removeRow(row);
}

void UnusedAssetsTableModel::dirOrAssetAdded(const Korvane::String &path)
{
    const QString added = fromUtf8(path);
    for (int i = 0; i < rowCount(); ++i) {
        // The scan stops at the first folder row that core::isNestedPath matches against the added
        // path, so each call removes at most one row. It also ends right after removeRow, because
        // the rows past that point have moved up by one.
        if (rows_[size_t(i)].kind == Row::Folder && core::isNestedPath(fromUtf8(rows_[size_t(i)].path), added)) {
            removeRow(i);
            return;
        }
    }
}

void UnusedAssetsTableModel::assetChanged(const Korvane::KGUID &asset_guid)
{
    // Only the name cell's DisplayRole is announced; rowOfAsset gives -1 for an unlisted asset,
    // and notifyFirstCell then does nothing.
    notifyFirstCell(rowOfAsset(asset_guid), Qt::DisplayRole);
}

void UnusedAssetsTableModel::assetRemoved(const Korvane::KGUID &asset_guid)
{
    const int row = rowOfAsset(asset_guid);
    if (row >= 0)
        removeRow(row);
}

void UnusedAssetsTableModel::refreshThumbnail(const Korvane::KGUID &guid, const QIcon &)
{
    // The icon argument is not used; the view fetches the icon again from the provider.
    notifyFirstCell(rowOfAsset(guid), Qt::DecorationRole);
}

QString UnusedAssetsTableModel::shownFolderPath(const Korvane::String &path) const
{
    const auto rel = Korvane::String::relname(data_path_, path.get());
    const QString shown = fromUtf8(rel);
    // For example, a relative path "configs/x" is shown as it is, while "levels/empty" is shown as
    // "data/levels/empty".
    return Korvane::String::startsWith(rel, "configs/", true) ? shown : QStringLiteral("data/") + shown;
}

void UnusedAssetsTableModel::removeRow(int row)
{
    // The begin and end calls bracket the erase, so views drop exactly that row and keep the rows
    // after it.
    beginRemoveRows(QModelIndex(), row, row);
    rows_.remove(size_t(row));
    endRemoveRows();
}

void UnusedAssetsTableModel::notifyFirstCell(int row, int role)
{
    // -1 means the asset is not listed, so there is no cell to notify.
    if (row < 0)
        return;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {role});
}

} // namespace cleaner
