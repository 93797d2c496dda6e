#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>

#include <cstdint>

namespace tprof {

// One texture the engine reported, joined with the asset it comes from.
struct TextureItem
{
    // The asset's GUID; empty when the texture belongs to no asset.
    Korvane::KGUID guid;
    // The data-relative path of the asset's file, or the path as the engine printed it.
    QString path;
    // Lower-case extension of that path.
    QString extension;
    // Empty, and every number 0, for a texture that is not loaded.
    QString format;
    uint64_t ram_usage = 0;
    uint64_t vram_usage = 0;
    int texture_width = 0;
    int texture_height = 0;
    // The asset lies in the engine's core content.
    bool is_core = false;

    // A texture counts as loaded when it takes video memory. A loaded texture should also have
    // a format, RAM and a size; odd engine output that breaks this is reported, not fatal.
    bool isLoaded() const;
};

} // namespace tprof
