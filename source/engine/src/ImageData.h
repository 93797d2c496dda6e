#pragma once

#include "EngineAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class QByteArray;

namespace Korvane::detail {

// How a format stores its channels.
enum class ChannelKind { Unorm8, Unorm16, Float32, Unorm1010102 };

struct ImageFormatInfo
{
    int format;
    const char *name;
    int channels;
    int pixel_size;
    ChannelKind kind;
    // False for texture-only formats, which no image holds.
    bool image;
};

// The table row of `format`, or null.
const ImageFormatInfo *findImageFormat(int format);
// The row of a format an image can hold; null with the reason otherwise.
const ImageFormatInfo *imageFormat(int format, QByteArray &error);

// Bytes as many as a picture or its file decides, held by the engine allocator, so a picture that
// memory has no room for is refused like every other engine block (testing/MemoryPolicy.h).
using PictureBytes = std::vector<unsigned char, EngineAllocator<unsigned char>>;

// The pixels of an image: every mipmap, largest first, each holding its layers in order (the
// ".texture" layout). An empty image has format -1.
struct ImageData
{
    int type = 0;
    int format = -1;
    int width = 0;
    int height = 0;
    int layers = 0;
    int mipmaps = 0;
    PictureBytes pixels;

    bool empty() const { return format < 0; }
    int mipWidth(int mipmap) const;
    int mipHeight(int mipmap) const;
    // Bytes of one layer of `mipmap`.
    size_t levelSize(int mipmap) const;
    // Where layer `layer` of `mipmap` starts in `pixels`.
    size_t offset(int layer, int mipmap) const;
    const ImageFormatInfo &info() const;
};

// Limits of every image, so a hostile header can't ask for absurd memory.
constexpr int MaxImageSide = 65536;
constexpr int MaxImageLayers = 2048;
constexpr uint64_t MaxImageBytes = uint64_t(1) << 32;

// Limits of a picture read from an outside file, checked before anything is allocated for it
// (the fuzz programs lower the pixels through ScopedFileImagePixels).
constexpr int64_t MaxFileImageSide = 16384;
constexpr int64_t MaxFileImagePixels = int64_t(1) << 28;
// True when a file's picture of `width` x `height` lies within the limits; else the reason.
bool fileImageSizeAllowed(int64_t width, int64_t height, QByteArray &error);
// True when the `stored` bytes left in a file can hold `raw` bytes of pixels packed at most
// `ratio` to one; else the reason. Readers ask before they allocate what a header claims.
bool fileCanHold(uint64_t raw, uint64_t stored, uint64_t ratio, QByteArray &error);
// The most any codec we read through a library packs pixels (deflate about 1032, LZW about
// 2730 to one), so a compressed file can never justify more than this many times its size. The
// one codec without such a ceiling, JPEG's arithmetic coding, is held to the picture limits alone.
constexpr uint64_t MaxPackingRatio = 4096;

// The most memory one band of rows that a library decodes in one piece may take (a chunk of an
// EXR, a row of tiles of an EXR or a TIFF, a strip through libtiff's RGBA reader). A broken
// compressed file costs at most one band beyond the rows it really held, as the picture itself
// grows with the decoded rows (growRows). Real files need far less: 256-row chunks of a
// 16384-wide picture of four float channels take 64 MiB.
constexpr uint64_t MaxBandBytes = uint64_t(256) << 20;
// True when a band of `bytes` is within MaxBandBytes; else the reason.
bool bandAllowed(uint64_t bytes, QByteArray &error);

// The reason a reader or writer gives when memory runs out: a text that takes no memory, so that
// a handler of running out of it can give it.
QByteArray outOfMemory();

// The number of levels down to 1x1.
int fullMipmapCount(int width, int height);
// The bytes of every mipmap and layer of such an image, checked as allocateImage checks it.
bool imageByteSize(int width, int height, int layers, int format, int mipmaps, uint64_t &total, QByteArray &error);
// Sets up `image` with cleared pixels; `mipmaps` 0 means the whole chain. A refused format or
// size, or pixels that memory has no room for, give the reason and leave `image` alone.
bool allocateImage(ImageData &image, int type, int width, int height, int layers, int format, int mipmaps,
                   QByteArray &error);
// The same for one picture (one layer, one mipmap) without pixels yet: growRows makes room for
// them as a reader decodes them.
bool describePicture(ImageData &image, int width, int height, int format, QByteArray &error);
// Real pictures rarely pack more than this many times (photographs a few times, flat colours
// far more).
constexpr uint64_t UsualPackingRatio = 64;
// Room taken before a compressed picture of `file_bytes` is decoded: what the file holds at the
// usual packing, at most the whole picture. A usual file gets all its room at once; a file
// that claims far more than it holds gets more only as its rows really decode.
void reservePicture(ImageData &image, uint64_t file_bytes);
// Room for the picture's first `rows` rows (at most its height), the new ones cleared. Beyond
// what was reserved, room is taken in steps of four times up to the whole picture, so growing
// row by row copies the pixels only a few times, and a broken file costs at most four times
// the rows it decoded.
void growRows(ImageData &image, int rows);

inline float fromUnorm(uint32_t value, float max)
{
    return float(value) / max;
}

// fromUnorm(v, 255) of every byte v, looked up where pixels are read by the million.
struct Unorm8Values
{
    float value[256];

    constexpr Unorm8Values()
        : value()
    {
        for (int v = 0; v < 256; ++v)
            value[v] = float(v) / 255.0f;
    }
};
inline constexpr Unorm8Values Unorm8;

// Clamps to 0-1 (NaN gives 0) and rounds to the nearest step.
inline uint32_t toUnorm(float value, uint32_t max)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return max;
    return uint32_t(value * float(max) + 0.5f);
}

// decodePixel and encodePixel of the kinds wider than 8 bits.
void decodeWidePixel(const ImageFormatInfo &info, const unsigned char *pixel, float rgba[4]);
void encodeWidePixel(const ImageFormatInfo &info, const float rgba[4], unsigned char *pixel);

// One pixel as four values scaled to 0-1 (float as stored); missing colour channels are 0,
// a missing alpha 1. Encoding clamps and rounds to the stored range. 8-bit channels, which
// pictures are read and written in by the million, take no call.
inline void decodePixel(const ImageFormatInfo &info, const unsigned char *pixel, float rgba[4])
{
    if (info.kind != ChannelKind::Unorm8) {
        decodeWidePixel(info, pixel, rgba);
        return;
    }
    rgba[0] = rgba[1] = rgba[2] = 0.0f;
    rgba[3] = 1.0f;
    for (int c = 0; c < info.channels; ++c)
        rgba[c] = Unorm8.value[pixel[c]];
}

inline void encodePixel(const ImageFormatInfo &info, const float rgba[4], unsigned char *pixel)
{
    if (info.kind != ChannelKind::Unorm8) {
        encodeWidePixel(info, rgba, pixel);
        return;
    }
    for (int c = 0; c < info.channels; ++c)
        pixel[c] = static_cast<unsigned char>(toUnorm(rgba[c], 255));
}
// The same image in another format (one channel becoming three or four is repeated as grey).
// Fails like allocateImage.
bool convertImage(const ImageData &source, int format, ImageData &target, QByteArray &error);

// File codecs, by lower-case extension. Readers fill an empty ImageData; all fail with a
// reason in `error`.
using ImageFileReader = bool (*)(const QByteArray &bytes, ImageData &image, QByteArray &error);
using ImageFileWriter = bool (*)(const ImageData &image, QByteArray &bytes, QByteArray &error);

// PNG through Qt, JPEG through readJpeg, whatever the file is named.
bool readPngOrJpeg(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool readJpeg(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool writePng(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool writeJpg(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool readTiff(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool writeTiff(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool readTga(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool writeTga(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool readDds(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool writeDds(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool readPsd(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool writePsd(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool readTexture(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool readExr(const QByteArray &bytes, ImageData &image, QByteArray &error);
bool writeExr(const ImageData &image, QByteArray &bytes, QByteArray &error);
bool writeTexture(const ImageData &image, QByteArray &bytes, QByteArray &error);

// The closest format a file type stores `format` in: `deep` files keep more than 8 bits per
// channel (one channel as float), `alpha` files keep the alpha channel.
int storableFormat(int format, bool deep, bool alpha);
// Mipmap 0 of layer 0 alone, in `format`: what single-picture files store.
bool firstPicture(const ImageData &image, int format, ImageData &picture, QByteArray &error);

// Bounds-checked reading of file headers and pixel blocks.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &bytes);

    bool u8(uint32_t &value);
    bool u16le(uint32_t &value);
    bool u32le(uint32_t &value);
    bool u16be(uint32_t &value);
    bool u32be(uint32_t &value);
    bool bytes(void *target, size_t size);
    bool skip(size_t size);
    // The next `size` bytes, or null when fewer are left; the position moves past them.
    const unsigned char *take(size_t size);
    size_t remaining() const { return size_ - position_; }

private:
    bool unsigned_(uint32_t &value, int size, bool big_endian);

    const unsigned char *data_;
    size_t size_;
    size_t position_ = 0;
};

void appendU16le(QByteArray &bytes, uint32_t value);
void appendU32le(QByteArray &bytes, uint32_t value);
void appendU16be(QByteArray &bytes, uint32_t value);
void appendU32be(QByteArray &bytes, uint32_t value);

} // namespace Korvane::detail
