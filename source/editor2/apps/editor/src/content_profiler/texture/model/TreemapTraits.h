#pragma once

#include <content_profiler/texture/data/TextureItem.h>

#include <core_base/widgets/TreemapItemTraits.h>

#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneGUID.h>

#include <QString>

namespace widgets {

// A texture in the treemap: labelled with its file name, showing its asset's thumbnail and
// selected by its asset GUID (several rows of one asset: the last one is found).
template <>
struct TreemapItemTraits<tprof::TextureItem>
{
    using Key = Korvane::KGUID;

    static QString label(const tprof::TextureItem &item) { return core::getBasename(item.path); }
    static const Korvane::KGUID &thumbnailGuid(const tprof::TextureItem &item) { return item.guid; }
    static const Key &key(const tprof::TextureItem &item) { return item.guid; }
};

} // namespace widgets
