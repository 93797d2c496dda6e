#include "ImageData.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMemory.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

// The file types handled through Qt's image plug-ins (png, and jpg written; jpg is read through
// libjpeg in ImageJpeg.cpp), plus tga and the engine's ".texture", which are simple enough to
// read and write here.

namespace Korvane::detail {

namespace {

const char TextureMagic[4] = {'K', 'T', 'E', 'X'};

// PNG and JPEG pictures, known by the bytes they begin with.
const char PngMagic[] = "\x89PNG\r\n\x1a\n";
const char JpegMagic[] = "\xff\xd8\xff";
constexpr uint32_t TextureVersion = 1;
constexpr size_t TextureHeaderSize = 28;

// The most deflate packs: a run of 258 bytes coded in two bits, 1032 to one. A PNG's whole file,
// its chunks and zlib's own bytes counted in, holds at least the pixel rows its header names
// packed this far.
constexpr uint64_t MaxDeflateRatio = 1032;

// Where a PNG's first chunk, its header (IHDR), starts and ends.
constexpr int PngHeaderChunk = 8;
constexpr int PngHeaderEnd = PngHeaderChunk + 8 + 13 + 4;

// The bytes of pixel rows a PNG's header says its compressed data holds, each row of each
// interlace pass after its filter byte; 0 when the header is not one (Qt refuses such a file
// before it allocates).
uint64_t pngRowBytes(const QByteArray &bytes)
{
    ByteReader reader(bytes);
    uint32_t length, width, height, depth, colour, compression, filter, interlace;
    char type[4];
    if (!reader.skip(PngHeaderChunk) || !reader.u32be(length) || !reader.bytes(type, sizeof(type)) || length != 13 ||
        std::memcmp(type, "IHDR", sizeof(type)) != 0 || !reader.u32be(width) || !reader.u32be(height) ||
        !reader.u8(depth) || !reader.u8(colour) || !reader.u8(compression) || !reader.u8(filter) ||
        !reader.u8(interlace) || interlace > 1)
        return 0;
    // The samples of a pixel of each colour type: grey, -, colour, palette index, grey and
    // alpha, -, colour and alpha.
    const uint32_t channels[] = {1, 0, 3, 1, 2, 0, 4};
    if (colour >= sizeof(channels) / sizeof(channels[0]) || channels[colour] == 0 || depth == 0 || depth > 16 ||
        (depth & (depth - 1)) != 0)
        return 0;
    const uint64_t bits = uint64_t(channels[colour]) * depth;
    // Interlaced, the picture comes in seven passes over every 8th, 4th, 2nd ... pixel; a pass
    // without pixels has no rows.
    struct Pass
    {
        uint32_t x, y, dx, dy;
    };
    const Pass whole[] = {{0, 0, 1, 1}};
    const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const Pass *passes = interlace ? adam7 : whole;
    const size_t pass_count = interlace ? sizeof(adam7) / sizeof(adam7[0]) : 1;
    uint64_t raw = 0;
    for (size_t i = 0; i < pass_count; ++i) {
        const Pass &pass = passes[i];
        if (width <= pass.x || height <= pass.y)
            continue;
        const uint64_t columns = (uint64_t(width) - pass.x + pass.dx - 1) / pass.dx;
        const uint64_t rows = (uint64_t(height) - pass.y + pass.dy - 1) / pass.dy;
        raw += rows * (1 + (columns * bits + 7) / 8);
    }
    return raw;
}

// Whether a PNG's chunks stop before its end chunk (IEND) because the file does.
bool pngEndsEarly(const QByteArray &bytes)
{
    ByteReader reader(bytes);
    reader.skip(PngHeaderChunk);
    for (;;) {
        uint32_t length;
        char type[4];
        if (!reader.u32be(length) || !reader.bytes(type, sizeof(type)) || !reader.skip(length) || !reader.skip(4))
            return true;
        if (std::memcmp(type, "IEND", sizeof(type)) == 0)
            return false;
    }
}

// How a picture in one of our formats maps onto a QImage.
struct QtLayout
{
    int format;
    QImage::Format qt;
};

const QtLayout qtLayouts[] = {
    {Image::FORMAT_R8, QImage::Format_Grayscale8},     {Image::FORMAT_RGB8, QImage::Format_RGB888},
    {Image::FORMAT_RGBA8, QImage::Format_RGBA8888},    {Image::FORMAT_RGBA16, QImage::Format_RGBA64},
    {Image::FORMAT_R32F, QImage::Format_Grayscale16},
};

QImage::Format qtFormatOf(int format)
{
    for (const QtLayout &layout : qtLayouts) {
        if (layout.format == format)
            return layout.qt;
    }
    return QImage::Format_Invalid;
}

// The bytes of a QImage of `size` in `format` (as 32 bits a pixel when the format is unknown).
uint64_t qtPictureBytes(const QSize &size, QImage::Format format)
{
    const uint64_t bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const uint64_t line = (uint64_t(size.width()) * bits + 31) / 32 * 4;
    return line * uint64_t(size.height());
}

// Whether memory has room for a block of `bytes` now. Asking costs no pages: the block is given
// back untouched.
bool hasRoomFor(uint64_t bytes)
{
    try {
        Memory::deallocate(Memory::allocate(bytes));
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// Qt converts a picture of more than two blocks of 64 KiB in parts on its global thread pool and
// waits there for them; a part whose thread could not start never runs, and the reader waited
// for good. Bands of at most one such block (or one row) are converted on the reader's thread,
// counted at 8 bytes a pixel, as Qt may convert over a layout of 32 or 64 bits a pixel first.
constexpr qsizetype QtConversionBandBytes = qsizetype(1) << 16;
constexpr qsizetype QtWidestPixelBytes = 8;

bool readFromQImage(const QImage &picture, ImageData &image, QByteArray &error)
{
    QImage::Format target_format;
    int format;
    switch (picture.format()) {
    case QImage::Format_Grayscale16:
        // 16-bit grey (height maps) keeps its precision as float.
        target_format = QImage::Format_Grayscale16;
        format = Image::FORMAT_R32F;
        break;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        target_format = QImage::Format_RGBA64;
        format = picture.hasAlphaChannel() ? Image::FORMAT_RGBA16 : Image::FORMAT_RGB16;
        break;
    default:
        if (picture.format() == QImage::Format_Grayscale8 ||
            (picture.colorCount() > 0 && picture.isGrayscale() && !picture.hasAlphaChannel())) {
            target_format = QImage::Format_Grayscale8;
            format = Image::FORMAT_R8;
        } else if (picture.hasAlphaChannel()) {
            target_format = QImage::Format_RGBA8888;
            format = Image::FORMAT_RGBA8;
        } else {
            target_format = QImage::Format_RGB888;
            format = Image::FORMAT_RGB8;
        }
    }
    ImageData result;
    if (!allocateImage(result, Image::TYPE_2D, picture.width(), picture.height(), 1, format, 1, error))
        return false;
    const ImageFormatInfo &info = result.info();
    const size_t width = size_t(picture.width());
    const qsizetype widest_row = std::max<qsizetype>(picture.bytesPerLine(), picture.width() * QtWidestPixelBytes);
    const int band_rows = int(std::max<qsizetype>(1, QtConversionBandBytes / widest_row));
    for (int top = 0; top < picture.height(); top += band_rows) {
        const int rows = std::min(band_rows, picture.height() - top);
        const QImage band = picture.copy(0, top, picture.width(), rows).convertToFormat(target_format);
        if (band.isNull()) {
            error = outOfMemory();
            return false;
        }
        for (int row = 0; row < rows; ++row) {
            const unsigned char *line = band.constScanLine(row);
            unsigned char *target = result.pixels.data() + size_t(top + row) * width * size_t(info.pixel_size);
            if (format == Image::FORMAT_R32F) {
                for (size_t x = 0; x < width; ++x) {
                    uint16_t grey;
                    std::memcpy(&grey, line + 2 * x, sizeof(grey));
                    const float value = float(grey) / 65535.0f;
                    std::memcpy(target + 4 * x, &value, sizeof(value));
                }
            } else if (format == Image::FORMAT_RGB16) {
                for (size_t x = 0; x < width; ++x)
                    std::memcpy(target + 6 * x, line + 8 * x, 6);
            } else {
                std::memcpy(target, line, width * size_t(info.pixel_size));
            }
        }
    }
    image = std::move(result);
    return true;
}

bool writeWithQt(const ImageData &image, const char *type, bool deep, bool alpha, QByteArray &bytes,
                 QByteArray &error)
{
    // Qt has no 48-bit layout: 16-bit colour without alpha travels with an opaque filler.
    const int format = storableFormat(image.format, deep, alpha);
    const bool filler = format == Image::FORMAT_RGB16;
    ImageData picture;
    if (!firstPicture(image, filler ? Image::FORMAT_RGBA16 : format, picture, error))
        return false;
    const QImage::Format qt = filler ? QImage::Format_RGBX64 : qtFormatOf(picture.format);
    QImage target(picture.width, picture.height, qt);
    if (target.isNull()) {
        error = outOfMemory();
        return false;
    }
    const ImageFormatInfo &info = picture.info();
    const size_t width = size_t(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char *line = picture.pixels.data() + size_t(y) * width * size_t(info.pixel_size);
        unsigned char *row = target.scanLine(y);
        if (picture.format == Image::FORMAT_R32F) {
            for (size_t x = 0; x < width; ++x) {
                float rgba[4];
                decodePixel(info, line + 4 * x, rgba);
                const float clamped = rgba[0] > 0.0f ? (rgba[0] < 1.0f ? rgba[0] : 1.0f) : 0.0f;
                const uint16_t grey = uint16_t(clamped * 65535.0f + 0.5f);
                std::memcpy(row + 2 * x, &grey, sizeof(grey));
            }
        } else {
            std::memcpy(row, line, width * size_t(info.pixel_size));
        }
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, type);
    if (!writer.write(target)) {
        error = writer.errorString().toUtf8();
        return false;
    }
    return true;
}

// TGA: uncompressed or run-length encoded, grey (8 bits) or true colour (24 or 32 bits).
enum TgaType { TgaTrueColour = 2, TgaGrey = 3, TgaTrueColourRle = 10, TgaGreyRle = 11 };
constexpr uint32_t TgaTopOrigin = 0x20;
constexpr uint32_t TgaRightOrigin = 0x10;

// The pixels in file order, expanding run-length packets; false when they run out.
bool readTgaPixels(ByteReader &reader, bool rle, size_t count, size_t pixel_size, PictureBytes &pixels)
{
    pixels.resize(count * pixel_size);
    if (!rle)
        return reader.bytes(pixels.data(), pixels.size());
    size_t done = 0;
    while (done < count) {
        uint32_t packet;
        if (!reader.u8(packet))
            return false;
        const size_t run = std::min<size_t>((packet & 0x7f) + 1, count - done);
        unsigned char *target = pixels.data() + done * pixel_size;
        if (packet & 0x80) {
            const unsigned char *value = reader.take(pixel_size);
            if (!value)
                return false;
            for (size_t i = 0; i < run; ++i)
                std::memcpy(target + i * pixel_size, value, pixel_size);
        } else if (!reader.bytes(target, run * pixel_size)) {
            return false;
        }
        done += run;
    }
    return true;
}

} // namespace

bool readPngOrJpeg(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    // The content decides, not the name. Only PNG reaches Qt, whose header gives the size Qt
    // allocates: a container (ICO, ICNS) reports its own size, not its picture's, and a text
    // format (XBM) is read whole to tell its size. Qt's own guess is no help, as it asks every
    // format, XBM among them.
    if (bytes.startsWith(JpegMagic))
        return readJpeg(bytes, image, error);
    if (!bytes.startsWith(PngMagic)) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    // Qt allocates whatever the header claims: check it first against our limits and against
    // what the file's bytes can hold of the rows the header names. Its memory is then touched
    // only as rows decode, so a PNG that holds less than it claims costs about the rows it held.
    const QSize size = reader.size();
    if (size.isValid() && (!fileImageSizeAllowed(size.width(), size.height(), error) ||
                           !fileCanHold(pngRowBytes(bytes), uint64_t(bytes.size()), MaxDeflateRatio, error)))
        return false;
    // Qt tells no more than that it could not read the data when its picture finds no room, so
    // the room is asked of the engine's memory first.
    if (size.isValid() && !hasRoomFor(qtPictureBytes(size, reader.imageFormat()))) {
        error = outOfMemory();
        return false;
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // Qt tells no more than that it could not read a file that ends early.
        if (bytes.size() < PngHeaderEnd)
            error = "truncated header";
        else if (pngEndsEarly(bytes))
            error = "truncated pixels: the file ends after " + QByteArray::number(bytes.size()) +
                    " bytes, before the picture does";
        else
            error = reader.errorString().toUtf8();
        return false;
    }
    return readFromQImage(picture, image, error);
}

bool writePng(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    return writeWithQt(image, "png", true, true, bytes, error);
}

bool writeJpg(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    return writeWithQt(image, "jpg", false, false, bytes, error);
}

bool readTga(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    ByteReader reader(bytes);
    uint32_t id_length, map_type, type, map_first, map_length, map_bits, x_origin, y_origin, width, height, bits,
        descriptor;
    if (!reader.u8(id_length) || !reader.u8(map_type) || !reader.u8(type) || !reader.u16le(map_first) ||
        !reader.u16le(map_length) || !reader.u8(map_bits) || !reader.u16le(x_origin) || !reader.u16le(y_origin) ||
        !reader.u16le(width) || !reader.u16le(height) || !reader.u8(bits) || !reader.u8(descriptor) ||
        !reader.skip(id_length) || (map_type == 1 && !reader.skip(size_t(map_length) * ((map_bits + 7) / 8)))) {
        error = "truncated header";
        return false;
    }
    const bool grey = type == TgaGrey || type == TgaGreyRle;
    const bool colour = type == TgaTrueColour || type == TgaTrueColourRle;
    if (map_type > 1 || (!(grey && bits == 8) && !(colour && (bits == 24 || bits == 32)))) {
        error = "TGA type " + QByteArray::number(type) + " with " + QByteArray::number(bits) +
                " bits per pixel is not supported";
        return false;
    }
    const bool alpha = bits == 32 && (descriptor & 0x0f) != 0;
    const int format = grey ? Image::FORMAT_R8 : alpha ? Image::FORMAT_RGBA8 : Image::FORMAT_RGB8;
    const size_t pixel_size = bits / 8;
    // A run-length packet repeats one stored pixel at most 128 times.
    const bool packed = type >= TgaTrueColourRle;
    if (!fileImageSizeAllowed(width, height, error) ||
        !fileCanHold(uint64_t(width) * height * pixel_size, reader.remaining(), packed ? 128 : 1, error))
        return false;
    ImageData result;
    if (!allocateImage(result, Image::TYPE_2D, int(width), int(height), 1, format, 1, error))
        return false;
    PictureBytes stored;
    if (!readTgaPixels(reader, packed, size_t(width) * height, pixel_size, stored)) {
        error = "truncated pixels";
        return false;
    }
    const size_t target_size = size_t(result.info().pixel_size);
    for (size_t row = 0; row < height; ++row) {
        const size_t y = descriptor & TgaTopOrigin ? row : height - 1 - row;
        for (size_t column = 0; column < width; ++column) {
            const size_t x = descriptor & TgaRightOrigin ? width - 1 - column : column;
            const unsigned char *source = &stored[(row * width + column) * pixel_size];
            unsigned char *target = &result.pixels[(y * width + x) * target_size];
            if (grey) {
                target[0] = source[0];
                continue;
            }
            // Stored blue, green, red (, alpha).
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            if (alpha)
                target[3] = source[3];
        }
    }
    image = std::move(result);
    return true;
}

bool writeTga(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    ImageData picture;
    if (!firstPicture(image, storableFormat(image.format, false, true), picture, error))
        return false;
    if (picture.width > 0xffff || picture.height > 0xffff) {
        error = "TGA holds at most 65535 pixels a side";
        return false;
    }
    const int channels = picture.info().channels;
    const bool alpha = channels == 4;
    bytes.append(char(0)).append(char(0)).append(char(channels == 1 ? TgaGrey : TgaTrueColour));
    bytes.append(5, '\0');
    appendU16le(bytes, 0);
    appendU16le(bytes, 0);
    appendU16le(bytes, uint32_t(picture.width));
    appendU16le(bytes, uint32_t(picture.height));
    bytes.append(char(channels * 8)).append(char(TgaTopOrigin | (alpha ? 8 : 0)));
    // The pixels are written in place, in the file's order (blue, green, red): a picture of a
    // video frame has millions of bytes, too many to append one by one.
    const size_t count = size_t(picture.width) * size_t(picture.height);
    const size_t header = size_t(bytes.size());
    bytes.resize(int(header + count * size_t(channels)));
    unsigned char *out = reinterpret_cast<unsigned char *>(bytes.data()) + header;
    const unsigned char *in = picture.pixels.data();
    if (channels == 1) {
        std::copy_n(in, count, out);
    } else {
        for (size_t i = 0; i < count; ++i, in += channels, out += channels) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (alpha)
                out[3] = in[3];
        }
    }
    // The TGA 2.0 footer without extension or developer areas; some readers insist on it.
    bytes.append(8, '\0').append("TRUEVISION-XFILE.", 18);
    return true;
}

bool readTexture(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    ByteReader reader(bytes);
    char magic[4];
    uint32_t version, format, width, height, layers, mipmaps;
    if (!reader.bytes(magic, sizeof(magic)) || !reader.u32le(version) || !reader.u32le(format) ||
        !reader.u32le(width) || !reader.u32le(height) || !reader.u32le(layers) || !reader.u32le(mipmaps)) {
        error = "truncated header";
        return false;
    }
    if (std::memcmp(magic, TextureMagic, sizeof(magic)) != 0 || version != TextureVersion) {
        error = "not a version 1 texture";
        return false;
    }
    if (mipmaps == 0) {
        error = "no mipmaps";
        return false;
    }
    const auto number = [](uint32_t value) { return int(std::min<uint32_t>(value, INT_MAX)); };
    // The file must hold exactly the pixels its header names before anything is allocated.
    uint64_t expected = 0;
    if (!imageByteSize(number(width), number(height), number(layers), number(format), number(mipmaps), expected,
                       error))
        return false;
    if (reader.remaining() != expected) {
        error = "holds " + QByteArray::number(qulonglong(reader.remaining())) + " bytes of pixels, expected " +
                QByteArray::number(qulonglong(expected));
        return false;
    }
    ImageData result;
    if (!allocateImage(result, layers > 1 ? Image::TYPE_2D_ARRAY : Image::TYPE_2D, number(width), number(height),
                       number(layers), number(format), number(mipmaps), error))
        return false;
    reader.bytes(result.pixels.data(), result.pixels.size());
    image = std::move(result);
    return true;
}

bool writeTexture(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    if (image.pixels.size() > size_t(INT_MAX) - TextureHeaderSize) {
        error = "too large for one file";
        return false;
    }
    bytes.reserve(int(TextureHeaderSize + image.pixels.size()));
    bytes.append(TextureMagic, sizeof(TextureMagic));
    for (int value : {int(TextureVersion), image.format, image.width, image.height, image.layers, image.mipmaps})
        appendU32le(bytes, uint32_t(value));
    bytes.append(reinterpret_cast<const char *>(image.pixels.data()), int(image.pixels.size()));
    return true;
}

} // namespace Korvane::detail
