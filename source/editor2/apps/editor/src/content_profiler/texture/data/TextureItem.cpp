/*
 * A texture counts as loaded by its video memory alone; the other fields are only checked for
 * agreement.
 */
#include "TextureItem.h"

#include <korvane/Assert.h>

namespace tprof {

namespace {

void checkLoadedness(const TextureItem &item, bool loaded)
{
    const QString &format = item.format;
    const uint64_t ram_usage = item.ram_usage;
    const uint64_t vram_usage = item.vram_usage;
    const int texture_width = item.texture_width;
    const int texture_height = item.texture_height;
    // For example, vram_usage 0 with format "DXT1" raises the soft assert, yet isLoaded still
    // returns false.
    SOFT_ASSERT(loaded ==
                (!format.isEmpty() && ram_usage && vram_usage && (texture_width > 0) && (texture_height > 0)));
}

} // namespace

bool TextureItem::isLoaded() const
{
    const bool loaded = vram_usage != 0;
    checkLoadedness(*this, loaded);
    return loaded;
}

} // namespace tprof
