/*
 * Reads and writes the merged picture of a Photoshop document. readPsd checks the header, skips
 * three length-prefixed sections, picks a pixel format from the mode, channel count and depth, and
 * bounds the claimed size by the bytes left. It then reads the data plane by plane: each row is
 * raw or unpacked by unpackRow, and storeRow scatters it into interleaved pixels. writePsd
 * converts the first picture to a storable format and writes a matching header, three empty
 * sections and raw big-endian planes.
 */
#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

// Photoshop documents: the merged picture only, grey or RGB(A), 8 or 16 bits per channel and
// 32-bit float grey; read raw or run-length packed, written raw. Big-endian throughout.

namespace Korvane::detail {

namespace {

const char Signature[4] = {'8', 'B', 'P', 'S'};
constexpr uint32_t ModeGrey = 1, ModeRgb = 3;
constexpr uint32_t CompressionRaw = 0, CompressionPackBits = 1;

// Unpacks one PackBits row of exactly `size` bytes; false when the data is short or overruns.
bool unpackRow(const unsigned char *packed, size_t packed_size, unsigned char *row, size_t size)
{
    // PackBits headers: 0..127 copy the next header+1 bytes, -1..-127 repeat the next byte
    // 1-header times (0xFD, i.e. -3, gives four copies), and -128 consumes nothing more.
    size_t in = 0;
    size_t out = 0;
    // The row must be filled exactly; packed bytes left over once it is full are ignored.
    while (out < size) {
        if (in >= packed_size)
            return false;
        const int header = static_cast<signed char>(packed[in++]);
        if (header >= 0) {
            const size_t count = size_t(header) + 1;
            // Both the input left and the room left in the row bound a literal run, so a lying
            // header can't read or write past either buffer.
            if (count > packed_size - in || count > size - out)
                return false;
            std::memcpy(row + out, packed + in, count);
            in += count;
            out += count;
        } else if (header != -128) {
            const size_t count = size_t(1 - header);
            if (in >= packed_size || count > size - out)
                return false;
            std::memset(row + out, packed[in++], count);
            out += count;
        }
    }
    return true;
}

// Puts channel `channel` of one stored row into the pixels of row `y`.
void storeRow(ImageData &image, int channel, int y, const unsigned char *row, uint32_t depth)
{
    const ImageFormatInfo &info = image.info();
    const size_t width = size_t(image.width);
    // Rows are interleaved, so one channel's row touches every pixel at a stride of pixel_size.
    unsigned char *pixels = image.pixels.data() + size_t(y) * width * size_t(info.pixel_size);
    for (size_t x = 0; x < width; ++x) {
        unsigned char *pixel = pixels + x * size_t(info.pixel_size);
        if (info.kind == ChannelKind::Unorm8) {
            pixel[channel] = row[x];
        } else if (info.kind == ChannelKind::Unorm16) {
            // Stored 16-bit values are big-endian and pixels little-endian, so bytes 0x12 0x34
            // become 0x34 0x12.
            pixel[2 * channel] = row[2 * x + 1];
            pixel[2 * channel + 1] = row[2 * x];
        } else {
            const unsigned char *value = row + x * (depth / 8);
            float grey;
            // Grey of 16 bits is stored as R32F, scaled to 0..1: 65535 gives 1.0 and 32768 about
            // 0.5.
            if (depth == 16) {
                grey = float(uint32_t(value[0]) << 8 | value[1]) / 65535.0f;
            } else {
                // The four big-endian bytes are the float's bit pattern, copied rather than cast
                // to keep the value exact.
                const uint32_t bits = uint32_t(value[0]) << 24 | uint32_t(value[1]) << 16 | uint32_t(value[2]) << 8 | value[3];
                std::memcpy(&grey, &bits, sizeof(grey));
            }
            std::memcpy(pixel, &grey, sizeof(grey));
        }
    }
}

} // namespace

bool readPsd(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    ByteReader reader(bytes);
    char signature[4];
    uint32_t version, channels, height, width, depth, mode, section, compression;
    // Header order: signature, version, six reserved bytes, channels, height, width, depth, mode.
    if (!reader.bytes(signature, sizeof(signature)) || !reader.u16be(version) || !reader.skip(6) ||
        !reader.u16be(channels) || !reader.u32be(height) || !reader.u32be(width) || !reader.u16be(depth) ||
        !reader.u16be(mode)) {
        error = "truncated header";
        return false;
    }
    if (std::memcmp(signature, Signature, sizeof(signature)) != 0 || version != 1) {
        error = version == 2 ? "large documents (PSB) are not supported" : "not a Photoshop document";
        return false;
    }
    // Colour mode data, image resources, layers and masks: the merged picture follows them.
    for (int i = 0; i < 3; ++i) {
        // Each section's length comes first; skip fails when it runs past the end.
        if (!reader.u32be(section) || !reader.skip(section)) {
            error = "truncated sections";
            return false;
        }
    }
    // Channels beyond those used, such as extra grey channels or a fifth colour one, pass the
    // checks but are never read.
    const bool grey = mode == ModeGrey && channels >= 1 && (depth == 8 || depth == 16 || depth == 32);
    const bool rgb = mode == ModeRgb && channels >= 3 && (depth == 8 || depth == 16);
    if (!grey && !rgb) {
        error = "mode " + QByteArray::number(mode) + " with " + QByteArray::number(channels) + " channels of " +
                QByteArray::number(depth) + " bits is not supported";
        return false;
    }
    const bool alpha = rgb && channels >= 4;
    const int format = grey ? (depth == 8 ? Image::FORMAT_R8 : Image::FORMAT_R32F)
                       : depth == 8 ? (alpha ? Image::FORMAT_RGBA8 : Image::FORMAT_RGB8)
                                    : (alpha ? Image::FORMAT_RGBA16 : Image::FORMAT_RGB16);
    if (!reader.u16be(compression) || (compression != CompressionRaw && compression != CompressionPackBits)) {
        error = "compression " + QByteArray::number(compression) + " is not supported";
        return false;
    }
    // PackBits repeats two stored bytes at most 128 times.
    const uint64_t used_channels = grey ? 1 : alpha ? 4 : 3;
    // Raw data must hold every byte of the used planes; packed data may hold a sixty-fourth of
    // that, e.g. 3,000,000 picture bytes need at least 46,875.
    if (!fileImageSizeAllowed(width, height, error) ||
        !fileCanHold(uint64_t(width) * height * used_channels * depth / 8, reader.remaining(),
                     compression == CompressionRaw ? 1 : 64, error))
        return false;
    ImageData result;
    if (!allocateImage(result, Image::TYPE_2D, int(width), int(height), 1, format, 1, error))
        return false;
    const int used = result.info().channels;
    // A 32-bit grey row of 100 pixels is 400 bytes.
    const size_t row_size = size_t(width) * depth / 8;
    // Packed data starts with the packed size of every row of every channel.
    const unsigned char *packed_sizes = nullptr;
    if (compression == CompressionPackBits) {
        // The table lists every stored channel, used or not, so entries are found at channel *
        // height + y.
        packed_sizes = reader.take(size_t(channels) * height * 2);
        if (!packed_sizes) {
            error = "truncated row sizes";
            return false;
        }
    }
    std::vector<unsigned char> row(row_size);
    for (int channel = 0; channel < used; ++channel) {
        for (int y = 0; y < result.height; ++y) {
            const unsigned char *stored;
            if (compression == CompressionRaw) {
                stored = reader.take(row_size);
            } else {
                const unsigned char *entry = packed_sizes + 2 * (size_t(channel) * height + size_t(y));
                // Each row's packed size is a 16-bit big-endian count.
                const size_t packed_size = size_t(entry[0]) << 8 | entry[1];
                const unsigned char *packed = reader.take(packed_size);
                // Every packed row is unpacked into the same buffer, which storeRow consumes
                // before the next row.
                stored = packed && unpackRow(packed, packed_size, row.data(), row_size) ? row.data() : nullptr;
            }
            if (!stored) {
                error = "truncated or broken pixels";
                return false;
            }
            storeRow(result, channel, y, stored, depth);
        }
    }
    // `image` is replaced only once every row has been read.
    image = std::move(result);
    return true;
}

bool writePsd(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    // Grey stays one channel (float as 32-bit float); colour becomes 8 or 16-bit RGB(A).
    ImageData picture;
    if (!firstPicture(image, storableFormat(image.format, true, true), picture, error))
        return false;
    const ImageFormatInfo &stored = picture.info();
    const bool grey = stored.channels == 1;
    // Float grey takes four bytes per channel, the only kind besides 8- and 16-bit.
    const int channel_size = stored.kind == ChannelKind::Unorm8 ? 1 : stored.kind == ChannelKind::Unorm16 ? 2 : 4;
    const size_t plane = size_t(picture.width) * size_t(picture.height) * size_t(channel_size);
    // The header, sections and compression field take 40 bytes, so 64 leaves room for them within
    // QByteArray's int size.
    if (plane * size_t(stored.channels) > size_t(INT_MAX) - 64) {
        error = "too large for one file";
        return false;
    }
    bytes.append(Signature, sizeof(Signature));
    appendU16be(bytes, 1);
    // Six reserved bytes of zero, as the reader skips.
    bytes.append(6, '\0');
    appendU16be(bytes, uint32_t(stored.channels));
    appendU32be(bytes, uint32_t(picture.height));
    appendU32be(bytes, uint32_t(picture.width));
    appendU16be(bytes, uint32_t(channel_size * 8));
    appendU16be(bytes, grey ? ModeGrey : ModeRgb);
    // Three zero lengths stand for empty colour mode, resource and layer sections.
    for (int i = 0; i < 3; ++i)
        appendU32be(bytes, 0);
    appendU16be(bytes, CompressionRaw);
    const size_t count = size_t(picture.width) * size_t(picture.height);
    // Planes follow one another, matching the reader's channel-then-row order.
    for (int channel = 0; channel < stored.channels; ++channel) {
        for (size_t i = 0; i < count; ++i) {
            const unsigned char *value = &picture.pixels[i * size_t(stored.pixel_size) + size_t(channel * channel_size)];
            // Little-endian in memory, big-endian in the file.
            for (int b = channel_size - 1; b >= 0; --b)
                bytes.append(char(value[b]));
        }
    }
    return true;
}

} // namespace Korvane::detail
