#include "Fingerprint.h"

#include <algorithm>
#include <cstdlib>

using Korvane::Image;

namespace cleaner {

namespace {

// The pixels [begin, end) along one axis that cell `cell` of `cells` averages.
struct CellSpan
{
    int begin;
    int end;
};

// An axis of at least `cells` pixels is cut into cells of a whole number of pixels from the
// start; the pixels past the last whole cell are not sampled. A shorter axis gives every cell the
// one pixel under its centre, so a small picture fills the whole grid as if scaled up rather than
// leaving black cells that every other small picture would share.
CellSpan cellSpan(int cell, int cells, int pixels)
{
    if (pixels >= cells) {
        const int size = pixels / cells;
        return {cell * size, cell * size + size};
    }
    const int pixel = int((2 * int64_t(cell) + 1) * int64_t(pixels) / (2 * int64_t(cells)));
    return {pixel, pixel + 1};
}

} // namespace

bool fingerprint(const Korvane::Ptr<Image> &image, int n, Fingerprint &out)
{
    out = Fingerprint();
    if (!image || image->isEmpty() || n < 1)
        return false;
    // A conversion refused (memory has no room for it, logged) leaves no picture to read.
    if ((image->getFormat() < Image::FORMAT_R8 || image->getFormat() > Image::FORMAT_RGBA8) &&
        !image->convertToFormat(Image::FORMAT_RGB8))
        return false;
    if (!image->convertToType(Image::TYPE_2D))
        return false;
    const int width = image->getWidth(0);
    const int height = image->getHeight(0);
    const unsigned char *pixels = image->getPixels();
    if (width < 1 || height < 1 || !pixels)
        return false;

    // Formats 0 to 3 hold one to four bytes a pixel, red first; missing channels read 0.
    const int channels = image->getFormat() + 1;
    const size_t cells = size_t(n) * size_t(n);
    out.red.resize(cells, 0);
    out.green.resize(cells, 0);
    out.blue.resize(cells, 0);
    for (int r = 0; r < n; ++r) {
        const auto [y0, y1] = cellSpan(r, n, height);
        for (int c = 0; c < n; ++c) {
            const auto [x0, x1] = cellSpan(c, n, width);
            uint64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const unsigned char *pixel = pixels + (size_t(y) * size_t(width) + size_t(x0)) * size_t(channels);
                for (int x = x0; x < x1; ++x, pixel += channels) {
                    sum[0] += pixel[0];
                    sum[1] += channels > 1 ? pixel[1] : 0;
                    sum[2] += channels > 2 ? pixel[2] : 0;
                }
            }
            const uint64_t count = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            const size_t cell = size_t(r) * size_t(n) + size_t(c);
            out.red[cell] = static_cast<unsigned char>(sum[0] / count);
            out.green[cell] = static_cast<unsigned char>(sum[1] / count);
            out.blue[cell] = static_cast<unsigned char>(sum[2] / count);
        }
    }
    return true;
}

double compare(const Fingerprint &a, const Fingerprint &b)
{
    if (a.empty() || a.cells() != b.cells())
        return 0.0;
    int64_t distance[3] = {0, 0, 0};
    for (int i = 0; i < a.cells(); ++i) {
        distance[0] += std::abs(int(a.red[size_t(i)]) - int(b.red[size_t(i)]));
        distance[1] += std::abs(int(a.green[size_t(i)]) - int(b.green[size_t(i)]));
        distance[2] += std::abs(int(a.blue[size_t(i)]) - int(b.blue[size_t(i)]));
    }
    return similarityOfDistance(std::max({distance[0], distance[1], distance[2]}), a.cells());
}

} // namespace cleaner
