#pragma once

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>

namespace Impostors {

// The size of an image whose longer side is `resolution` and whose height / width is `ratio`;
// either out pointer may be null.
void fitAtlasSize(int resolution, float ratio, int *width, int *height);

// The orthographic projection of x and y in [-halfSize, halfSize], near plane 0.01 and far plane
// 2 * distance; both divisors kept away from zero.
Korvane::Math::mat4 orthoProjection(float distance, float halfSize);

// The engine's manual material of that name; a missing one is logged as a critical message and
// comes back empty.
Korvane::Ptr<Korvane::Material> findManualMaterial(const char *name);

} // namespace Impostors
