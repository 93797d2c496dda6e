#pragma once

#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QIcon>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>

class Thumbnails;

namespace pkg::addon {

// The icons of an add-on's file tree: folders outside the data folder in coral, folders inside
// it plain, files inside it by their asset's thumbnail (or their type's icon when they are no
// asset), and no icon for files outside it. A thumbnail that arrives after its row asked for it
// refreshes that row.
class IconProvier : public QObject
{
    Q_OBJECT

public:
    // The thumbnails may be null: files then get no icon.
    explicit IconProvier(Thumbnails *thumbnails);

    // The icon of a file-tree row (its path, GUID and directory roles decide).
    QIcon icon(const QModelIndex &index);
    // Forgets the rows that wait for thumbnails; called when the file tree is cleared.
    void clearRequests();

private:
    void onThumbnailUpdated(const Korvane::KGUID &guid, const QIcon &icon);

    ThumbnailProvider provider_;
    QIcon coral_folder_icon_;
    QIcon folder_icon_;
    // The row that asked last for each asset's thumbnail.
    QHash<Korvane::KGUID, QPersistentModelIndex> requested_;
};

} // namespace pkg::addon
