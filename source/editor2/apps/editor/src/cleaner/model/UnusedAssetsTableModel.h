#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QAbstractTableModel>
#include <QIcon>
#include <QModelIndexList>

class ThumbnailProvider;

namespace as {
class AssetManager;
class DirIconStorage;
} // namespace as

namespace cleaner {

// The unused assets of the last analysis, then the empty folders it found. Rows only go between
// two analyses: an asset row with its asset, a folder row with its folder or when the folder
// receives content. Roles: 257 an asset row's GUID (Korvane::KGUID), 258 a folder row's path
// (Korvane::String, without a trailing "/").
class UnusedAssetsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { GuidRole = Qt::UserRole + 1, PathRole = Qt::UserRole + 2 };

    struct Row
    {
        enum Kind : int32_t { Asset = 0, Folder = 1 };

        int32_t kind = Asset;
        Korvane::KGUID guid;
        Korvane::String path;
    };

    // `data_path` is the engine's data folder; folders are shown relative to it.
    UnusedAssetsTableModel(as::AssetManager *asset_manager, ThumbnailProvider *thumbnail_provider,
                           as::DirIconStorage *dir_icons, const char *data_path, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Replaces the table: the assets in the given order, then the folders (a trailing "/" is
    // dropped).
    void reset(const Korvane::Vector<Korvane::KGUID> &assets, const Korvane::Vector<Korvane::String> &folders);
    void clear();

    // Column 0 of the asset's row; invalid when it is not listed.
    QModelIndex indexOf(const Korvane::KGUID &guid) const;
    // Both cells of the asset's row; empty when it is not listed.
    QModelIndexList indexesOf(const Korvane::KGUID &guid) const;
    int rowOfAsset(const Korvane::KGUID &guid) const;
    // The folder's row by the rule of dirRemoved, or -1.
    int rowOfFolder(const Korvane::String &path) const;

public slots:
    void dirRemoved(const Korvane::String &dir);
    // A folder that receives content (a folder or an asset at `path`) is no longer empty.
    void dirOrAssetAdded(const Korvane::String &path);
    void assetChanged(const Korvane::KGUID &asset_guid);
    void assetRemoved(const Korvane::KGUID &asset_guid);

public:
    // Redraws the asset's icon; the view asks the provider again, so `icon` is not kept.
    void refreshThumbnail(const Korvane::KGUID &guid, const QIcon &icon);

private:
    const Row *validRow(const QModelIndex &index) const;
    QString shownFolderPath(const Korvane::String &path) const;
    void removeRow(int row);
    void notifyFirstCell(int row, int role);

    Korvane::Vector<Row> rows_;
    as::AssetManager *asset_manager_;
    ThumbnailProvider *thumbnail_provider_;
    as::DirIconStorage *dir_icons_;
    const char *data_path_;
};

} // namespace cleaner
