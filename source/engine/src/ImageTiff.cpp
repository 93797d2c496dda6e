#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

// TIFF, uncompressed and interleaved, written here so that alpha stays unassociated: colours
// under transparent pixels (the padding of atlases) survive, which Qt's premultiplying writer
// would wipe out. Other TIFF files (compressed, planar, palettes) are read through Qt.

namespace Korvane::detail {

namespace {

enum Tag : uint32_t {
    TagWidth = 256,
    TagHeight = 257,
    TagBitsPerSample = 258,
    TagCompression = 259,
    TagPhotometric = 262,
    TagStripOffsets = 273,
    TagSamplesPerPixel = 277,
    TagRowsPerStrip = 278,
    TagStripByteCounts = 279,
    TagPlanarConfiguration = 284,
    TagExtraSamples = 338,
    TagSampleFormat = 339,
};
enum FieldType : uint32_t { TypeShort = 3, TypeLong = 4 };
constexpr uint32_t PhotometricGrey = 1, PhotometricRgb = 2;
constexpr uint32_t ExtraUnassociatedAlpha = 2;
constexpr uint32_t SampleUnsigned = 1, SampleFloat = 3;

// Reads the numbers of the entries of one image file directory, in either byte order.
class TiffReader
{
public:
    explicit TiffReader(const QByteArray &bytes)
        : bytes_(bytes)
    {
    }

    bool readDirectory()
    {
        uint32_t order = 0, magic = 0, offset = 0;
        ByteReader header(bytes_);
        if (!header.u16le(order) || (order != 0x4949 && order != 0x4d4d))
            return false;
        big_endian_ = order == 0x4d4d;
        ByteReader rest = at(2);
        uint32_t count = 0;
        if (!number(rest, 2, magic) || magic != 42 || !number(rest, 4, offset))
            return false;
        ByteReader directory = at(offset);
        if (!number(directory, 2, count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t tag, type, values, inline_value;
            const size_t entry = size_t(offset) + 2 + 12 * size_t(i);
            ByteReader field = at(entry);
            if (!number(field, 2, tag) || !number(field, 2, type) || !number(field, 4, values))
                return false;
            const int size = type == TypeShort ? 2 : type == TypeLong ? 4 : 0;
            if (!size || values == 0)
                continue;
            // Values that fit in four bytes stand in the entry, others at an offset.
            ByteReader data = at(entry + 8);
            if (uint64_t(size) * values > 4) {
                if (!number(data, 4, inline_value))
                    return false;
                data = at(inline_value);
            }
            std::vector<uint32_t> &list = tags_[tag];
            for (uint32_t v = 0; v < values; ++v) {
                uint32_t value;
                if (!number(data, size, value))
                    return false;
                list.push_back(value);
            }
        }
        return true;
    }

    bool bigEndian() const { return big_endian_; }

    const std::vector<uint32_t> &values(uint32_t tag) const
    {
        static const std::vector<uint32_t> none;
        const auto it = tags_.find(tag);
        return it == tags_.end() ? none : it->second;
    }

    // The first value of a tag, or `fallback` when the file has none.
    uint32_t value(uint32_t tag, uint32_t fallback) const
    {
        const std::vector<uint32_t> &list = values(tag);
        return list.empty() ? fallback : list.front();
    }

    ByteReader at(size_t offset) const
    {
        ByteReader reader(bytes_);
        if (!reader.skip(offset))
            reader.skip(reader.remaining());
        return reader;
    }

private:
    bool number(ByteReader &reader, int size, uint32_t &value) const
    {
        if (size == 2)
            return big_endian_ ? reader.u16be(value) : reader.u16le(value);
        return big_endian_ ? reader.u32be(value) : reader.u32le(value);
    }

    const QByteArray &bytes_;
    bool big_endian_ = false;
    std::map<uint32_t, std::vector<uint32_t>> tags_;
};

// The format of an uncompressed interleaved picture this code reads, or -1.
int formatOf(const TiffReader &tiff, uint32_t &samples, uint32_t &bits)
{
    samples = tiff.value(TagSamplesPerPixel, 1);
    bits = tiff.value(TagBitsPerSample, 1);
    const std::vector<uint32_t> &all_bits = tiff.values(TagBitsPerSample);
    const bool even = std::all_of(all_bits.begin(), all_bits.end(), [bits](uint32_t b) { return b == bits; });
    const uint32_t sample_format = tiff.value(TagSampleFormat, SampleUnsigned);
    const uint32_t photometric = tiff.value(TagPhotometric, 99);
    if (!even || tiff.value(TagCompression, 1) != 1 || tiff.value(TagPlanarConfiguration, 1) != 1)
        return -1;
    if (photometric == PhotometricGrey && samples == 1) {
        if (bits == 8 && sample_format == SampleUnsigned)
            return Image::FORMAT_R8;
        if ((bits == 16 && sample_format == SampleUnsigned) || (bits == 32 && sample_format == SampleFloat))
            return Image::FORMAT_R32F;
        return -1;
    }
    if (photometric != PhotometricRgb || sample_format != SampleUnsigned || (samples != 3 && samples != 4))
        return -1;
    const bool alpha = samples == 4 && tiff.value(TagExtraSamples, 0) == ExtraUnassociatedAlpha;
    if (samples == 4 && !alpha)
        return -1;
    if (bits == 8)
        return alpha ? Image::FORMAT_RGBA8 : Image::FORMAT_RGB8;
    if (bits == 16)
        return alpha ? Image::FORMAT_RGBA16 : Image::FORMAT_RGB16;
    return -1;
}

// One directory entry; `value` is the value itself when it fits, else where the values are.
void appendEntry(QByteArray &bytes, uint32_t tag, uint32_t type, uint32_t count, uint32_t value)
{
    appendU16le(bytes, tag);
    appendU16le(bytes, type);
    appendU32le(bytes, count);
    if (type == TypeShort && count == 1) {
        appendU16le(bytes, value);
        appendU16le(bytes, 0);
    } else {
        appendU32le(bytes, value);
    }
}

} // namespace

bool readTiff(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    TiffReader tiff(bytes);
    uint32_t samples = 0, bits = 0;
    const int format = tiff.readDirectory() ? formatOf(tiff, samples, bits) : -1;
    if (format < 0)
        return readQtImage(bytes, image, error);

    const uint32_t width = tiff.value(TagWidth, 0);
    const uint32_t height = tiff.value(TagHeight, 0);
    ImageData result;
    if (!allocateImage(result, Image::TYPE_2D, int(std::min<uint32_t>(width, INT_MAX)),
                       int(std::min<uint32_t>(height, INT_MAX)), 1, format, 1, error))
        return false;
    const std::vector<uint32_t> &offsets = tiff.values(TagStripOffsets);
    const std::vector<uint32_t> &counts = tiff.values(TagStripByteCounts);
    const size_t row_size = size_t(width) * samples * bits / 8;
    const size_t rows_per_strip = std::max<uint32_t>(1, std::min(tiff.value(TagRowsPerStrip, height), height));
    if (offsets.size() != counts.size() || offsets.size() != (height + rows_per_strip - 1) / rows_per_strip) {
        error = "strips do not cover the picture";
        return false;
    }
    const int sample_size = int(bits / 8);
    const ImageFormatInfo &info = result.info();
    for (size_t strip = 0; strip < offsets.size(); ++strip) {
        const size_t rows = std::min(rows_per_strip, size_t(height) - strip * rows_per_strip);
        ByteReader data = tiff.at(offsets[strip]);
        const unsigned char *stored = counts[strip] >= rows * row_size ? data.take(rows * row_size) : nullptr;
        if (!stored) {
            error = "truncated strip";
            return false;
        }
        unsigned char *target = result.pixels.data() + strip * rows_per_strip * size_t(width) * size_t(info.pixel_size);
        const size_t count = rows * width * samples;
        for (size_t i = 0; i < count; ++i) {
            unsigned char sample[4];
            for (int b = 0; b < sample_size; ++b)
                sample[b] = stored[i * size_t(sample_size) + size_t(tiff.bigEndian() ? sample_size - 1 - b : b)];
            if (format == Image::FORMAT_R32F && bits == 16) {
                const float grey = float(uint32_t(sample[0]) | uint32_t(sample[1]) << 8) / 65535.0f;
                std::memcpy(target + 4 * i, &grey, sizeof(grey));
            } else {
                std::memcpy(target + i * size_t(sample_size), sample, size_t(sample_size));
            }
        }
    }
    image = std::move(result);
    return true;
}

bool writeTiff(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    ImageData picture;
    if (!firstPicture(image, storableFormat(image.format, true, true), picture, error))
        return false;
    const ImageFormatInfo &stored = picture.info();
    const uint32_t samples = uint32_t(stored.channels);
    const uint32_t bits = uint32_t(stored.pixel_size) * 8 / samples;
    const bool alpha = samples == 4;
    if (picture.pixels.size() > size_t(INT_MAX) - 4096) {
        error = "too large for one file";
        return false;
    }

    // Header, then the directory, the per-sample values that do not fit in it, and the pixels
    // as one strip.
    const uint32_t entries = alpha ? 12 : 11;
    const uint32_t directory = 8;
    const bool listed = samples > 2;
    const uint32_t bits_offset = directory + 2 + entries * 12 + 4;
    const uint32_t formats_offset = bits_offset + 2 * samples;
    const uint32_t pixels_offset = listed ? formats_offset + 2 * samples : bits_offset;
    const uint32_t sample_format = stored.kind == ChannelKind::Float32 ? SampleFloat : SampleUnsigned;
    bytes.append("II", 2);
    appendU16le(bytes, 42);
    appendU32le(bytes, directory);
    appendU16le(bytes, entries);
    appendEntry(bytes, TagWidth, TypeLong, 1, uint32_t(picture.width));
    appendEntry(bytes, TagHeight, TypeLong, 1, uint32_t(picture.height));
    appendEntry(bytes, TagBitsPerSample, TypeShort, listed ? samples : 1, listed ? bits_offset : bits);
    appendEntry(bytes, TagCompression, TypeShort, 1, 1);
    appendEntry(bytes, TagPhotometric, TypeShort, 1, samples == 1 ? PhotometricGrey : PhotometricRgb);
    appendEntry(bytes, TagStripOffsets, TypeLong, 1, pixels_offset);
    appendEntry(bytes, TagSamplesPerPixel, TypeShort, 1, samples);
    appendEntry(bytes, TagRowsPerStrip, TypeLong, 1, uint32_t(picture.height));
    appendEntry(bytes, TagStripByteCounts, TypeLong, 1, uint32_t(picture.pixels.size()));
    appendEntry(bytes, TagPlanarConfiguration, TypeShort, 1, 1);
    if (alpha)
        appendEntry(bytes, TagExtraSamples, TypeShort, 1, ExtraUnassociatedAlpha);
    appendEntry(bytes, TagSampleFormat, TypeShort, listed ? samples : 1, listed ? formats_offset : sample_format);
    appendU32le(bytes, 0);
    for (uint32_t value : {bits, sample_format}) {
        for (uint32_t i = 0; listed && i < samples; ++i)
            appendU16le(bytes, value);
    }
    bytes.append(reinterpret_cast<const char *>(picture.pixels.data()), int(picture.pixels.size()));
    return true;
}

} // namespace Korvane::detail
