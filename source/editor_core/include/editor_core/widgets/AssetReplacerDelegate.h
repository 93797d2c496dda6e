#pragma once

#include <korvane/KorvaneGUID.h>

#include <memory>

class QMimeData;

namespace as {
class AssetFilter;
class AssetManager;
} // namespace as

// Decides what a drop on an asset field puts in place of its value: the first dragged asset
// that the field's filter offers.
class AssetReplacerDelegate
{
public:
    explicit AssetReplacerDelegate(std::shared_ptr<as::AssetFilter> filter);

    // The GUID of the asset that takes the field's place; empty when the drop offers none.
    Korvane::KGUID replacement(const QMimeData *data, const as::AssetManager &manager) const;

private:
    std::shared_ptr<as::AssetFilter> filter_;
};

class AssetReplacerDelegateFactory
{
public:
    // A null filter lets every asset replace the value.
    static std::shared_ptr<AssetReplacerDelegate> create(std::shared_ptr<as::AssetFilter> filter);
};
