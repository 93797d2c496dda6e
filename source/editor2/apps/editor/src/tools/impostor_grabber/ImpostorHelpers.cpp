/*
 * Helpers for the impostor tools: atlas sizing by aspect ratio, an orthographic projection around
 * a node, a manual material lookup that logs misses, and texture and image creation. Creation
 * turns an allocation that fails for a valid size into std::bad_alloc, which callers such as
 * SetupCameraThread catch to stop the bake.
 */
#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <new>

namespace Impostors {

void fitAtlasSize(int resolution, float ratio, int *width, int *height)
{
    int w = resolution;
    int h = resolution;
    // A ratio of 1 or more narrows the width and a smaller ratio lowers the height, with
    // truncation. For example, 1024 at ratio 2 gives 512 x 1024, at ratio 3 gives 341 x 1024, and
    // at ratio 0.5 gives 1024 x 512.
    if (ratio >= 1.0f) {
        if (ratio != 1.0f)
            w = int(float(resolution) * (1.0f / ratio));
    } else {
        h = int(float(resolution) * ratio);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

Korvane::Math::mat4 orthoProjection(float distance, float halfSize)
{
    constexpr float Near = 0.01f;
    constexpr float Smallest = 1e-6f;
    const float width = 2.0f * halfSize;
    // The sign is kept, and the magnitude is held at 1e-6 or more so that a zero half-size never
    // divides by zero.
    const float across = std::copysign(std::max(std::fabs(width), Smallest), width);
    // Near is 0.01 and far is 2 * distance, so the depth range reaches as far beyond the centre as
    // the camera stands in front of it.
    const float depth = std::max(2.0f * distance - Near, Smallest);

    Korvane::Math::mat4 m;
    m.set(0, 0, 2.0f / across);
    m.set(1, 1, 2.0f / across);
    m.set(2, 2, -2.0f / depth);
    m.set(2, 3, -(2.0f * distance + Near) / depth);
    m.set(0, 3, -0.0f);
    m.set(1, 3, -0.0f);
    m.set(3, 3, 1.0f);
    return m;
}

Korvane::Ptr<Korvane::Material> findManualMaterial(const char *name)
{
    Korvane::Ptr<Korvane::Material> material = Korvane::Materials::findManualMaterial(name);
    if (!material)
        qCritical("Material \"%s\" was not found.", name);
    return material;
}

Korvane::Ptr<Korvane::Texture> makeTexture(int width, int height, int format, int flags)
{
    Korvane::Ptr<Korvane::Texture> texture = Korvane::Texture::create();
    const bool allowed = width >= 1 && height >= 1 && width <= Korvane::Texture::MAX_SIZE &&
                         height <= Korvane::Texture::MAX_SIZE;
    // Only a failure at a size the engine allows counts as out of memory. An out-of-range size
    // returns the texture without throwing.
    if (!texture->create2D(width, height, format, flags) && allowed)
        throw std::bad_alloc();
    return texture;
}

Korvane::Ptr<Korvane::Image> makeImage(int width, int height, int format)
{
    Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(width, height, format);
    if (image->isEmpty())
        throw std::bad_alloc();
    return image;
}

Korvane::Ptr<Korvane::Image> copyImage(const Korvane::Ptr<Korvane::Image> &image)
{
    Korvane::Ptr<Korvane::Image> copy = Korvane::Image::create(image);
    // A null or empty source yields whatever copy the engine made; only the loss of real content
    // throws.
    if (image && !image->isEmpty() && copy->isEmpty())
        throw std::bad_alloc();
    return copy;
}

} // namespace Impostors
