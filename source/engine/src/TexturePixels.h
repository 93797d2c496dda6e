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
    // Mipmap 0 of the texture; an empty texture gives a plane of size 0.
    explicit PixelPlane(const Ptr<Texture> &texture);
    // Mipmap 0 of layer 0 of the image.
    explicit PixelPlane(const Ptr<Image> &image);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Coordinates are clamped to the plane. 8-bit channels, the most common, are read and
    // written here as decodePixel and encodePixel do it.
    void read(int x, int y, float rgba[4]) const
    {
        const unsigned char *pixel = at(x, y);
        if (info_->kind != ChannelKind::Unorm8) {
            decodePixel(*info_, pixel, rgba);
            return;
        }
        rgba[0] = rgba[1] = rgba[2] = 0.0f;
        rgba[3] = 1.0f;
        for (int c = 0; c < info_->channels; ++c)
            rgba[c] = Unorm8.value[pixel[c]];
    }
    void write(int x, int y, const float rgba[4])
    {
        unsigned char *pixel = at(x, y);
        if (info_->kind != ChannelKind::Unorm8) {
            encodePixel(*info_, rgba, pixel);
            return;
        }
        for (int c = 0; c < info_->channels; ++c)
            pixel[c] = static_cast<unsigned char>(toUnorm(rgba[c], 255));
    }

    const ImageFormatInfo &format() const { return *info_; }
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

    const ImageFormatInfo *info_ = nullptr;
    unsigned char *pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace Korvane::detail
