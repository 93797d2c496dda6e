/*
 * Serves lost runtime references as a flat three-column table: one Row per runtime path and user,
 * showing the path, asset name and node name, with the asset GUID and node id available under the
 * custom roles. Rows are appended one at a time, dropped by runtime path in a single reset, or
 * cleared. The lists from indexesOfAsset and indexesOfNode hold every cell of the matching rows,
 * so a view can select those rows whole.
 */
#include "LostRuntimesTableModel.h"

#include "RowIndexes.h"

#include <korvane/KorvaneMetaTypes.h>

#include <algorithm>

namespace cleaner {

LostRuntimesTableModel::LostRuntimesTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// A cell has no children: a table answers rows and columns for the root alone.
int LostRuntimesTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int LostRuntimesTableModel::columnCount(const QModelIndex &parent) const
{
    // The three columns are runtime path, asset name and node name, in the order data and
    // headerData use.
    return parent.isValid() ? 0 : 3;
}

QVariant LostRuntimesTableModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model state, or from past the end, get an empty QVariant instead of
    // reading outside rows_.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row &row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return row.runtime_path;
        case 1:
            return row.asset_name;
        case 2:
            return row.node_name;
        default:
            return {};
        }
    // The custom roles answer for any column of the row, so the GUID and id can be read from
    // whichever cell a view hands back.
    case AssetGuidRole:
        return QVariant::fromValue(row.asset);
    case NodeIdRole:
        return int(row.node_id);
    default:
        return {};
    }
}

QVariant LostRuntimesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Runtime Path");
    case 1:
        return tr("Asset");
    case 2:
        return tr("Node name");
    default:
        return {};
    }
}

void LostRuntimesTableModel::append(const Row &row)
{
    // The new row's position is the old count, so a table of 4 rows announces row 4 and then fills
    // it.
    const int at = rowCount();
    // Room first: memory that runs out once the views wait for the row would leave them waiting.
    rows_.reserve(rows_.size() + 1);
    beginInsertRows(QModelIndex(), at, at);
    rows_.append(row);
    endInsertRows();
}

void LostRuntimesTableModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void LostRuntimesTableModel::removeRuntimes(const Korvane::Hash<QString> &runtime_paths)
{
    // A single reset covers any number of removed rows, so views are not told about each one in
    // turn; remove_if keeps the surviving rows in their order.
    beginResetModel();
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                               [&](const Row &row) { return runtime_paths.contains(row.runtime_path); }),
                rows_.end());
    endResetModel();
}

QModelIndexList LostRuntimesTableModel::indexesOfAsset(const Korvane::KGUID &asset_guid) const
{
    // Matching is by asset alone, so every node row of that asset file is included.
    return rowIndexes(*this, rows_, [&](const Row &row) { return row.asset == asset_guid; });
}

QModelIndexList LostRuntimesTableModel::indexesOfNode(const Korvane::KGUID &asset_guid, int node_id) const
{
    return rowIndexes(*this, rows_, [&](const Row &row) { return row.asset == asset_guid && row.node_id == node_id; });
}

} // namespace cleaner
