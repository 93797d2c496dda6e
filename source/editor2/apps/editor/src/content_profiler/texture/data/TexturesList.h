#pragma once

#include "TextureItem.h"

#include <korvane/KorvaneVector.h>

namespace as {
class AssetManager;
}

namespace tprof {

// The texture profiler's rows in the order the engine printed them, each joined with its asset
// through the asset manager. Several rows may belong to one asset. GUI thread only.
class TexturesList
{
public:
    explicit TexturesList(as::AssetManager *asset_manager);

    int count() const { return int(items_.size()); }
    const TextureItem &at(int index) const { return items_.at(size_t(index)); }

    // Joins a printed texture with its asset (else with an existing file of that path) and
    // appends it; false when the texture is neither and was dropped.
    bool addFromLog(const QString &path, const QString &format, uint64_t ram_usage, uint64_t vram_usage,
                    int texture_width, int texture_height);
    bool addNotLoaded(const QString &path);
    void append(const Korvane::KGUID &guid, const QString &path, const QString &extension, const QString &format,
                uint64_t ram_usage, uint64_t vram_usage, int texture_width, int texture_height, bool is_core);

    // Removes every row of the asset, keeping the order of the rest; true when one went.
    bool removeAsset(const Korvane::KGUID &guid);
    // Takes the asset's current path and extension into its rows; true when a row changed.
    bool updateAsset(const Korvane::KGUID &guid);
    void clear();

private:
    Korvane::Vector<TextureItem> items_;
    as::AssetManager *asset_manager_;
};

} // namespace tprof
