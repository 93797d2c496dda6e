/*
 * Supplies the surface treemap's two groupings, one by mesh file and surface index and one by
 * surface-name prefix, and factories that return them through the generic group-algorithm
 * interface.
 */
#include "TreemapGroupings.h"

namespace prof {

Korvane::Pair<Korvane::KGUID, int> GroupBySurface::key(const SurfaceItem &item) const
{
    return {item.mesh_guid, item.surface_index};
}

QString GroupByPrefix::key(const SurfaceItem &item) const
{
    // For example, "wall_brick_01" groups under "wall", while "floor" forms its own prefix.
    const int underscore = item.surface_name.indexOf(QLatin1Char('_'));
    return underscore < 0 ? item.surface_name : item.surface_name.left(underscore);
}

std::unique_ptr<SurfaceGroupAlgo> createGroupBySurface()
{
    return std::make_unique<GroupBySurface>();
}

std::unique_ptr<SurfaceGroupAlgo> createGroupByPrefix()
{
    return std::make_unique<GroupByPrefix>();
}

} // namespace prof
