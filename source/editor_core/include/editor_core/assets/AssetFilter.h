#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <memory>

namespace as {

class AssetManager;

// Which assets an asset picker offers: those of the filter's types that pass the per-asset test.
// A filter without types offers every asset. Derived filters narrow the choice further by
// overriding the per-asset test.
class AssetFilter
{
public:
    AssetFilter() = default;
    virtual ~AssetFilter() = default;
    AssetFilter(const AssetFilter &) = delete;
    AssetFilter &operator=(const AssetFilter &) = delete;

    static std::shared_ptr<AssetFilter> create(int type);
    static std::shared_ptr<AssetFilter> create(const Korvane::Vector<int> &types);

    // Offers assets of one more type as well.
    void append(int type);
    const Korvane::Vector<int> &types() const { return types_; }
    bool acceptsType(int type) const;

    // The test of one asset, by its GUID, beyond its type; the base accepts every asset.
    virtual bool acceptsAsset(const Korvane::KGUID &guid) const;

    // Whether the asset manager's asset with that GUID is offered: its type and its own test.
    bool accepts(const AssetManager &manager, const Korvane::KGUID &guid) const;

private:
    Korvane::Vector<int> types_;
};

// The asset types that may take the place of an asset of `type` wherever it is referenced; an
// asset may always be replaced by one of its own type. Empty for codes that name no asset type.
Korvane::Vector<int> getAssetTypesForReplacing(int type);

// The asset type a GUID stands for: the type of the asset with that GUID, else the type the
// runtime with that GUID stands for (a plain file runtime: its asset's type); BEGIN when it
// names neither.
int assetTypeOfAssetOrRuntime(const AssetManager &manager, const Korvane::KGUID &asset_or_rt_guid);

} // namespace as
