#pragma once

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace cleaner {

// What the similar-asset search compares: an N x N grid of the mean red, green and blue of an
// image's cells, each plane row-major (cell row r, column c at r * N + c). Empty for an image
// that had no pixels: such an image is like nothing.
struct Fingerprint
{
    Korvane::Vector<unsigned char> red;
    Korvane::Vector<unsigned char> green;
    Korvane::Vector<unsigned char> blue;

    bool empty() const { return red.empty(); }
    // N x N.
    int cells() const { return int(red.size()); }
};

// The fingerprint of mipmap 0 of the image over an n x n grid (n >= 1). Along an axis of at
// least n pixels, cells are (pixels / n) pixels from the top left and pixels beyond n cells are
// not sampled; along a shorter axis, each cell takes the pixel under its centre. False, with an
// empty fingerprint, for an image without pixels. Converts the image to a 2D image of at most
// four 8-bit channels.
bool fingerprint(const Korvane::Ptr<Korvane::Image> &image, int n, Fingerprint &out);

// The similarity in percent that a per-channel distance (the sum of the absolute differences of
// a channel over `cells` cells, the largest of the three channels) stands for: 100 for equal
// fingerprints, 0 for the largest distance there is.
inline double similarityOfDistance(int64_t distance, int cells)
{
    return (1.0 - double(distance) / (double(cells) * 255.0)) * 100.0;
}

// The similarity of two fingerprints in percent; 0 unless both have the same, non-zero size.
double compare(const Fingerprint &a, const Fingerprint &b);

} // namespace cleaner
