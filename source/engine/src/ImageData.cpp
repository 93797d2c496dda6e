/*
 * Knows the image formats and the layout of an ImageData's pixels, checks sizes against engine
 * limits, and builds, converts and reads images for the codecs. Pixels are stored level by level,
 * every layer of a level before the next level, and offset, levelSize and the mip sizes compute
 * positions from that order. allocateImage and describePicture check a size with imageByteSize
 * before anything changes, then fill the caller's ImageData only on success; codecs that decode
 * row by row grow the pixels with reservePicture and growRows. ByteReader and the append helpers
 * read and write little- and big-endian integers for file headers.
 */
#include "ImageData.h"
#include "Workers.h"

#include <korvane/KorvaneImage.h>
#include <korvane/testing/FileImageLimit.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace Korvane::detail {

namespace {

// Unorm16, RGB10A2 and float pixels move through memcpy and host words, which matches their
// little-endian storage only on such hosts.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixels are kept little-endian in host words");

// findImageFormat takes the first entry with a matching number; imageFormat refuses entries whose
// image flag is false as belonging to textures only.
const ImageFormatInfo formats[] = {
    {0, "R8", 1, 1, ChannelKind::Unorm8, true},
    {1, "RG8", 2, 2, ChannelKind::Unorm8, true},
    {2, "RGB8", 3, 3, ChannelKind::Unorm8, true},
    {3, "RGBA8", 4, 4, ChannelKind::Unorm8, true},
    {8, "R32F", 1, 4, ChannelKind::Float32, true},
    {10, "RGB16", 3, 6, ChannelKind::Unorm16, true},
    {11, "RGBA16", 4, 8, ChannelKind::Unorm16, true},
    {16, "R32F", 1, 4, ChannelKind::Float32, false},
    {19, "RGB10A2", 4, 4, ChannelKind::Unorm1010102, true},
};

// MaxFileImagePixels, unless a test lowers it (ScopedFileImagePixels).
std::atomic<int64_t> g_maxFileImagePixels{MaxFileImagePixels};

} // namespace

const ImageFormatInfo *findImageFormat(int format)
{
    const auto it = std::find_if(std::begin(formats), std::end(formats),
                                 [format](const ImageFormatInfo &info) { return info.format == format; });
    return it == std::end(formats) ? nullptr : it;
}

const ImageFormatInfo *imageFormat(int format, QByteArray &error)
{
    const ImageFormatInfo *info = findImageFormat(format);
    if (!info)
        error = "unknown image format " + QByteArray::number(format);
    else if (!info->image)
        error = "format " + QByteArray::number(format) + " (" + info->name + ") belongs to textures only";
    return info && info->image ? info : nullptr;
}

int ImageData::mipWidth(int mipmap) const
{
    // Halves per level but never drops below 1: width 100 at level 7 gives 1, not 0.
    return std::max(1, width >> mipmap);
}

int ImageData::mipHeight(int mipmap) const
{
    return std::max(1, height >> mipmap);
}

size_t ImageData::levelSize(int mipmap) const
{
    return size_t(mipWidth(mipmap)) * size_t(mipHeight(mipmap)) * size_t(info().pixel_size);
}

size_t ImageData::offset(int layer, int mipmap) const
{
    // All layers of each earlier level come first: a 4x4 RGBA8 image with 2 layers puts layer 1 of
    // level 1 at 2 * 64 + 16 = 144 bytes.
    size_t offset = 0;
    for (int level = 0; level < mipmap; ++level)
        offset += levelSize(level) * size_t(layers);
    return offset + levelSize(mipmap) * size_t(layer);
}

const ImageFormatInfo &ImageData::info() const
{
    // Requires a format that findImageFormat knows.
    return *findImageFormat(format);
}

bool fileImageSizeAllowed(int64_t width, int64_t height, QByteArray &error)
{
    // Read once, so the check and the error text use the same limit even if a test changes it
    // meanwhile.
    const int64_t max_pixels = g_maxFileImagePixels;
    // The int64_t operands keep width * height from overflowing for the largest allowed sides.
    if (width >= 1 && height >= 1 && width <= MaxFileImageSide && height <= MaxFileImageSide &&
        width * height <= max_pixels)
        return true;
    error = "refused size " + QByteArray::number(qlonglong(width)) + "x" + QByteArray::number(qlonglong(height)) +
            " (at most " + QByteArray::number(qlonglong(MaxFileImageSide)) + " a side and " +
            QByteArray::number(qlonglong(max_pixels)) + " pixels)";
    return false;
}

bool fileCanHold(uint64_t raw, uint64_t stored, uint64_t ratio, QByteArray &error)
{
    // Compares against raw / ratio rounded up without multiplying stored: raw 10 at ratio 4 needs
    // 3 stored bytes, so 2 fail. ratio must not be 0.
    if (stored >= raw / ratio + (raw % ratio != 0))
        return true;
    error = "truncated pixels: " + QByteArray::number(qulonglong(stored)) + " bytes can't hold " +
            QByteArray::number(qulonglong(raw)) + " bytes of pixels";
    return false;
}

int fullMipmapCount(int width, int height)
{
    int count = 1;
    // One level per halving of the longer side down to 1: 100x60 gives 7, 1x1 gives 1.
    for (int side = std::max(width, height); side > 1; side >>= 1)
        ++count;
    return count;
}

bool imageByteSize(int width, int height, int layers, int format, int mipmaps, uint64_t &total, QByteArray &error)
{
    const ImageFormatInfo *info = imageFormat(format, error);
    if (!info)
        return false;
    const QByteArray size = QByteArray::number(width) + "x" + QByteArray::number(height);
    if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide || layers < 1 ||
        layers > MaxImageLayers) {
        error = "refused size " + size + " with " + QByteArray::number(layers) + " layers";
        return false;
    }
    const int chain = fullMipmapCount(width, height);
    // 0 means the whole chain; more levels than the chain has are refused.
    if (mipmaps < 0 || mipmaps > chain) {
        error = QByteArray::number(mipmaps) + " mipmaps for " + size + ", at most " + QByteArray::number(chain);
        return false;
    }
    total = 0;
    // Summed in 64 bits over every level and layer: a 4x4 RGBA8 full chain with one layer is 64 +
    // 16 + 4 = 84 bytes.
    for (int level = 0; level < (mipmaps ? mipmaps : chain); ++level)
        total += uint64_t(std::max(1, width >> level)) * uint64_t(std::max(1, height >> level)) *
                 uint64_t(info->pixel_size) * uint64_t(layers);
    if (total > MaxImageBytes) {
        error = size + " " + info->name + " with " + QByteArray::number(layers) + " layers needs " +
                QByteArray::number(qulonglong(total)) + " bytes, more than allowed";
        return false;
    }
    return true;
}

bool bandAllowed(uint64_t bytes, QByteArray &error)
{
    if (bytes <= MaxBandBytes)
        return true;
    error = "rows are decoded " + QByteArray::number(qulonglong(bytes)) + " bytes at a time, more than the " +
            QByteArray::number(qulonglong(MaxBandBytes)) + " allowed";
    return false;
}

QByteArray outOfMemory()
{
    return QByteArrayLiteral("out of memory");
}

bool allocateImage(ImageData &image, int type, int width, int height, int layers, int format, int mipmaps,
                   QByteArray &error)
{
    uint64_t total = 0;
    if (!imageByteSize(width, height, layers, format, mipmaps, total, error))
        return false;
    // Filled in a local and moved out only once the pixels are allocated, so a refused or failed
    // request leaves `image` unchanged.
    ImageData result;
    result.type = type;
    result.format = format;
    result.width = width;
    result.height = height;
    result.layers = layers;
    result.mipmaps = mipmaps ? mipmaps : fullMipmapCount(width, height);
    try {
        // Zero-filled, so a pixel nobody writes reads as zero in every channel.
        result.pixels.assign(size_t(total), 0);
    } catch (const std::bad_alloc &) {
        error = outOfMemory();
        return false;
    }
    image = std::move(result);
    return true;
}

bool describePicture(ImageData &image, int width, int height, int format, QByteArray &error)
{
    uint64_t total = 0;
    // Checked as one layer and one level, but no pixels are made: the result keeps an empty buffer
    // for the codec to grow row by row.
    if (!imageByteSize(width, height, 1, format, 1, total, error))
        return false;
    ImageData result;
    result.type = Image::TYPE_2D;
    result.format = format;
    result.width = width;
    result.height = height;
    result.layers = 1;
    result.mipmaps = 1;
    image = std::move(result);
    return true;
}

void reservePicture(ImageData &image, uint64_t file_bytes)
{
    const uint64_t whole = uint64_t(image.width) * uint64_t(image.height) * uint64_t(image.info().pixel_size);
    // Reserves the file size times UsualPackingRatio, but never more than the whole picture;
    // comparing with whole / UsualPackingRatio first keeps the product from overflowing.
    const uint64_t usual = file_bytes > whole / UsualPackingRatio ? whole : file_bytes * UsualPackingRatio;
    image.pixels.reserve(size_t(usual));
}

void growRows(ImageData &image, int rows)
{
    const size_t row = size_t(image.width) * size_t(image.info().pixel_size);
    // Rows past the picture's height are ignored, and the buffer never shrinks here.
    const size_t needed = size_t(std::min(rows, image.height)) * row;
    if (needed <= image.pixels.size())
        return;
    if (needed > image.pixels.capacity())
        image.pixels.reserve(std::min(size_t(image.height) * row, std::max(needed, 4 * image.pixels.capacity())));
    image.pixels.resize(needed, 0);
}

void decodeWidePixel(const ImageFormatInfo &info, const unsigned char *pixel, float rgba[4])
{
    // Channels the format lacks read as 0, and a missing alpha as 1.
    rgba[0] = rgba[1] = rgba[2] = 0.0f;
    rgba[3] = 1.0f;
    switch (info.kind) {
    case ChannelKind::Unorm8:
        decodePixel(info, pixel, rgba);
        break;
    case ChannelKind::Unorm16:
        for (int c = 0; c < info.channels; ++c)
            rgba[c] = fromUnorm(uint32_t(pixel[2 * c]) | uint32_t(pixel[2 * c + 1]) << 8, 65535.0f);
        break;
    case ChannelKind::Float32:
        // Float channels are copied as they are, with no clamping.
        std::memcpy(rgba, pixel, sizeof(float) * size_t(info.channels));
        break;
    case ChannelKind::Unorm1010102: {
        uint32_t word;
        std::memcpy(&word, pixel, sizeof(word));
        rgba[0] = fromUnorm(word & 0x3ff, 1023.0f);
        rgba[1] = fromUnorm(word >> 10 & 0x3ff, 1023.0f);
        rgba[2] = fromUnorm(word >> 20 & 0x3ff, 1023.0f);
        rgba[3] = fromUnorm(word >> 30, 3.0f);
        break;
    }
    }
}

void encodeWidePixel(const ImageFormatInfo &info, const float rgba[4], unsigned char *pixel)
{
    switch (info.kind) {
    case ChannelKind::Unorm8:
        encodePixel(info, rgba, pixel);
        break;
    case ChannelKind::Unorm16:
        for (int c = 0; c < info.channels; ++c) {
            const uint32_t value = toUnorm(rgba[c], 65535);
            pixel[2 * c] = static_cast<unsigned char>(value);
            pixel[2 * c + 1] = static_cast<unsigned char>(value >> 8);
        }
        break;
    case ChannelKind::Float32:
        std::memcpy(pixel, rgba, sizeof(float) * size_t(info.channels));
        break;
    case ChannelKind::Unorm1010102: {
        // Red fills the low 10 bits, then green and blue, with the 2-bit alpha on top.
        const uint32_t word = toUnorm(rgba[0], 1023) | toUnorm(rgba[1], 1023) << 10 | toUnorm(rgba[2], 1023) << 20 |
                              toUnorm(rgba[3], 3) << 30;
        std::memcpy(pixel, &word, sizeof(word));
        break;
    }
    }
}

bool convertImage(const ImageData &source, int format, ImageData &target, QByteArray &error)
{
    ImageData result;
    // Same type, size, layers and mipmaps in the new format; the result is built apart from
    // `source`, so `target` may be the same object.
    if (!allocateImage(result, source.type, source.width, source.height, source.layers, format, source.mipmaps,
                       error))
        return false;
    const ImageFormatInfo &from = source.info();
    const ImageFormatInfo &to = result.info();
    // One channel into three or four is copied to green and blue, so grey stays grey instead of
    // turning red.
    const bool grey = from.channels == 1 && to.channels >= 3;
    const size_t count = source.pixels.size() / size_t(from.pixel_size);
    // Fewer 8-bit channels from 8-bit channels keeps the leading bytes as they are: the same
    // result as through floating point, without its cost on pictures of millions of pixels.
    const bool drop_channels =
        from.kind == ChannelKind::Unorm8 && to.kind == ChannelKind::Unorm8 && to.channels <= from.channels;
    // Pixels convert one by one, so runs of them go to the workers.
    constexpr size_t Run = 4096;
    forEachRowBand(int((count + Run - 1) / Run), [&](int first, int last) {
        // Band indices count runs: 10000 pixels make 3 runs, and the last one stops at pixel 10000
        // rather than 12288.
        const size_t end = std::min(count, size_t(last + 1) * Run);
        const unsigned char *in = source.pixels.data() + size_t(first) * Run * size_t(from.pixel_size);
        unsigned char *out = result.pixels.data() + size_t(first) * Run * size_t(to.pixel_size);
        for (size_t i = size_t(first) * Run; i < end; ++i, in += from.pixel_size, out += to.pixel_size) {
            if (drop_channels) {
                std::memcpy(out, in, size_t(to.pixel_size));
                continue;
            }
            float rgba[4];
            decodePixel(from, in, rgba);
            if (grey)
                rgba[1] = rgba[2] = rgba[0];
            encodePixel(to, rgba, out);
        }
    });
    target = std::move(result);
    return true;
}

// Picks a format a file writer can hold: one channel becomes R32F or R8, four channels with
// `alpha` become RGBA16 or RGBA8, and anything else RGB16 or RGB8, the wide forms only when `deep`
// is set and the format isn't 8-bit. RGB10A2 with deep and alpha gives RGBA16; RG8 gives RGB8. The
// format must be a known one.
int storableFormat(int format, bool deep, bool alpha)
{
    const ImageFormatInfo &info = *findImageFormat(format);
    const bool wide = deep && info.kind != ChannelKind::Unorm8;
    if (info.channels == 1)
        return wide ? Image::FORMAT_R32F : Image::FORMAT_R8;
    if (info.channels == 4 && alpha)
        return wide ? Image::FORMAT_RGBA16 : Image::FORMAT_RGBA8;
    return wide ? Image::FORMAT_RGB16 : Image::FORMAT_RGB8;
}

bool firstPicture(const ImageData &image, int format, ImageData &picture, QByteArray &error)
{
    ImageData first;
    first.type = 0;
    first.format = image.format;
    first.width = image.width;
    first.height = image.height;
    first.layers = 1;
    first.mipmaps = 1;
    // Level 0 of layer 0 is the first levelSize(0) bytes of the pixels.
    first.pixels.assign(image.pixels.begin(), image.pixels.begin() + std::ptrdiff_t(image.levelSize(0)));
    if (format == image.format) {
        picture = std::move(first);
        return true;
    }
    // Converting the one-level copy spares converting the other layers and levels.
    return convertImage(first, format, picture, error);
}

ByteReader::ByteReader(const QByteArray &bytes)
    : data_(reinterpret_cast<const unsigned char *>(bytes.constData()))
    , size_(size_t(bytes.size()))
{
}

bool ByteReader::u8(uint32_t &value)
{
    return unsigned_(value, 1, false);
}

bool ByteReader::u16le(uint32_t &value)
{
    return unsigned_(value, 2, false);
}

bool ByteReader::u32le(uint32_t &value)
{
    return unsigned_(value, 4, false);
}

bool ByteReader::u16be(uint32_t &value)
{
    return unsigned_(value, 2, true);
}

bool ByteReader::u32be(uint32_t &value)
{
    return unsigned_(value, 4, true);
}

bool ByteReader::bytes(void *target, size_t size)
{
    const unsigned char *source = take(size);
    // A size of 0 succeeds without copying, even at the end of the data.
    if (source && size)
        std::memcpy(target, source, size);
    return source != nullptr;
}

bool ByteReader::skip(size_t size)
{
    return take(size) != nullptr;
}

const unsigned char *ByteReader::take(size_t size)
{
    // A request past the end fails and leaves the position where it was.
    if (size > remaining())
        return nullptr;
    const unsigned char *start = data_ + position_;
    position_ += size;
    return start;
}

bool ByteReader::unsigned_(uint32_t &value, int size, bool big_endian)
{
    const unsigned char *source = take(size_t(size));
    if (!source)
        return false;
    value = 0;
    for (int i = 0; i < size; ++i)
        value |= uint32_t(source[big_endian ? size - 1 - i : i]) << (8 * i);
    return true;
}

void appendU16le(QByteArray &bytes, uint32_t value)
{
    bytes.append(char(value & 0xff)).append(char(value >> 8 & 0xff));
}

void appendU32le(QByteArray &bytes, uint32_t value)
{
    // Low half first, each half low byte first: 0x11223344 appends 44 33 22 11.
    appendU16le(bytes, value & 0xffff);
    appendU16le(bytes, value >> 16);
}

void appendU16be(QByteArray &bytes, uint32_t value)
{
    bytes.append(char(value >> 8 & 0xff)).append(char(value & 0xff));
}

void appendU32be(QByteArray &bytes, uint32_t value)
{
    // High half first: 0x11223344 appends 11 22 33 44.
    appendU16be(bytes, value >> 16);
    appendU16be(bytes, value & 0xffff);
}

} // namespace Korvane::detail

namespace Korvane::testing {

// Swaps in the test limit and keeps the old one; nested scopes restore in reverse order as they
// end.
ScopedFileImagePixels::ScopedFileImagePixels(int64_t pixels)
    : previous_(detail::g_maxFileImagePixels.exchange(pixels))
{
}

ScopedFileImagePixels::~ScopedFileImagePixels()
{
    detail::g_maxFileImagePixels.store(previous_);
}

} // namespace Korvane::testing
