#pragma once

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneTextures.h>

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

// A bake's textures and images are sized by the user's choice. These throw std::bad_alloc when
// memory has no room for one, so the stage that asked gives the bake up; a texture of a size the
// engine refuses stays empty (the engine logs it).
Korvane::Ptr<Korvane::Texture> makeTexture(int width, int height, int format, int flags);
Korvane::Ptr<Korvane::Image> makeImage(int width, int height, int format);
Korvane::Ptr<Korvane::Image> copyImage(const Korvane::Ptr<Korvane::Image> &image);

} // namespace Impostors
