#pragma once

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvanePtr.h>

namespace Korvane::testing {

// Counts a frame could give a surface, any values (draws above 1, figures at the 32-bit limits).
struct SurfaceCounts
{
    int draw_calls = 0;
    int viewport = 0;
    int shadow = 0;
    int reflection = 0;
};

// Gives one surface of an object, or a decal, these counts as drawn in the current engine frame
// (frame 0 without an engine). GUI thread only.
void setSurfaceStatistics(const Ptr<Object> &object, int surface, const SurfaceCounts &counts);
void setDecalStatistics(const Ptr<DecalMesh> &decal, const SurfaceCounts &counts);

} // namespace Korvane::testing
