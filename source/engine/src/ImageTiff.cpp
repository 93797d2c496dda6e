#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// TIFF through libtiff, from and to memory. Grey and RGB(A) pictures of 8, 16 and 32-bit float
// samples are read sample by sample, whatever their compression, tiling or planes; alpha stays
// unassociated, so colours under transparent pixels (the padding of atlases) survive. Other
// layouts (palettes, YCbCr, bilevel, CMYK) come through libtiff's RGBA reader as RGBA8.
// Written files are uncompressed and interleaved, 8, 16 or 32-bit float, never premultiplied.

namespace Korvane::detail {

namespace {

// The bytes libtiff reads or writes, and the first error it reported.
struct MemoryFile
{
    explicit MemoryFile(QByteArray *file_bytes)
        : bytes(file_bytes)
    {
    }

    QByteArray *bytes;
    uint64_t position = 0;
    QByteArray error;
};

MemoryFile &memoryOf(thandle_t handle)
{
    return *static_cast<MemoryFile *>(handle);
}

tmsize_t readMemory(thandle_t handle, void *buffer, tmsize_t size)
{
    MemoryFile &file = memoryOf(handle);
    const uint64_t available = uint64_t(file.bytes->size()) - std::min<uint64_t>(file.position, file.bytes->size());
    const uint64_t count = std::min<uint64_t>(available, uint64_t(std::max<tmsize_t>(size, 0)));
    std::memcpy(buffer, file.bytes->constData() + file.position, size_t(count));
    file.position += count;
    return tmsize_t(count);
}

tmsize_t writeMemory(thandle_t handle, void *buffer, tmsize_t size)
{
    MemoryFile &file = memoryOf(handle);
    const uint64_t end = file.position + uint64_t(std::max<tmsize_t>(size, 0));
    if (end > uint64_t(INT_MAX))
        return -1;
    if (end > uint64_t(file.bytes->size()))
        file.bytes->resize(int(end));
    std::memcpy(file.bytes->data() + file.position, buffer, size_t(size));
    file.position = end;
    return size;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile &file = memoryOf(handle);
    const uint64_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? uint64_t(file.bytes->size()) : 0;
    file.position = base + offset;
    return file.position;
}

int closeMemory(thandle_t)
{
    return 0;
}

toff_t sizeOfMemory(thandle_t handle)
{
    return toff_t(memoryOf(handle).bytes->size());
}

// libtiff's messages go to the reason of the failure, never to the standard error stream.
int recordError(TIFF *, void *user_data, const char *module, const char *format, va_list arguments)
{
    MemoryFile &file = *static_cast<MemoryFile *>(user_data);
    if (file.error.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof(text), format, arguments);
        file.error = (module ? QByteArray(module) + ": " : QByteArray()) + QByteArray(text);
    }
    return 1;
}

int ignoreWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle openMemory(MemoryFile &file, const char *mode)
{
    // No single buffer libtiff makes may exceed what the largest allowed picture needs.
    std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions *)> options(TIFFOpenOptionsAlloc(), &TIFFOpenOptionsFree);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(MaxFileImagePixels * 16));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), &recordError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), &ignoreWarning, &file);
    return TiffHandle(TIFFClientOpenExt("memory", mode, &file, &readMemory, &writeMemory, &seekMemory, &closeMemory,
                                        &sizeOfMemory, nullptr, nullptr, options.get()));
}

// What a picture's samples are, as its tags say.
struct Layout
{
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, sample_format = SAMPLEFORMAT_UINT, photometric = 0, planar = PLANARCONFIG_CONTIG,
             orientation = ORIENTATION_TOPLEFT;
    bool alpha = false;
    bool associated_alpha = false;
};

Layout layoutOf(TIFF *tiff)
{
    Layout layout;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout.sample_format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &layout.orientation);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric))
        layout.photometric = layout.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    uint16_t extra_count = 0;
    uint16_t *extra = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra) && extra_count > 0) {
        layout.alpha = extra[0] == EXTRASAMPLE_UNASSALPHA || extra[0] == EXTRASAMPLE_ASSOCALPHA;
        layout.associated_alpha = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    return layout;
}

// The format the samples are read into one by one, or -1 for libtiff's RGBA reader.
int sampleFormatOf(const Layout &layout)
{
    const bool unsigned_ = layout.sample_format == SAMPLEFORMAT_UINT;
    const bool float_ = layout.sample_format == SAMPLEFORMAT_IEEEFP && layout.bits == 32;
    if (layout.associated_alpha || (!(unsigned_ && (layout.bits == 8 || layout.bits == 16)) && !float_))
        return -1;
    if (layout.photometric == PHOTOMETRIC_MINISBLACK && layout.samples == 1)
        return layout.bits == 8 ? Image::FORMAT_R8 : Image::FORMAT_R32F;
    if (layout.photometric != PHOTOMETRIC_RGB || (layout.samples != 3 && layout.samples != 4))
        return -1;
    const bool alpha = layout.samples == 4 && layout.alpha;
    if (layout.samples == 4 && !alpha)
        return -1;
    if (layout.bits == 8)
        return alpha ? Image::FORMAT_RGBA8 : Image::FORMAT_RGB8;
    return alpha ? Image::FORMAT_RGBA16 : Image::FORMAT_RGB16;
}

// Stores `count` samples of one plane (every sample when interleaved) as pixels of `image`,
// starting at pixel `first` and channel `channel`.
void storeSamples(const Layout &layout, const unsigned char *samples, size_t count, size_t first, int channel,
                  ImageData &image)
{
    const ImageFormatInfo &info = image.info();
    const int per_pixel = layout.planar == PLANARCONFIG_SEPARATE ? 1 : int(layout.samples);
    // Interleaved samples of the image's own layout are its pixels as they are.
    const bool as_stored = (layout.bits == 8 || (layout.bits == 16 && info.kind == ChannelKind::Unorm16) ||
                            (layout.bits == 32 && info.kind == ChannelKind::Float32)) &&
                           channel == 0 && size_t(info.pixel_size) == size_t(per_pixel) * layout.bits / 8;
    if (as_stored) {
        std::memcpy(image.pixels.data() + first * size_t(info.pixel_size), samples, count * layout.bits / 8);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t pixel = first + i / size_t(per_pixel);
        const int c = channel + int(i % size_t(per_pixel));
        unsigned char *target = image.pixels.data() + pixel * size_t(info.pixel_size);
        if (layout.bits == 8) {
            target[c] = samples[i];
        } else if (layout.bits == 16 && info.kind == ChannelKind::Unorm16) {
            std::memcpy(target + 2 * c, samples + 2 * i, 2);
        } else {
            float value;
            if (layout.bits == 16) {
                uint16_t stored;
                std::memcpy(&stored, samples + 2 * i, 2);
                value = float(stored) / 65535.0f;
            } else {
                std::memcpy(&value, samples + 4 * i, 4);
            }
            float rgba[4];
            decodePixel(info, target, rgba);
            rgba[c] = value;
            encodePixel(info, rgba, target);
        }
    }
}

bool readSamples(TIFF *tiff, const Layout &layout, ImageData &image, QByteArray &error)
{
    const size_t sample_size = layout.bits / 8;
    const int planes = layout.planar == PLANARCONFIG_SEPARATE ? int(layout.samples) : 1;
    const size_t per_pixel = layout.planar == PLANARCONFIG_SEPARATE ? 1 : layout.samples;
    if (TIFFIsTiled(tiff)) {
        uint32_t tile_width = 0, tile_height = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_width);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tile_height);
        const tmsize_t tile_size = TIFFTileSize(tiff);
        if (tile_width == 0 || tile_height == 0 || tile_size <= 0 ||
            uint64_t(tile_size) < uint64_t(tile_width) * tile_height * per_pixel * sample_size) {
            error = "broken tiles";
            return false;
        }
        // Writers often keep one tile size (256 or 512 pixels) for pictures of every size, so a
        // tile may outgrow a small picture, but never by more than that: a larger one would make
        // the tile buffer, not the picture, what the file asks for.
        const auto limit = [](uint32_t side) { return std::max<uint64_t>((uint64_t(side) + 15) / 16 * 16, 1024); };
        if (tile_width > limit(layout.width) || tile_height > limit(layout.height)) {
            error = "tiles larger than the picture";
            return false;
        }
        // Tiles decode one at a time, but the picture is row by row: the rows of a whole row of
        // tiles are made once its first tile has decoded, so that row of tiles is the band.
        const uint64_t band_rows = std::min<uint64_t>(tile_height, layout.height);
        if (!bandAllowed(uint64_t(tile_size) + band_rows * layout.width * uint64_t(image.info().pixel_size), error))
            return false;
        std::vector<unsigned char> tile(static_cast<size_t>(tile_size));
        for (int plane = 0; plane < planes; ++plane) {
            for (uint32_t y = 0; y < layout.height; y += tile_height) {
                for (uint32_t x = 0; x < layout.width; x += tile_width) {
                    if (TIFFReadTile(tiff, tile.data(), x, y, 0, uint16_t(plane)) < 0) {
                        error = "truncated tile";
                        return false;
                    }
                    growRows(image, int(std::min<uint64_t>(uint64_t(y) + tile_height, layout.height)));
                    const uint32_t columns = std::min(tile_width, layout.width - x);
                    for (uint32_t row = 0; row < tile_height && y + row < layout.height; ++row)
                        storeSamples(layout, tile.data() + size_t(row) * tile_width * per_pixel * sample_size,
                                     columns * per_pixel, size_t(y + row) * layout.width + x, plane, image);
                }
            }
        }
        return true;
    }
    const tmsize_t line_size = TIFFScanlineSize(tiff);
    if (line_size <= 0 || uint64_t(line_size) < uint64_t(layout.width) * per_pixel * sample_size) {
        error = "broken strips";
        return false;
    }
    // Strips are decoded line by line, but these codecs decode a whole strip first.
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if ((compression == COMPRESSION_WEBP || compression == COMPRESSION_LERC) &&
        !bandAllowed(uint64_t(std::max<tmsize_t>(TIFFStripSize(tiff), 0)), error))
        return false;
    std::vector<unsigned char> line(static_cast<size_t>(line_size));
    for (int plane = 0; plane < planes; ++plane) {
        for (uint32_t y = 0; y < layout.height; ++y) {
            if (TIFFReadScanline(tiff, line.data(), y, uint16_t(plane)) < 0) {
                error = "truncated strip";
                return false;
            }
            growRows(image, int(y) + 1);
            storeSamples(layout, line.data(), layout.width * per_pixel, size_t(y) * layout.width, plane, image);
        }
    }
    return true;
}

// Any other layout as RGBA8, through libtiff's RGBA reader, a strip or a row of tiles at a
// time; the reader associates alpha, which is undone here.
bool readRgba(TIFF *tiff, const Layout &layout, ImageData &image, QByteArray &error)
{
    char reason[1024] = {};
    TIFFRGBAImage rgba;
    if (!TIFFRGBAImageOK(tiff, reason) || !TIFFRGBAImageBegin(&rgba, tiff, 0, reason)) {
        error = reason;
        return false;
    }
    const std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage *)> end(&rgba, &TIFFRGBAImageEnd);
    rgba.req_orientation = ORIENTATION_TOPLEFT;
    // The reader decodes whole strips or rows of tiles; other orientations are turned over whole.
    uint32_t band = layout.height;
    tmsize_t decoded = 0;
    if (TIFFIsTiled(tiff)) {
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &band);
        decoded = TIFFTileSize(tiff);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &band);
        decoded = TIFFStripSize(tiff);
    }
    if (layout.orientation != ORIENTATION_TOPLEFT || band == 0 || band > layout.height)
        band = layout.height;
    if (!bandAllowed(uint64_t(std::max<tmsize_t>(decoded, 0)) + uint64_t(layout.width) * band * 4, error))
        return false;
    std::vector<uint32_t> raster(size_t(layout.width) * band);
    for (uint32_t row = 0; row < layout.height; row += band) {
        const uint32_t rows = std::min(band, layout.height - row);
        rgba.row_offset = int(row);
        rgba.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba, raster.data(), layout.width, rows)) {
            error = "unreadable pixels";
            return false;
        }
        growRows(image, int(row + rows));
        unsigned char *target = image.pixels.data() + size_t(row) * layout.width * 4;
        for (size_t i = 0; i < size_t(rows) * layout.width; ++i, target += 4) {
            const uint32_t value = raster[i];
            const uint32_t alpha = TIFFGetA(value);
            const uint32_t colour[3] = {TIFFGetR(value), TIFFGetG(value), TIFFGetB(value)};
            for (int c = 0; c < 3; ++c)
                target[c] = static_cast<unsigned char>(!layout.alpha || alpha == 255 ? colour[c]
                                                       : alpha ? std::min(255u, (colour[c] * 255 + alpha / 2) / alpha)
                                                               : 0);
            target[3] = static_cast<unsigned char>(alpha);
        }
    }
    return true;
}

} // namespace

bool readTiff(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    QByteArray stored = bytes;
    MemoryFile file(&stored);
    TiffHandle tiff = openMemory(file, "rm");
    if (!tiff) {
        error = file.error.isEmpty() ? QByteArray("not a TIFF file") : file.error;
        return false;
    }
    const Layout layout = layoutOf(tiff.get());
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    const int format = sampleFormatOf(layout);
    // What is allocated is the picture in our format (and libtiff's RGBA raster for the other
    // layouts), and what libtiff decodes is every sample the file claims, however many a pixel
    // has: a compressed file must justify the larger of the two.
    const uint64_t pixel_size = format < 0 ? 8 : uint64_t(findImageFormat(format)->pixel_size);
    const uint64_t sample_bytes = uint64_t(layout.width) * layout.height * std::max<uint16_t>(layout.samples, 1) *
                            std::max<uint16_t>(layout.bits, 1) / 8;
    const uint64_t decoded = std::max(sample_bytes, uint64_t(layout.width) * layout.height * pixel_size);
    if (!fileImageSizeAllowed(layout.width, layout.height, error) ||
        !fileCanHold(compression == COMPRESSION_NONE ? sample_bytes : decoded, uint64_t(bytes.size()),
                     compression == COMPRESSION_NONE ? 1 : MaxPackingRatio, error))
        return false;
    ImageData result;
    if (!describePicture(result, int(layout.width), int(layout.height), format < 0 ? Image::FORMAT_RGBA8 : format,
                         error))
        return false;
    // An uncompressed file holds every row it claims; a compressed one proves its rows as they
    // are decoded, so a broken one costs about what it held (at the usual packing, or decoded).
    try {
        if (compression == COMPRESSION_NONE)
            growRows(result, int(layout.height));
        else
            reservePicture(result, uint64_t(bytes.size()));
        const bool read = format < 0 ? readRgba(tiff.get(), layout, result, error)
                                     : readSamples(tiff.get(), layout, result, error);
        if (!read)
            return false;
    } catch (const std::bad_alloc &) {
        error = outOfMemory();
        return false;
    }
    image = std::move(result);
    return true;
}

bool writeTiff(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    // A single picture in a format TIFF stores is written as it is, without a copy.
    const int format = storableFormat(image.format, true, true);
    ImageData converted;
    if ((format != image.format || image.layers != 1 || image.mipmaps != 1) &&
        !firstPicture(image, format, converted, error))
        return false;
    const ImageData &picture = converted.empty() ? image : converted;
    const ImageFormatInfo &info = picture.info();
    const uint16_t samples = uint16_t(info.channels);
    const uint16_t bits = uint16_t(info.pixel_size * 8 / info.channels);

    QByteArray written;
    // The file is the pixels and a few hundred bytes of tags: it grows without a copy.
    if (picture.pixels.size() <= size_t(INT_MAX) - 4096)
        written.reserve(int(picture.pixels.size() + 4096));
    MemoryFile file(&written);
    {
        TiffHandle tiff = openMemory(file, "w");
        if (!tiff) {
            error = file.error;
            return false;
        }
        TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, uint32_t(picture.width));
        TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, uint32_t(picture.height));
        TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(tiff.get(), TIFFTAG_SAMPLEFORMAT,
                     info.kind == ChannelKind::Float32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
        TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, uint32_t(picture.height));
        if (samples == 4) {
            const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
        }
        if (picture.pixels.size() > size_t(INT_MAX) - 4096 ||
            // Without compression, in the machine's byte and bit order, libtiff copies the
            // strip as it is and leaves the pixels alone.
            TIFFWriteEncodedStrip(tiff.get(), 0, const_cast<unsigned char *>(picture.pixels.data()),
                                  tmsize_t(picture.pixels.size())) < 0 ||
            !TIFFWriteDirectory(tiff.get())) {
            error = file.error.isEmpty() ? QByteArray("too large for one file") : file.error;
            return false;
        }
    }
    bytes = written;
    return true;
}

} // namespace Korvane::detail
