#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>

namespace as {
class AssetManager;
} // namespace as

namespace cleaner {

// References to GUIDs that no asset has: the lost GUID, the asset whose file holds the reference
// and, when a world node holds it, the node. Roles: 257 the lost GUID, 258 the asset file's GUID
// (both Korvane::KGUID), 259 the node name, 260 the node id (-1 outside any node).
class LostAssetsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        LostGuidRole = Qt::UserRole + 1,
        AssetGuidRole = Qt::UserRole + 2,
        NodeNameRole = Qt::UserRole + 3,
        NodeIdRole = Qt::UserRole + 4
    };

    struct Row
    {
        Korvane::KGUID lost_asset;
        Korvane::KGUID asset_file;
        QString node_name;
        int32_t node_id = -1;
    };

    explicit LostAssetsTableModel(as::AssetManager *asset_manager, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Taken whole, copied before the reset: memory that runs out leaves the table as it was.
    void reset(Korvane::Vector<Row> rows);
    void clear();

    // Every cell of the asset file's rows, row by row.
    QModelIndexList indexesOfAsset(const Korvane::KGUID &asset_guid) const;
    // Every cell of the asset file's rows of that node, row by row.
    QModelIndexList indexesOfNode(const Korvane::KGUID &asset_guid, int node_id) const;

public slots:
    void assetChanged(const Korvane::KGUID &asset_guid);
    void assetRemoved(const Korvane::KGUID &asset_guid);

private:
    const Row *validRow(const QModelIndex &index) const;

    Korvane::Vector<Row> rows_;
    as::AssetManager *asset_manager_;
};

} // namespace cleaner
