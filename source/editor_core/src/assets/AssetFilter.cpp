#include <editor_core/assets/AssetFilter.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>

#include <algorithm>

namespace as {

std::shared_ptr<AssetFilter> AssetFilter::create(int type)
{
    auto filter = std::make_shared<AssetFilter>();
    filter->append(type);
    return filter;
}

std::shared_ptr<AssetFilter> AssetFilter::create(const Korvane::Vector<int> &types)
{
    auto filter = std::make_shared<AssetFilter>();
    for (int type : types)
        filter->append(type);
    return filter;
}

void AssetFilter::append(int type)
{
    if (std::find(types_.begin(), types_.end(), type) == types_.end())
        types_.append(type);
}

bool AssetFilter::acceptsType(int type) const
{
    return types_.empty() || std::find(types_.begin(), types_.end(), type) != types_.end();
}

bool AssetFilter::acceptsAsset(const Korvane::KGUID & /*guid*/) const
{
    return true;
}

bool AssetFilter::accepts(const AssetManager &manager, const Korvane::KGUID &guid) const
{
    const Asset asset = manager.asset(guid);
    return !asset.isNull() && acceptsType(asset.getType()) && acceptsAsset(guid);
}

Korvane::Vector<int> getAssetTypesForReplacing(int type)
{
    if (type <= BEGIN || type >= SIZE)
        return {};
    // What a world loads of a model is a mesh, of a material graph a material: the two kinds of
    // each pair stand in for each other. Every other type only for itself.
    switch (type) {
    case MESH:
    case MODEL:
        return {type, type == MESH ? int(MODEL) : int(MESH)};
    case MATERIAL:
    case MATERIAL_GRAPH:
        return {type, type == MATERIAL ? int(MATERIAL_GRAPH) : int(MATERIAL)};
    default:
        return {type};
    }
}

int assetTypeOfAssetOrRuntime(const AssetManager &manager, const Korvane::KGUID &asset_or_rt_guid)
{
    const Asset asset = manager.asset(asset_or_rt_guid);
    if (!asset.isNull())
        return asset.getType();
    if (!manager.hasRuntime(asset_or_rt_guid))
        return BEGIN;
    // A plain file runtime (a texture's source file, say) stands for the asset it belongs to.
    const int type = typeFromRuntimeType(manager.runtime(asset_or_rt_guid).getType());
    return type != BEGIN ? type : manager.assetByRuntimeGUID(asset_or_rt_guid).getType();
}

} // namespace as
