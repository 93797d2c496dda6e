/*
 * Shows a flat list of rows as a three-column Qt table: the lost asset's GUID as text, the base
 * name of the asset file that holds the reference, and the node's name. Further row fields reach
 * views through custom roles. reset replaces the list whole; assetChanged refreshes the rows of
 * one asset file and assetRemoved drops them. A row whose asset file GUID is invalid yields no
 * data and no flags.
 */
#include "LostAssetsTableModel.h"

#include "RowIndexes.h"

#include <editor_core/assets/AssetManager.h>

#include <korvane/KorvaneMetaTypes.h>

#include <utility>

namespace cleaner {

LostAssetsTableModel::LostAssetsTableModel(as::AssetManager *asset_manager, QObject *parent)
    : QAbstractTableModel(parent)
    , asset_manager_(asset_manager)
{
}

// A cell has no children: a table answers rows and columns for the root alone.
int LostAssetsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int LostAssetsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

const LostAssetsTableModel::Row *LostAssetsTableModel::validRow(const QModelIndex &index) const
{
    // The bounds check keeps an index that outlived a removal or reset from reading past the list.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    const Row &row = rows_[size_t(index.row())];
    return row.asset_file.isValid() ? &row : nullptr;
}

QVariant LostAssetsTableModel::data(const QModelIndex &index, int role) const
{
    const Row *row = validRow(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            // The lost GUID's string form is read as Latin-1.
            return QString::fromLatin1(row->lost_asset.makeString().get());
        case 1:
            // The base name is asked of the manager on every call, so a renamed asset shows its
            // new name once dataChanged is emitted.
            return asset_manager_->baseName(row->asset_file);
        case 2:
            return row->node_name;
        default:
            return {};
        }
    case LostGuidRole:
        return QVariant::fromValue(row->lost_asset);
    case AssetGuidRole:
        return QVariant::fromValue(row->asset_file);
    case NodeNameRole:
        return row->node_name;
    case NodeIdRole:
        return int(row->node_id);
    default:
        return {};
    }
}

QVariant LostAssetsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Lost Asset");
    case 1:
        return tr("Asset File");
    case 2:
        return tr("Node Name");
    default:
        return {};
    }
}

Qt::ItemFlags LostAssetsTableModel::flags(const QModelIndex &index) const
{
    // Rows without a valid asset file get no flags, so views can neither select nor enable them.
    return validRow(index) ? QAbstractTableModel::flags(index) : Qt::NoItemFlags;
}

void LostAssetsTableModel::reset(Korvane::Vector<Row> rows)
{
    // The begin and end calls bracket the swap so attached views drop every index into the old
    // rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void LostAssetsTableModel::clear()
{
    reset({});
}

QModelIndexList LostAssetsTableModel::indexesOfAsset(const Korvane::KGUID &asset_guid) const
{
    return rowIndexes(*this, rows_, [&](const Row &row) { return row.asset_file == asset_guid; });
}

QModelIndexList LostAssetsTableModel::indexesOfNode(const Korvane::KGUID &asset_guid, int node_id) const
{
    // A node is told apart only together with its asset file, as node ids are compared per asset.
    return rowIndexes(*this, rows_,
                      [&](const Row &row) { return row.asset_file == asset_guid && row.node_id == node_id; });
}

void LostAssetsTableModel::assetChanged(const Korvane::KGUID &asset_guid)
{
    for (int i = 0; i < rowCount(); ++i) {
        if (rows_[size_t(i)].asset_file == asset_guid)
            emit dataChanged(index(i, 0), index(i, columnCount() - 1), {Qt::DisplayRole});
    }
}

void LostAssetsTableModel::assetRemoved(const Korvane::KGUID &asset_guid)
{
    int i = 0;
    // i stays put after a removal because the next row slides into its place; rows A, A, B with A
    // removed lose row 0 twice, then B at 0 is kept.
    while (i < rowCount()) {
        if (rows_[size_t(i)].asset_file != asset_guid) {
            ++i;
            continue;
        }
        // Each row is removed in its own begin/end pair, so views stay in step between removals.
        beginRemoveRows(QModelIndex(), i, i);
        rows_.remove(size_t(i));
        endRemoveRows();
    }
}

} // namespace cleaner
