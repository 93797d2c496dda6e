/*
 * Holds an image's pixels in an ImageData and offers loading, saving, format and type conversion,
 * resampling, mipmap building, flipping and region copies on them. Files go through a table that
 * matches the lower-case extension to one reader and one writer, and the whole file is read or
 * written as one buffer. Most operations build a complete new ImageData first and move it into
 * place only on success, so a failure leaves the old pixels. Steps whose buffers a picture sizes
 * run inside withinMemory, which turns std::bad_alloc into an error string. Every call that can
 * change pixels first calls changed, which stamps the image with a fresh process-wide revision.
 */
#include <korvane/KorvaneImage.h>

#include "DocumentFile.h"
#include "ImageData.h"
#include "Workers.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

using detail::ImageData;
using detail::ImageFormatInfo;

// The largest float below 2^31, so truncating float pixels never overflows an int.
constexpr float LargestIntFloat = 2147483520.0f;

// A file type: its lower-case extension and codecs; a type without codecs is refused.
struct ImageFileType
{
    const char *extension;
    detail::ImageFileReader read;
    detail::ImageFileWriter write;
};

const ImageFileType fileTypes[] = {
    {"png", &detail::readPngOrJpeg, &detail::writePng},
    {"jpg", &detail::readPngOrJpeg, &detail::writeJpg},
    {"jpeg", &detail::readPngOrJpeg, &detail::writeJpg},
    {"tif", &detail::readTiff, &detail::writeTiff},
    {"tiff", &detail::readTiff, &detail::writeTiff},
    {"tga", &detail::readTga, &detail::writeTga},
    {"dds", &detail::readDds, &detail::writeDds},
    {"psd", &detail::readPsd, &detail::writePsd},
    {"texture", &detail::readTexture, &detail::writeTexture},
    {"exr", &detail::readExr, &detail::writeExr},
};

// Matches the path's extension, lower-cased so "PNG" and "png" agree, against fileTypes and
// returns the first hit. A known type without a reader is logged as unsupported and gives nullptr
// just as an unknown one does, so callers need one null check.
const ImageFileType *findFileType(const char *caller, const char *path)
{
    const QByteArray extension = QByteArray(String::extension(path).get()).toLower();
    for (const ImageFileType &type : fileTypes) {
        if (extension == type.extension) {
            if (!type.read)
                Log::error("%s: \"%s\" files are not supported (\"%s\")\n", caller, type.extension, path);
            return type.read ? &type : nullptr;
        }
    }
    Log::error("%s: unknown image file type of \"%s\"\n", caller, path);
    return nullptr;
}

// The weights of the source pixels that make each target pixel along one axis: target pixel t
// takes taps[first[t]] to taps[first[t + 1] - 1].
struct Tap
{
    int source;
    float weight;
};
struct AxisTaps
{
    std::vector<size_t> first;
    std::vector<Tap> taps;

    // first holds one start index per target pixel plus a closing one, so the target count is one
    // less than its size.
    size_t size() const { return first.size() - 1; }
    const Tap *begin(size_t t) const { return taps.data() + first[t]; }
    const Tap *end(size_t t) const { return taps.data() + first[t + 1]; }
};

// Builds the taps for scaling `source` pixels to `target` along one axis. Point picks the source
// pixel under each target centre: 10 to 4 gives scale 2.5, so target 0 reads int(0.5 * 2.5) = 1
// and target 3 reads int(3.5 * 2.5) = 8. Linear shrinking averages by coverage; linear at the same
// or a larger size blends the two nearest source pixels.
AxisTaps axisTaps(int source, int target, int filter)
{
    AxisTaps axis;
    axis.first.reserve(size_t(target) + 1);
    const double scale = double(source) / double(target);
    for (int t = 0; t < target; ++t) {
        // Recorded before this pixel's taps are added, so it is the index of its first tap.
        axis.first.push_back(axis.taps.size());
        if (filter == Image::FILTER_POINT) {
            axis.taps.push_back({std::min(source - 1, int((t + 0.5) * scale)), 1.0f});
        } else if (scale > 1.0) {
            // Shrinking: every source pixel counts by how much of it the target pixel covers.
            const double begin = t * scale;
            // For 10 to 4, target 0 spans 0 to 2.5: pixels 0 and 1 each weigh 1 / 2.5 = 0.4 and
            // pixel 2 weighs 0.5 / 2.5 = 0.2, so the weights sum to 1.
            const double end = (t + 1) * scale;
            for (int s = int(begin); s < source && s < end; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
                if (covered > 0.0)
                    axis.taps.push_back({s, float(covered / scale)});
            }
        } else {
            // The source position of the target centre, clamped at 0 for the left edge. Scaling 2
            // to 4 gives scale 0.5: target 1 lands at 0.25 and blends pixels 0 and 1 as 0.75 and
            // 0.25; target 3 lands at 1.25, where both taps clamp to pixel 1 and still sum to 1.
            // At scale 1 the fraction is 0, so pixels copy unchanged.
            const double centre = std::max(0.0, (t + 0.5) * scale - 0.5);
            const int first = std::min(source - 1, int(centre));
            const int second = std::min(source - 1, first + 1);
            const float fraction = float(centre - first);
            axis.taps.push_back({first, 1.0f - fraction});
            axis.taps.push_back({second, fraction});
        }
    }
    // The closing index that end(t) reads for the last target pixel.
    axis.first.push_back(axis.taps.size());
    return axis;
}

// Resamples one layer of one mipmap into a level of `target`, row by row so that huge images
// need no full-size float copy. Throws std::bad_alloc when memory has no room for the rows.
void resampleLevel(const ImageData &source, int layer, int source_level, ImageData &target, int target_level,
                   int filter)
{
    const ImageFormatInfo &info = source.info();
    const int source_width = source.mipWidth(source_level);
    const int target_width = target.mipWidth(target_level);
    const AxisTaps columns = axisTaps(source_width, target_width, filter);
    const AxisTaps rows = axisTaps(source.mipHeight(source_level), target.mipHeight(target_level), filter);
    // Both pointers start at the layer's level, and rows inside it lie width * pixel_size bytes
    // apart.
    const unsigned char *from = source.pixels.data() + source.offset(layer, source_level);
    unsigned char *to = target.pixels.data() + target.offset(layer, target_level);
    const size_t pixel_size = size_t(info.pixel_size);
    // Each target row is made from source rows alone, so bands of them go to the workers. A band
    // that finds no room for its rows leaves the level unfinished; the caller hears of it here,
    // as a worker's thread must throw nothing.
    std::atomic<bool> out_of_memory{false};
    detail::forEachRowBand(int(rows.size()), [&](int first, int last) {
        // Each band owns its scratch rows, four floats per pixel, so bands share nothing they
        // write.
        std::vector<float, detail::EngineAllocator<float>> row;
        std::vector<float, detail::EngineAllocator<float>> sum;
        try {
            row.resize(size_t(source_width) * 4);
            sum.resize(size_t(target_width) * 4);
        } catch (const std::bad_alloc &) {
            out_of_memory.store(true);
            return;
        }
        // forEachRowBand hands over an inclusive range of rows, hence the <=.
        for (size_t y = size_t(first); y <= size_t(last); ++y) {
            std::fill(sum.begin(), sum.end(), 0.0f);
            // For every source row this target row draws on, the whole source row is decoded once
            // and then spread into the target pixels by the column taps, each weighted by the
            // product of both taps.
            for (const Tap *vertical = rows.begin(y); vertical != rows.end(y); ++vertical) {
                const unsigned char *line = from + size_t(vertical->source) * size_t(source_width) * pixel_size;
                for (int x = 0; x < source_width; ++x)
                    detail::decodePixel(info, line + size_t(x) * pixel_size, &row[size_t(x) * 4]);
                for (size_t x = 0; x < columns.size(); ++x) {
                    for (const Tap *horizontal = columns.begin(x); horizontal != columns.end(x); ++horizontal) {
                        const float weight = vertical->weight * horizontal->weight;
                        for (size_t c = 0; c < 4; ++c)
                            sum[x * 4 + c] += weight * row[size_t(horizontal->source) * 4 + c];
                    }
                }
            }
            // Each band writes only its own target rows, so bands never touch the same bytes.
            unsigned char *line = to + y * size_t(target_width) * pixel_size;
            for (size_t x = 0; x < columns.size(); ++x)
                detail::encodePixel(info, &sum[x * 4], line + x * pixel_size);
        }
    });
    // Checked once all bands have finished; withinMemory in the callers turns the throw into an
    // error string.
    if (out_of_memory.load())
        throw std::bad_alloc();
}

// Runs a codec or a step whose buffers a picture sizes: its result, or false with the reason that
// memory ran out when one of them finds no room, whatever the step was doing.
template <typename Step>
bool withinMemory(Step &&step, QByteArray &error)
{
    // Only std::bad_alloc is caught; a step's own false return keeps whatever error the step set.
    try {
        return step();
    } catch (const std::bad_alloc &) {
        error = detail::outOfMemory();
        return false;
    }
}

// Makes `copy` a copy of `source`, or leaves it alone when that throws.
bool copyOf(const ImageData &source, ImageData &copy)
{
    // Copied into a local first, so a throw while copying leaves `copy` untouched; the true result
    // suits withinMemory.
    ImageData made(source);
    copy = std::move(made);
    return true;
}

bool isFilter(int filter)
{
    return filter == Image::FILTER_POINT || filter == Image::FILTER_LINEAR;
}

// The stored values of a pixel, as get2D gives them in `i`.
void storedChannels(const ImageFormatInfo &info, const unsigned char *pixel, const float rgba[4], int values[4])
{
    // Unorm8 and Unorm16 read the stored integers, filling absent colour channels with 0 and
    // absent alpha with the full value: an RG8 pixel (10, 20) gives (10, 20, 0, 255). Unorm16 is
    // little-endian, so bytes 0x34 0x12 give 4660. Float32 takes the decoded floats, NaN as 0,
    // clamped and truncated toward zero, so 1.7 gives 1 and -1.7 gives -1. RGB10A2 splits the
    // 32-bit word into three 10-bit fields and a 2-bit alpha.
    switch (info.kind) {
    case detail::ChannelKind::Unorm8:
        for (int c = 0; c < 4; ++c)
            values[c] = c < info.channels ? pixel[c] : c == 3 ? 255 : 0;
        break;
    case detail::ChannelKind::Unorm16:
        for (int c = 0; c < 4; ++c)
            values[c] = c < info.channels ? int(pixel[2 * c]) | int(pixel[2 * c + 1]) << 8 : c == 3 ? 65535 : 0;
        break;
    case detail::ChannelKind::Float32:
        for (int c = 0; c < 4; ++c)
            values[c] = std::isnan(rgba[c]) ? 0 : int(std::clamp(rgba[c], -LargestIntFloat, LargestIntFloat));
        break;
    case detail::ChannelKind::Unorm1010102: {
        uint32_t word;
        std::memcpy(&word, pixel, sizeof(word));
        values[0] = int(word & 0x3ff);
        values[1] = int(word >> 10 & 0x3ff);
        values[2] = int(word >> 20 & 0x3ff);
        values[3] = int(word >> 30);
        break;
    }
    }
}

// The 0-1 form of stored values, for set2D on the integer formats.
void scaledChannels(const ImageFormatInfo &info, const int values[4], float rgba[4])
{
    for (int c = 0; c < 4; ++c) {
        // Each stored value is divided by its channel's largest value: 128 in 8 bits gives about
        // 0.502, a 10-bit 512 about 0.5005 and the 2-bit alpha 3 gives 1.0.
        float max = 255.0f;
        if (info.kind == detail::ChannelKind::Unorm16)
            max = 65535.0f;
        else if (info.kind == detail::ChannelKind::Unorm1010102)
            max = c == 3 ? 3.0f : 1023.0f;
        rgba[c] = float(values[c]) / max;
    }
}

} // namespace

Image::Image()
    : data_(std::make_unique<ImageData>())
{
    // Gives even a new, empty image its own revision.
    changed();
}

void Image::changed()
{
    // Shared by every image and only ever increased, so no two calls hand out the same revision
    // and a different revision means a mutating call happened since it was last read.
    static std::atomic<uint64_t> last{0};
    revision_ = ++last;
}

namespace detail {

uint64_t revisionOf(const Image &image)
{
    // Lets engine code compare revisions to tell whether an image may have changed.
    return image.revision_;
}

} // namespace detail

Image::~Image() = default;

Ptr<Image> Image::create()
{
    return Ptr<Image>(new Image());
}

Ptr<Image> Image::create(const char *path)
{
    // When loading fails the image is still returned, left as newly created; the failure shows
    // only in the log.
    Ptr<Image> image = create();
    image->load(path);
    return image;
}

Ptr<Image> Image::create(const Ptr<Image> &image)
{
    Ptr<Image> copy = create();
    copy->assignFrom(image);
    return copy;
}

Ptr<Image> Image::create(const Ptr<Image> &image, int width, int height, int filter)
{
    Ptr<Image> resized = create();
    // A null image resizes from a default ImageData, which resizeFrom refuses, so the result stays
    // as created.
    const ImageData none;
    resized->resizeFrom(image ? *image->data_ : none, width, height, filter);
    return resized;
}

Ptr<Image> Image::create(int width, int height, int format)
{
    Ptr<Image> image = create();
    image->create2D(width, height, format);
    return image;
}

const char *Image::getFormatName(int format)
{
    const ImageFormatInfo *info = detail::findImageFormat(format);
    // An unknown format gives an empty name here, and a pixel size of 0 below, rather than
    // failing.
    return info ? info->name : "";
}

int Image::getFormatPixelSize(int format)
{
    const ImageFormatInfo *info = detail::findImageFormat(format);
    return info ? info->pixel_size : 0;
}

bool Image::create2D(int width, int height, int format, int num_mipmaps)
{
    changed();
    QByteArray error;
    // A num_mipmaps of 0 asks allocateImage for the full chain; on failure data_ is left as it
    // was, though the revision has already moved on.
    if (detail::allocateImage(*data_, TYPE_2D, width, height, 1, format, num_mipmaps, error))
        return true;
    Log::error("Image::create2D(): %s\n", error.constData());
    return false;
}

bool Image::create2DArray(int width, int height, int num_layers, int format, int num_mipmaps)
{
    changed();
    QByteArray error;
    if (detail::allocateImage(*data_, TYPE_2D_ARRAY, width, height, num_layers, format, num_mipmaps, error))
        return true;
    Log::error("Image::create2DArray(): %s\n", error.constData());
    return false;
}

void Image::clear()
{
    // Replaces the whole ImageData, so type, format, sizes and pixels all go back to their
    // defaults.
    changed();
    *data_ = ImageData();
}

bool Image::isEmpty() const
{
    return data_->empty();
}

int Image::getType() const
{
    return data_->type;
}

int Image::getFormat() const
{
    return data_->format;
}

const char *Image::getFormatName() const
{
    return getFormatName(data_->format);
}

int Image::getWidth(int mipmap) const
{
    // A mipmap outside the chain gives 0; inside it the size halves per level and stops at 1.
    return mipmap >= 0 && mipmap < data_->mipmaps ? data_->mipWidth(mipmap) : 0;
}

int Image::getHeight(int mipmap) const
{
    return mipmap >= 0 && mipmap < data_->mipmaps ? data_->mipHeight(mipmap) : 0;
}

int Image::getNumLayers() const
{
    return data_->layers;
}

int Image::getNumMipmaps() const
{
    return data_->mipmaps;
}

unsigned char *Image::getPixels(int layer, int mipmap)
{
    // Counted as a change, since the caller gets a writable pointer.
    changed();
    return const_cast<unsigned char *>(std::as_const(*this).getPixels(layer, mipmap));
}

const unsigned char *Image::getPixels(int layer, int mipmap) const
{
    // An invalid layer or level gives nullptr rather than an offset past the pixels.
    if (layer < 0 || layer >= data_->layers || mipmap < 0 || mipmap >= data_->mipmaps)
        return nullptr;
    return data_->pixels.data() + data_->offset(layer, mipmap);
}

size_t Image::getPixelsSize(int mipmap) const
{
    return mipmap >= 0 && mipmap < data_->mipmaps ? data_->levelSize(mipmap) : 0;
}

Image::Pixel Image::get2D(int x, int y) const
{
    return get2DArray(x, y, 0);
}

void Image::set2D(int x, int y, const Pixel &pixel)
{
    set2DArray(x, y, 0, pixel);
}

Image::Pixel Image::get2DArray(int x, int y, int layer) const
{
    // Only level 0 is read; on a bad coordinate or layer the check hands back a default Pixel.
    SOFT_ASSERT_RETURN(x >= 0 && y >= 0 && x < data_->width && y < data_->height && layer >= 0 && layer < data_->layers,
                       Pixel());
    const ImageFormatInfo &info = data_->info();
    // Level 0 of a layer is width pixels to a row, so the pixel sits at (y * width + x) *
    // pixel_size.
    const unsigned char *stored = getPixels(layer) + (size_t(y) * size_t(data_->width) + size_t(x)) * size_t(info.pixel_size);
    float rgba[4];
    detail::decodePixel(info, stored, rgba);
    int values[4] = {};
    // i receives the raw stored integers and f the decoded floats of the same pixel.
    storedChannels(info, stored, rgba, values);
    Pixel pixel;
    pixel.i = {values[0], values[1], values[2], values[3]};
    pixel.f = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return pixel;
}

void Image::set2DArray(int x, int y, int layer, const Pixel &pixel)
{
    changed();
    SOFT_ASSERT(x >= 0 && y >= 0 && x < data_->width && y < data_->height && layer >= 0 && layer < data_->layers);
    const ImageFormatInfo &info = data_->info();
    float rgba[4] = {pixel.f.r, pixel.f.g, pixel.f.b, pixel.f.a};
    // Integer formats take the pixel's i values and scale them to 0-1 for encodePixel; only float
    // formats use f.
    if (info.kind != detail::ChannelKind::Float32) {
        const int values[4] = {pixel.i.r, pixel.i.g, pixel.i.b, pixel.i.a};
        scaledChannels(info, values, rgba);
    }
    detail::encodePixel(info, rgba, getPixels(layer) + (size_t(y) * size_t(data_->width) + size_t(x)) * size_t(info.pixel_size));
}

bool Image::convertToFormat(int format)
{
    changed();
    if (data_->empty()) {
        Log::error("Image::convertToFormat(): the image is empty\n");
        return false;
    }
    // The same format needs no pass over the pixels.
    if (format == data_->format)
        return true;
    QByteArray error;
    // Source and target are the same object: convertImage builds the new pixels apart and moves
    // them in at the end, so the source stays readable throughout.
    if (detail::convertImage(*data_, format, *data_, error))
        return true;
    Log::error("Image::convertToFormat(): %s\n", error.constData());
    return false;
}

bool Image::convertToType(int type)
{
    changed();
    if (data_->empty() || (type != TYPE_2D && type != TYPE_2D_ARRAY)) {
        Log::error("Image::convertToType(): can't make type %d of %s image\n", type,
                   data_->empty() ? "an empty" : "this");
        return false;
    }
    // Turning an array of several layers into a 2D image keeps layer 0 of every level; any other
    // allowed change only relabels the type.
    if (type == TYPE_2D && data_->layers > 1) {
        // Never larger than the array, so the size is always accepted; memory may have no room.
        ImageData first;
        QByteArray error;
        if (!detail::allocateImage(first, TYPE_2D, data_->width, data_->height, 1, data_->format, data_->mipmaps,
                                   error)) {
            Log::error("Image::convertToType(): %s\n", error.constData());
            return false;
        }
        for (int level = 0; level < data_->mipmaps; ++level)
            std::memcpy(first.pixels.data() + first.offset(0, level), getPixels(0, level), data_->levelSize(level));
        *data_ = std::move(first);
    }
    data_->type = type;
    return true;
}

bool Image::resize(int width, int height, int filter)
{
    changed();
    // The source is data_ itself; resizeFrom writes into a separate target, so reading the source
    // stays valid.
    return resizeFrom(*data_, width, height, filter);
}

bool Image::resizeFrom(const ImageData &source, int width, int height, int filter)
{
    if (source.empty() || !isFilter(filter)) {
        Log::error("Image::resize(): can't resize %s image with filter %d\n", source.empty() ? "an empty" : "this",
                   filter);
        return false;
    }
    ImageData target;
    QByteArray error;
    // The target has one mipmap of the source's type, layers and format, so a resized image loses
    // its other levels; the size check runs before any pixels are made.
    if (!detail::allocateImage(target, source.type, width, height, source.layers, source.format, 1, error)) {
        Log::error("Image::resize(): %s\n", error.constData());
        return false;
    }
    const bool resampled = withinMemory(
        [&] {
            for (int layer = 0; layer < source.layers; ++layer)
                resampleLevel(source, layer, 0, target, 0, filter);
            return true;
        },
        error);
    if (!resampled) {
        Log::error("Image::resize(): %s\n", error.constData());
        return false;
    }
    *data_ = std::move(target);
    return true;
}

bool Image::createMipmaps(int filter)
{
    changed();
    if (data_->empty() || !isFilter(filter)) {
        Log::error("Image::createMipmaps(): can't filter %s image with filter %d\n",
                   data_->empty() ? "an empty" : "this", filter);
        return false;
    }
    ImageData target;
    QByteArray error;
    // 0 asks for the full chain: 100x60 gives 7 levels of 100x60, 50x30, 25x15, 12x7, 6x3, 3x1 and
    // 1x1.
    if (!detail::allocateImage(target, data_->type, data_->width, data_->height, data_->layers, data_->format, 0,
                               error)) {
        Log::error("Image::createMipmaps(): %s\n", error.constData());
        return false;
    }
    const bool filtered = withinMemory(
        [&] {
            for (int layer = 0; layer < data_->layers; ++layer) {
                // Level 0 is copied as it is; each later level is resampled from the one before it
                // inside target, so the chain builds in order and the image's old mipmaps play no
                // part.
                std::memcpy(target.pixels.data() + target.offset(layer, 0), getPixels(layer), data_->levelSize(0));
                for (int level = 1; level < target.mipmaps; ++level)
                    resampleLevel(target, layer, level - 1, target, level, filter);
            }
            return true;
        },
        error);
    if (!filtered) {
        Log::error("Image::createMipmaps(): %s\n", error.constData());
        return false;
    }
    *data_ = std::move(target);
    return true;
}

bool Image::flipY()
{
    changed();
    if (data_->empty()) {
        Log::error("Image::flipY(): the image is empty\n");
        return false;
    }
    // Row y swaps with row height-1-y for y below height/2: a height of 5 swaps 0 with 4 and 1
    // with 3 and leaves row 2, and each band touches only its own pairs.
    for (int level = 0; level < data_->mipmaps; ++level) {
        const size_t row = size_t(data_->mipWidth(level)) * size_t(data_->info().pixel_size);
        const int height = data_->mipHeight(level);
        for (int layer = 0; layer < data_->layers; ++layer) {
            unsigned char *pixels = getPixels(layer, level);
            detail::forEachRowBand(height / 2, [&](int first, int last) {
                for (int y = first; y <= last; ++y)
                    std::swap_ranges(pixels + size_t(y) * row, pixels + size_t(y + 1) * row,
                                     pixels + size_t(height - 1 - y) * row);
            });
        }
    }
    return true;
}

bool Image::copy(const Ptr<Image> &src, int dest_x, int dest_y, int src_x, int src_y, int width, int height,
                 bool clip)
{
    changed();
    if (!src || src->isEmpty() || isEmpty() || src->getFormat() != getFormat() || width < 0 || height < 0) {
        Log::error("Image::copy(): needs two images of one format and a region, not %s to %s, %dx%d\n",
                   src ? src->getFormatName() : "nothing", getFormatName(), width, height);
        return false;
    }
    // Clipping trims the region to fit; without it a region reaching outside either image fails,
    // with the sums widened to int64_t so x + width can't overflow int.
    if (clip) {
        // Moves each edge in until the region lies inside both images.
        const int left = std::max({0, -dest_x, -src_x});
        const int top = std::max({0, -dest_y, -src_y});
        dest_x += left;
        src_x += left;
        dest_y += top;
        src_y += top;
        width = std::max(0, std::min({width - left, getWidth() - dest_x, src->getWidth() - src_x}));
        height = std::max(0, std::min({height - top, getHeight() - dest_y, src->getHeight() - src_y}));
    } else if (dest_x < 0 || dest_y < 0 || src_x < 0 || src_y < 0 || int64_t(dest_x) + width > getWidth() ||
               int64_t(dest_y) + height > getHeight() || int64_t(src_x) + width > src->getWidth() ||
               int64_t(src_y) + height > src->getHeight()) {
        Log::error("Image::copy(): region %dx%d from (%d, %d) to (%d, %d) lies outside the images\n", width, height,
                   src_x, src_y, dest_x, dest_y);
        return false;
    }
    // A copy within one image may overlap itself, so it reads from a snapshot.
    ImageData snapshot;
    QByteArray error;
    // Only a copy from this image itself pays for the snapshot; running out of memory for it fails
    // the copy before any pixel moves.
    if (src.raw() == this && !withinMemory([&] { return copyOf(*data_, snapshot); }, error)) {
        Log::error("Image::copy(): %s\n", error.constData());
        return false;
    }
    const ImageData &from = src.raw() == this ? snapshot : *src->data_;
    const size_t pixel_size = size_t(data_->info().pixel_size);
    // Both images are addressed from the start of their pixels, which is layer 0 of level 0; other
    // layers and levels are not touched.
    detail::forEachRowBand(height, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            const unsigned char *source =
                from.pixels.data() + (size_t(src_y + y) * size_t(from.width) + size_t(src_x)) * pixel_size;
            unsigned char *target =
                data_->pixels.data() + (size_t(dest_y + y) * size_t(data_->width) + size_t(dest_x)) * pixel_size;
            std::memcpy(target, source, size_t(width) * pixel_size);
        }
    });
    return true;
}

bool Image::copy(const Ptr<Image> &src, int layer)
{
    changed();
    // The image copied from must be another one, of this image's format and its level-0 size.
    if (!src || src->isEmpty() || src.raw() == this || layer < 0 || layer >= getNumLayers() ||
        src->getFormat() != getFormat() || src->getWidth() != getWidth() || src->getHeight() != getHeight()) {
        Log::error("Image::copy(): needs another image of the same size and format and a layer of %d, not %d\n",
                   getNumLayers(), layer);
        return false;
    }
    // Copies one level-0 layer's worth of bytes from the start of src into the chosen layer; the
    // layer's other levels stay as they were.
    std::memcpy(getPixels(layer), src->getPixels(), getPixelsSize());
    return true;
}

void Image::assignFrom(const Ptr<Image> &src)
{
    changed();
    // Assigning an image to itself changes nothing but the revision.
    if (src.raw() == this)
        return;
    ImageData copy;
    QByteArray error;
    // A null src, or a copy that runs out of memory, leaves this image empty.
    if (src && !withinMemory([&] { return copyOf(*src->data_, copy); }, error))
        Log::error("Image::assignFrom(): %s\n", error.constData());
    *data_ = std::move(copy);
}

bool Image::load(const char *path)
{
    changed();
    // The extension is checked before the file is read, so unsupported types cost no reading.
    const ImageFileType *type = findFileType("Image::load()", path);
    QByteArray bytes;
    if (!type || !detail::readDocumentFile("Image::load()", path, MaxImageFileSize, bytes))
        return false;
    ImageData image;
    QByteArray error;
    // The reader fills a local ImageData, so a failed or out-of-memory read keeps the image's old
    // pixels.
    if (!withinMemory([&] { return type->read(bytes, image, error); }, error)) {
        Log::error("Image::load(): can't read \"%s\" file: %s\n", path, error.constData());
        return false;
    }
    *data_ = std::move(image);
    return true;
}

bool Image::save(const char *path) const
{
    const ImageFileType *type = findFileType("Image::save()", path);
    if (!type)
        return false;
    QByteArray bytes;
    QByteArray error;
    // An empty image is refused before the writer runs; the set error skips the writer through the
    // short-circuit below.
    if (data_->empty())
        error = "the image is empty";
    if (!error.isEmpty() || !withinMemory([&] { return type->write(*data_, bytes, error); }, error)) {
        Log::error("Image::save(): can't write \"%s\" file: %s\n", path, error.constData());
        return false;
    }
    // The encoded bytes are all produced in memory first and handed to writeDocumentFile in one
    // piece.
    return detail::writeDocumentFile("Image::save()", path, bytes);
}

} // namespace Korvane
