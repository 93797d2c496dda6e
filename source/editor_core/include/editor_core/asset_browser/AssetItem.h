#pragma once

#include <korvane/KorvaneGUID.h>

class QStandardItem;

namespace as {

class AssetManager;

// Item data of asset lists.
enum AssetItemRole {
    AssetGuidRole = 0x0100 + 1,  // Qt::UserRole + 1: the asset's GUID
    AssetPathRole,               // its absolute file path
    AssetBaseNameRole,           // its file name without extension
};

// A list item for an asset: its file name, type icon and type name as tool tip, with the
// roles above; null for an unknown GUID.
QStandardItem *makeAssetItem(const AssetManager &manager, const Korvane::KGUID &guid);

} // namespace as
