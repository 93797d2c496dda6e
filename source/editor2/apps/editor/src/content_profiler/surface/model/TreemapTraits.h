#pragma once

#include "SurfaceItem.h"

#include <core_base/widgets/TreemapItemTraits.h>

#include <korvane/KorvaneGUID.h>

#include <QString>

#include <utility>

namespace widgets {

// A surface row in the treemap: labelled with its surface name, showing its mesh's thumbnail and
// selected by (node id, surface index), the key the tree rows carry too.
template <>
struct TreemapItemTraits<prof::SurfaceItem>
{
    using Key = std::pair<int, int>;

    static const QString &label(const prof::SurfaceItem &item) { return item.surface_name; }
    static const Korvane::KGUID &thumbnailGuid(const prof::SurfaceItem &item) { return item.mesh_guid; }
    static Key key(const prof::SurfaceItem &item) { return {item.node_id, item.surface_index}; }
};

} // namespace widgets
