/*
 * Picks, from the assets carried by drag-and-drop data, the one a drop should put in place, and
 * makes delegates that hold an optional filter.
 */
#include <editor_core/widgets/AssetReplacerDelegate.h>

#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetsMimeDataHandler.h>

AssetReplacerDelegate::AssetReplacerDelegate(std::shared_ptr<as::AssetFilter> filter)
    : filter_(std::move(filter))
{
}

Korvane::KGUID AssetReplacerDelegate::replacement(const QMimeData *data, const as::AssetManager &manager) const
{
    const AssetsMimeDataHandler handler(data, manager);
    // The first asset the filter accepts wins; with no filter the first asset does, and a default
    // KGUID means none fits.
    for (const as::Asset &asset : handler.getAssets())
        if (!filter_ || filter_->accepts(manager, asset.getGUID()))
            return asset.getGUID();
    return {};
}

std::shared_ptr<AssetReplacerDelegate> AssetReplacerDelegateFactory::create(std::shared_ptr<as::AssetFilter> filter)
{
    return std::make_shared<AssetReplacerDelegate>(std::move(filter));
}
