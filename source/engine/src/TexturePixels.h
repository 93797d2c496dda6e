#pragma once

#include "ImageData.h"

#include <korvane/KorvaneTextures.h>

#include <algorithm>

// Pixel access of textures for the renderer and the post kernels: four floats in, four floats
// out, whatever the format stores.

namespace Korvane::detail {

class PixelPlane
{
public:
    // A plane only read leaves the image's revision as it is (revisionOf); one written takes a
    // new revision when it is made.
    enum class Access { Read, Write };

    // Mipmap 0 of the texture; an empty texture gives a plane of size 0.
    explicit PixelPlane(const Ptr<Texture> &texture, Access access = Access::Write);
    // Mipmap 0 of layer 0 of the image.
    explicit PixelPlane(const Ptr<Image> &image, Access access = Access::Write);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Coordinates are clamped to the plane.
    void read(int x, int y, float rgba[4]) const { decodePixel(*info_, at(x, y), rgba); }
    void write(int x, int y, const float rgba[4]) { encodePixel(*info_, rgba, at(x, y)); }

    const ImageFormatInfo &format() const { return *info_; }
    // The image the plane shows; null for an empty plane.
    const Image *image() const { return image_; }
    // The stored pixels of row y (0 <= y < height).
    unsigned char *row(int y) const { return pixels_ + size_t(y) * size_t(width_) * size_t(info_->pixel_size); }
    // Writing what read() gives stores the same bytes again, so pixels may be copied as stored.
    bool keepsBytes() const;
    // Another plane of the same size and format as `other`, and both keep their bytes: rows copy
    // as stored.
    bool copiesBytesTo(const PixelPlane &other) const;

private:
    unsigned char *at(int x, int y) const
    {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return pixels_ + (size_t(y) * size_t(width_) + size_t(x)) * size_t(info_->pixel_size);
    }

    const Image *image_ = nullptr;
    const ImageFormatInfo *info_ = nullptr;
    unsigned char *pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace Korvane::detail
