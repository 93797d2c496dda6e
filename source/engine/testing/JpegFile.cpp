/*
 * Builds JPEG files for tests. libjpegFile encodes raw samples into memory with libjpeg.
 * flatSamples and addDetail make the sample buffers, which are row-major with width × components
 * bytes per row. jpegWithScan edits an encoded file: it sets the frame's size, inserts comment
 * segments and replaces the data after the scan header.
 */
#include <korvane/testing/JpegFile.h>

#include <cstdlib>
#include <cstring>
#include <random>

namespace Korvane::testing {

QByteArray libjpegFile(int width, int height, int components, J_COLOR_SPACE colour_space,
                       const std::vector<unsigned char> &samples, const JpegEncoding &encoding)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself; it is freed below once the bytes are
    // copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = colour_space;
    // The defaults depend on in_color_space, so it must be set first; the encoding fields come
    // after, so the defaults do not overwrite them.
    jpeg_set_defaults(&info);
    info.restart_in_rows = int(encoding.restart_rows);
    info.arith_code = encoding.arithmetic;
    // A non-empty script set below replaces the scans chosen by the simple progression.
    if (encoding.progressive)
        jpeg_simple_progression(&info);
    if (!encoding.script.empty()) {
        // libjpeg reads this array during compression, so the script must stay alive until
        // jpeg_finish_compress; encoding outlives the call.
        info.scan_info = encoding.script.data();
        info.num_scans = int(encoding.script.size());
    }
    jpeg_start_compress(&info, TRUE);
    const size_t row_size = size_t(width) * size_t(components);
    while (info.next_scanline < info.image_height) {
        // samples must hold at least height × row_size bytes.
        auto row = const_cast<JSAMPLE *>(samples.data() + size_t(info.next_scanline) * row_size);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), int(size));
    std::free(buffer);
    return bytes;
}

// Example: width 2, height 2 and pixel {1, 2, 3} give 12 bytes, 1 2 3 repeated four times.
std::vector<unsigned char> flatSamples(int width, int height, const std::vector<unsigned char> &pixel)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), pixel.begin(), pixel.end());
    std::vector<unsigned char> samples(row.size() * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(samples.data() + size_t(y) * row.size(), row.data(), row.size());
    return samples;
}

void addDetail(std::vector<unsigned char> &samples, int width, int first, int count)
{
    // The fixed seed gives the same grain on every run. Three components per pixel are assumed;
    // rows first to first + count − 1 are overwritten. Red rises left to right, blue falls, green
    // rises by 4 per row, and grain 0 to 47 is added; sums past 255 wrap in the cast to unsigned
    // char.
    std::mt19937 random(11);
    for (int y = first; y < first + count; ++y) {
        unsigned char *row = samples.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const int grain = int(random() % 48);
            row[3 * x] = static_cast<unsigned char>(x * 255 / width + grain);
            row[3 * x + 1] = static_cast<unsigned char>((y - first) * 4 + grain);
            row[3 * x + 2] = static_cast<unsigned char>(255 - x * 255 / width);
        }
    }
}

QByteArray jpegWithScan(const QByteArray &jpeg, uint32_t side, const QByteArray &scan, const QByteArray &comments)
{
    QByteArray bytes = jpeg;
    // Skips the two-byte start marker. Each segment is a two-byte marker, then a big-endian length
    // that counts its own two bytes but not the marker.
    int at = 2;
    while (at + 4 <= bytes.size()) {
        const auto marker = uchar(bytes[at + 1]);
        const int length = uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]);
        // In these frame headers one precision byte follows the length, so offset 5 holds the
        // height and offset 7 the width; both are set to side.
        if (marker == 0xc0 || marker == 0xc2 || marker == 0xc9 || marker == 0xca) {
            for (int offset : {5, 7}) {
                bytes[at + offset] = char(side >> 8);
                bytes[at + offset + 1] = char(side & 0xff);
            }
        }
        // At the start-of-scan marker the walk ends, and at points at it.
        if (marker == 0xda)
            break;
        at += 2 + length;
    }
    QByteArray segments;
    // 65533 bytes plus the two length bytes make the largest segment length, 65535. Example: 70000
    // comment bytes become segments of 65533 and 4467 bytes.
    for (int from = 0; from < comments.size(); from += 65533) {
        const QByteArray comment = comments.mid(from, 65533);
        segments +=
            QByteArray("\xff\xfe", 2) + char((comment.size() + 2) >> 8) + char((comment.size() + 2) & 0xff) + comment;
    }
    // The scan header is the marker plus its counted length; the encoded data after it is dropped,
    // replaced by scan, and the file is ended with the end-of-image marker.
    const int scan_header = 2 + (uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]));
    return bytes.left(at) + segments + bytes.mid(at, scan_header) + scan + QByteArray("\xff\xd9", 2);
}

} // namespace Korvane::testing
