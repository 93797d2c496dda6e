#pragma once

#include <content_profiler/texture/data/TexturesList.h>

#include <korvane/KorvaneHashMap.h>

#include <QAbstractTableModel>

class ThumbnailProvider;

namespace tprof {

// The texture list as a six-column table, read in place. Keeps an index from asset GUID to its
// row (the last row of a GUID wins) so the window finds an asset's row at once.
class TexturesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        COLUMN_PATH,
        COLUMN_EXTENSION,
        COLUMN_RAM,
        COLUMN_VIDEO_MEMORY,
        COLUMN_FORMAT,
        COLUMN_RESOLUTION,
        COLUMN_COUNT,
    };

    enum Role
    {
        // The row's asset GUID (Korvane::KGUID); invalid for a row without an asset.
        GuidRole = Qt::UserRole + 1,
        // The row's video memory in bytes (qulonglong).
        VideoMemoryRole = Qt::UserRole + 2,
    };

    TexturesModel(ThumbnailProvider *thumbnail_provider, QObject *parent = nullptr);
    ~TexturesModel() override;

    // Shows the list (none: no rows); call after every change of its rows.
    void reset(const TexturesList *list);
    // Repaints the path and extension of the asset's rows.
    void updateAsset(const Korvane::KGUID &guid);
    // Column 0 of the asset's row; invalid when no row carries the GUID.
    QModelIndex indexOf(const Korvane::KGUID &guid) const;
    const TextureItem *itemAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant displayText(const TextureItem &item, int column) const;
    const TextureItem *itemAtRow(int row) const;

    ThumbnailProvider *thumbnail_provider_;
    const TexturesList *list_ = nullptr;
    Korvane::HashMap<Korvane::KGUID, const TextureItem *> index_;
};

} // namespace tprof
