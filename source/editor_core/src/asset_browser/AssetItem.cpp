/*
 * Builds one asset browser item for an asset GUID, with the type's icon, the file name as text,
 * the type's pretty name as tooltip, and the GUID, file path and base name in custom roles.
 */
#include <editor_core/asset_browser/AssetItem.h>

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>

#include <QFileInfo>
#include <QStandardItem>

namespace as {

// Keeps the GUID role in the slot just after Qt::UserRole.
static_assert(AssetGuidRole == Qt::UserRole + 1);

QStandardItem *makeAssetItem(const AssetManager &manager, const Korvane::KGUID &guid)
{
    const Asset asset = manager.asset(guid);
    // A GUID the manager does not know gives nullptr, which callers must check.
    if (asset.isNull())
        return nullptr;
    const QString path = manager.filePath(guid);
    // The caller owns the new item until a model takes it.
    auto *item = new QStandardItem(assetTypeIcon(asset.getType()), QFileInfo(path).fileName());
    item->setData(QVariant::fromValue(guid), AssetGuidRole);
    item->setData(path, AssetPathRole);
    item->setData(manager.baseName(guid), AssetBaseNameRole);
    item->setToolTip(typeToPrettyString(asset.getType()));
    return item;
}

} // namespace as
