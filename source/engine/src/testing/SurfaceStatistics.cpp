/*
 * Lets tests set the draw statistics that the scene graph keeps for one surface of an object or
 * decal, stamped with the current frame. A decal's statistics always go to surface 0.
 */
#include <korvane/testing/SurfaceStatistics.h>

#include "../SceneGraph.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>

namespace Korvane::testing {

namespace {

void setCounts(Node &node, int surface, const SurfaceCounts &counts)
{
    // Without a running engine the frame stamp is 0.
    const Engine *engine = Engine::get();
    detail::SceneGraph::statistics(node, surface) = {engine ? engine->getFrame() : 0, counts.draw_calls,
                                                     counts.viewport, counts.shadow, counts.reflection};
}

} // namespace

void setSurfaceStatistics(const Ptr<Object> &object, int surface, const SurfaceCounts &counts)
{
    KORVANE_ASSERT(object);
    setCounts(*object.get(), surface, counts);
}

void setDecalStatistics(const Ptr<DecalMesh> &decal, const SurfaceCounts &counts)
{
    KORVANE_ASSERT(decal);
    setCounts(*decal.get(), 0, counts);
}

} // namespace Korvane::testing
