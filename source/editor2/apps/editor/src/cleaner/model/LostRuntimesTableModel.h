#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneVector.h>

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>

namespace cleaner {

// Runtime files that are referenced but lost, one row per user of each. Roles: 257 the using
// asset's GUID (Korvane::KGUID), 258 the using node's id.
class LostRuntimesTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { AssetGuidRole = Qt::UserRole + 1, NodeIdRole = Qt::UserRole + 2 };

    struct Row
    {
        QString runtime_path;
        QString asset_name;
        QString node_name;
        Korvane::KGUID asset;
        int32_t node_id = -1;
    };

    explicit LostRuntimesTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void append(const Row &row);
    void clear();
    // Drops the rows of these runtime files (exact paths) in one reset.
    void removeRuntimes(const Korvane::Hash<QString> &runtime_paths);

    QModelIndexList indexesOfAsset(const Korvane::KGUID &asset_guid) const;
    QModelIndexList indexesOfNode(const Korvane::KGUID &asset_guid, int node_id) const;

private:
    Korvane::Vector<Row> rows_;
};

} // namespace cleaner
