#pragma once

#include <editor_core/assets/AssetTypes.h>

namespace cleaner {

// Whether the cleaner lists an asset for the user: an indexed, visible file of a known asset
// type other than shaders, which the user never handles as assets.
inline bool isListableAsset(int type, bool indexed, bool hidden)
{
    return indexed && !hidden && type > as::BEGIN && type <= as::MATERIAL_SUBGRAPH && type != as::SHADER;
}

} // namespace cleaner
