/*
 * Defines the texture groupings of the treemap, each deriving one key from a TextureItem.
 * createGroupBy maps the Group By list's index to a new grouping owned by the caller.
 */
#include "TreemapGroupings.h"

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportParams.h>

namespace widgets {
// Instantiated here for textures to match the extern declaration in the header, so other files use
// this one copy.
template std::unique_ptr<ITreemapGroupAlgo<tprof::TextureItem>> createGroupByExt<tprof::TextureItem>();
}

namespace tprof {

QString GroupByPostfix::key(const TextureItem &item) const
{
    const QString postfix = as::TextureImportParams::getPostfix(item.path);
    return postfix.isEmpty() ? core::getExtensionLowercase(item.path) : postfix;
}

GroupByPreset::GroupByPreset(as::AssetManager *asset_manager)
    : asset_manager_(asset_manager)
{
}

QString GroupByPreset::key(const TextureItem &item) const
{
    as::TextureImportParams params;
    // Without an asset manager or a known asset, default import parameters supply the preset, so
    // all such textures fall into one group.
    if (asset_manager_) {
        const as::Asset asset = asset_manager_->asset(item.guid);
        if (!asset.isNull())
            params.fromParams(asset.getParams());
    }
    return params.getPreset();
}

long long GroupByResolution::key(const TextureItem &item) const
{
    // Widened before multiplying: 65536 by 65536 would overflow a 32-bit int.
    return (long long)(item.texture_width) * (long long)(item.texture_height);
}

QString GroupByFormat::key(const TextureItem &item) const
{
    return item.format;
}

std::unique_ptr<TextureGroupAlgo> createGroupBy(int index, as::AssetManager *asset_manager)
{
    switch (index) {
    case 0:
        return std::make_unique<widgets::GroupByDefault<TextureItem>>();
    case 1:
        return std::make_unique<GroupByPostfix>();
    case 2:
        return std::make_unique<GroupByPreset>(asset_manager);
    case 3:
        return widgets::createGroupByExt<TextureItem>();
    case 4:
        return std::make_unique<widgets::GroupByDir<TextureItem>>();
    case 5:
        return std::make_unique<GroupByResolution>();
    case 6:
        return std::make_unique<GroupByFormat>();
    default:
        return nullptr;
    }
}

} // namespace tprof
