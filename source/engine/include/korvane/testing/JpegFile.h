#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

namespace Korvane::testing {

// How libjpeg is asked to write a file beyond its defaults (Huffman-coded, in one scan, colour at
// half resolution).
struct JpegEncoding
{
    bool arithmetic = false;
    bool progressive = false;  // in the library's standard script
    unsigned restart_rows = 0; // restart markers every this many rows of blocks
    std::vector<jpeg_scan_info> script;
};

// A JPEG that libjpeg writes of `samples`: `height` rows of `width` pixels of `components`
// samples in `colour_space`. For the JPEGs of other writers that tests, benchmarks and fuzz seeds
// feed to the engine's reader.
QByteArray libjpegFile(int width, int height, int components, J_COLOR_SPACE colour_space,
                       const std::vector<unsigned char> &samples, const JpegEncoding &encoding = {});

// `width` x `height` pixels, each `pixel` (one sample for grey, three for colour): samples for
// libjpegFile of pictures that arithmetic coding packs far tighter than Huffman coding.
std::vector<unsigned char> flatSamples(int width, int height, const std::vector<unsigned char> &pixel);
// Gradients and grain over `count` rows from row `first` of colour `samples` `width` pixels
// wide: a flat picture made near-flat.
void addDetail(std::vector<unsigned char> &samples, int width, int first, int count);

// `jpeg` with its frame claiming `side` x `side`, `comments` before its first scan in comment
// segments, and `scan` in place of its scans' data: files that promise more than they hold.
QByteArray jpegWithScan(const QByteArray &jpeg, uint32_t side, const QByteArray &scan,
                        const QByteArray &comments = {});

} // namespace Korvane::testing
