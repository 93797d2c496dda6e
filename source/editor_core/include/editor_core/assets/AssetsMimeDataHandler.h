#pragma once

#include <editor_core/assets/Asset.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

class QMimeData;

namespace as {
class AssetManager;
}

// The assets a drag carries: the asset browser puts the GUIDs of the dragged assets into the
// drag's data, and whatever accepts drops of assets reads them back here, by asset type.
class AssetsMimeDataHandler
{
public:
    // The data of a drag of these assets; the caller (or the drag) owns it.
    static QMimeData *createMimeData(const Korvane::Vector<Korvane::KGUID> &assets);
    // Whether the data holds dragged assets at all.
    static bool supports(const QMimeData *data);

    // The dragged assets that `manager` knows, in drag order; GUIDs it does not know (removed
    // meanwhile, or junk) are left out.
    AssetsMimeDataHandler(const QMimeData *data, const as::AssetManager &manager);

    bool hasAssets(int type) const;
    // The dragged assets of one type, in drag order.
    Korvane::Vector<as::Asset> getAssets(int type) const;
    const Korvane::Vector<as::Asset> &getAssets() const { return assets_; }

private:
    Korvane::Vector<as::Asset> assets_;
};
