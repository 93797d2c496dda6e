#pragma once

#include "ImageData.h"

#include <korvane/KorvaneTextures.h>

// Pixel access of textures for the renderer and the post kernels: four floats in, four floats
// out, whatever the format stores.

namespace Korvane::detail {

class PixelPlane
{
public:
    // Mipmap 0 of the texture; an empty texture gives a plane of size 0.
    explicit PixelPlane(const Ptr<Texture> &texture);
    // Mipmap 0 of layer 0 of the image.
    explicit PixelPlane(const Ptr<Image> &image);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Coordinates are clamped to the plane.
    void read(int x, int y, float rgba[4]) const;
    void write(int x, int y, const float rgba[4]);

private:
    const ImageFormatInfo *info_ = nullptr;
    unsigned char *pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace Korvane::detail
