#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>
#include <Iex.h>

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

// OpenEXR through the library, from and to memory, so the engine's one file writer replaces a
// file only once the whole picture is encoded. Grey pictures are one "Y" channel, colour ones
// R, G, B and maybe A. Read pictures arrive as R32F (grey) or RGB16/RGBA16 (colour, clamped to
// 0-1, as no image format holds float colour); half and float channels are read, others refused.

namespace Korvane::detail {

namespace {

class MemoryInput : public Imf::IStream
{
public:
    explicit MemoryInput(const QByteArray &bytes)
        : Imf::IStream("memory")
        , bytes_(bytes)
    {
    }

    bool read(char c[], int n) override
    {
        if (n < 0 || uint64_t(n) > uint64_t(bytes_.size()) - position_)
            throw Iex::InputExc("unexpected end of file");
        std::memcpy(c, bytes_.constData() + position_, size_t(n));
        position_ += uint64_t(n);
        return position_ < uint64_t(bytes_.size());
    }
    uint64_t tellg() override { return position_; }
    void seekg(uint64_t position) override { position_ = std::min<uint64_t>(position, uint64_t(bytes_.size())); }

private:
    const QByteArray &bytes_;
    uint64_t position_ = 0;
};

class MemoryOutput : public Imf::OStream
{
public:
    explicit MemoryOutput(QByteArray &bytes)
        : Imf::OStream("memory")
        , bytes_(bytes)
    {
    }

    void write(const char c[], int n) override
    {
        const uint64_t end = position_ + uint64_t(n);
        if (end > uint64_t(INT_MAX))
            throw Iex::IoExc("too large for one file");
        if (end > uint64_t(bytes_.size()))
            bytes_.resize(int(end));
        std::memcpy(bytes_.data() + position_, c, size_t(n));
        position_ = end;
    }
    uint64_t tellp() override { return position_; }
    void seekp(uint64_t position) override { position_ = position; }

private:
    QByteArray &bytes_;
    uint64_t position_ = 0;
};

// The library refuses headers beyond these sizes before it allocates anything for them.
void limitHeaderSizes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Imf::Header::setMaxImageSize(int(MaxFileImageSide), int(MaxFileImageSide));
        Imf::Header::setMaxTileSize(int(MaxFileImageSide), int(MaxFileImageSide));
    });
}

// Rows converted at a time between our pixels and the library's float or half values.
constexpr int ChunkRows = 64;

// Scan lines the library decodes in one piece, by compression.
int linesPerChunk(Imf::Compression compression)
{
    switch (compression) {
    case Imf::NO_COMPRESSION:
    case Imf::RLE_COMPRESSION:
    case Imf::ZIPS_COMPRESSION:
        return 1;
    case Imf::ZIP_COMPRESSION:
    case Imf::PXR24_COMPRESSION:
        return 16;
    case Imf::PIZ_COMPRESSION:
    case Imf::B44_COMPRESSION:
    case Imf::B44A_COMPRESSION:
    case Imf::DWAA_COMPRESSION:
        return 32;
    default:
        return 256; // DWAB, the most of any
    }
}

// The bytes the library decodes of `rows` rows of every channel (sampled ones hold fewer),
// whether we use the channel or not.
uint64_t decodedBytes(const Imf::ChannelList &channels, int64_t width, int64_t rows)
{
    uint64_t bytes = 0;
    for (auto it = channels.begin(); it != channels.end(); ++it) {
        const Imf::Channel &channel = it.channel();
        const int64_t x_sampling = std::max(channel.xSampling, 1);
        const int64_t y_sampling = std::max(channel.ySampling, 1);
        bytes += uint64_t((width + x_sampling - 1) / x_sampling) * uint64_t((rows + y_sampling - 1) / y_sampling) *
                 (channel.type == Imf::HALF ? 2u : 4u);
    }
    return bytes;
}

// A channel we read: its name in the file and where its values go in RGBA.
struct UsedChannel
{
    const char *name;
    int component;
};

// The bytes of a value of the attribute types whose layout is fixed.
struct FixedAttribute
{
    const char *type;
    uint32_t size;
};

constexpr FixedAttribute fixedAttributes[] = {
    {"box2i", 16}, {"box2f", 16}, {"compression", 1}, {"lineOrder", 1}, {"envmap", 1}, {"deepImageState", 1},
    {"float", 4},  {"int", 4},    {"double", 8},      {"rational", 8},  {"v2i", 8},    {"v2f", 8},
    {"v2d", 16},   {"v3i", 12},   {"v3f", 12},        {"v3d", 24},      {"m33f", 36},  {"m33d", 72},
    {"m44f", 64},  {"m44d", 128}, {"tiledesc", 9},    {"keycode", 28},  {"timecode", 8}, {"chromaticities", 32},
};

// The bytes a channel list takes: records of a name, a type, a flag, three reserved bytes and two
// samplings, up to an empty name; -1 when it runs past the end.
int64_t channelListSize(ByteReader reader)
{
    int64_t size = 0;
    for (;;) {
        uint32_t c = 1;
        int64_t name = 0;
        while (reader.u8(c) && c != 0)
            ++name;
        if (c != 0)
            return -1;
        size += name + 1;
        if (name == 0)
            return size;
        if (!reader.skip(16))
            return -1;
        size += 16;
    }
}

// The library allocates what an attribute's size field claims before it reads the value, reads
// typed values by their own layout whatever the size says, and allocates an offset table as long
// as a multi-part file's chunk count claims: the header is walked here first, so every attribute
// must fit the file and agree with its type's layout, and only single-part flat pictures are read.
bool checkExrHeader(const QByteArray &bytes, QByteArray &error)
{
    ByteReader reader(bytes);
    uint32_t magic = 0, version = 0;
    if (!reader.u32le(magic) || magic != 20000630 || !reader.u32le(version)) {
        error = "not an OpenEXR file";
        return false;
    }
    constexpr uint32_t DeepData = 0x800, MultiPart = 0x1000;
    if (version & (DeepData | MultiPart)) {
        error = "multi-part and deep files are not read";
        return false;
    }
    const auto skipText = [&reader]() {
        uint32_t c = 1;
        size_t length = 0;
        while (reader.u8(c) && c != 0)
            ++length;
        return c == 0 ? int(length) : -1;
    };
    for (;;) {
        const int name = skipText();
        if (name == 0)
            return true;
        const size_t type_start = bytes.size() - reader.remaining();
        const int type_length = skipText();
        uint32_t size = 0;
        if (name < 0 || type_length <= 0 || !reader.u32le(size) || size > reader.remaining()) {
            error = "truncated or broken header";
            return false;
        }
        const QByteArray type = bytes.mid(int(type_start), type_length);
        const auto fixed = std::find_if(std::begin(fixedAttributes), std::end(fixedAttributes),
                                        [&type](const FixedAttribute &entry) { return type == entry.type; });
        bool agrees = fixed == std::end(fixedAttributes) || fixed->size == size;
        if (type == "chlist") {
            agrees = channelListSize(reader) == int64_t(size);
        } else if (type == "preview") {
            // Width and height, then four bytes a pixel.
            ByteReader preview = reader;
            uint32_t width = 0, height = 0;
            agrees = preview.u32le(width) && preview.u32le(height) && uint64_t(width) * height * 4 + 8 == size;
        } else if (type == "stringvector") {
            agrees = false; // a layout of its own, which nothing here needs
        }
        if (!agrees || !reader.skip(size)) {
            error = "attribute of type \"" + type + "\" does not match its size";
            return false;
        }
    }
}

bool readExrPixels(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    if (!checkExrHeader(bytes, error))
        return false;
    MemoryInput input(bytes);
    Imf::InputFile file(input);
    const Imath::Box2i window = file.header().dataWindow();
    const int64_t width = int64_t(window.max.x) - window.min.x + 1;
    const int64_t height = int64_t(window.max.y) - window.min.y + 1;
    const Imf::ChannelList &channels = file.header().channels();
    const bool packed = file.header().compression() != Imf::NO_COMPRESSION;
    if (!fileImageSizeAllowed(width, height, error) ||
        !fileCanHold(decodedBytes(channels, width, height), uint64_t(bytes.size()), packed ? MaxPackingRatio : 1,
                     error))
        return false;

    const auto has = [&channels](const char *name) { return channels.findChannel(name) != nullptr; };
    const bool colour = has("R") && has("G") && has("B");
    const bool alpha = colour && has("A");
    // Each list is built as a vector and moved in: a list assigned to the empty vector makes
    // GCC 12 warn of a copy into its null storage, a copy that never happens.
    std::vector<UsedChannel> used;
    if (colour) {
        used = std::vector<UsedChannel>{{"R", 0}, {"G", 1}, {"B", 2}};
        if (alpha)
            used.push_back({"A", 3});
    } else if (has("Y") || has("R")) {
        used = std::vector<UsedChannel>{{has("Y") ? "Y" : "R", 0}};
    } else {
        error = "no R, G, B or Y channel";
        return false;
    }
    for (const UsedChannel &channel : used) {
        const Imf::Channel &stored = *channels.findChannel(channel.name);
        if (stored.type != Imf::HALF && stored.type != Imf::FLOAT) {
            error = QByteArray("channel \"") + channel.name + "\" holds integers, which are not read";
            return false;
        }
        if (stored.xSampling != 1 || stored.ySampling != 1) {
            error = QByteArray("channel \"") + channel.name + "\" is subsampled, which is not read";
            return false;
        }
    }

    // The library decodes a chunk of scan lines, or a row of tiles into a cache of our float
    // channels, in one piece.
    const bool tiled = file.header().hasTileDescription();
    const int band_rows = tiled ? int(file.header().tileDescription().ySize) : linesPerChunk(file.header().compression());
    if (!bandAllowed(decodedBytes(channels, width, band_rows) +
                         (tiled ? uint64_t(width) * uint64_t(band_rows) * sizeof(float) * used.size() : 0),
                     error))
        return false;

    const int format = !colour ? Image::FORMAT_R32F : alpha ? Image::FORMAT_RGBA16 : Image::FORMAT_RGB16;
    ImageData result;
    if (!describePicture(result, int(width), int(height), format, error))
        return false;
    // An uncompressed file holds every row it claims; a compressed one proves its rows as they
    // are decoded, so a broken one costs about what it held (at the usual packing, or decoded).
    if (packed)
        reservePicture(result, uint64_t(bytes.size()));
    else
        growRows(result, int(height));
    const ImageFormatInfo &info = result.info();
    // Band by band through a small float buffer, so no full-size float copy is ever made.
    const size_t stride = used.size();
    std::vector<float> values(size_t(width) * ChunkRows * stride);
    for (int first = window.min.y; first <= window.max.y; first += ChunkRows) {
        const int last = std::min(window.max.y, first + ChunkRows - 1);
        // The slice's origin is the window's top-left pixel, shifted so that row `first` lands
        // at the start of the buffer.
        const Imath::Box2i band(Imath::V2i(window.min.x, first), Imath::V2i(window.max.x, last));
        Imf::FrameBuffer frame;
        for (size_t c = 0; c < stride; ++c)
            frame.insert(used[c].name, Imf::Slice::Make(Imf::FLOAT, values.data() + c, band, sizeof(float) * stride,
                                                        sizeof(float) * stride * size_t(width)));
        file.setFrameBuffer(frame);
        file.readPixels(first, last);
        growRows(result, last - window.min.y + 1);
        const size_t begin = size_t(first - window.min.y) * size_t(width);
        const size_t count = size_t(last - first + 1) * size_t(width);
        unsigned char *target = result.pixels.data() + begin * size_t(info.pixel_size);
        for (size_t i = 0; i < count; ++i) {
            float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (size_t c = 0; c < stride; ++c)
                rgba[used[c].component] = values[i * stride + c];
            encodePixel(info, rgba, target + i * size_t(info.pixel_size));
        }
    }
    image = std::move(result);
    return true;
}

bool writeExrPixels(const ImageData &picture, QByteArray &bytes)
{
    const ImageFormatInfo &info = picture.info();
    const bool grey = info.channels == 1;
    const char *const names[] = {"R", "G", "B", "A"};
    const int count = grey ? 1 : info.channels;
    // Float pictures keep every bit; the others fit half floats (11 significant bits).
    const Imf::PixelType type = info.kind == ChannelKind::Float32 ? Imf::FLOAT : Imf::HALF;

    Imf::Header header(picture.width, picture.height);
    // Pictures are written while grabbing frames: no compression keeps that fast.
    header.compression() = Imf::NO_COMPRESSION;
    for (int c = 0; c < count; ++c)
        header.channels().insert(grey ? "Y" : names[c], Imf::Channel(type));

    MemoryOutput output(bytes);
    Imf::OutputFile file(output, header);
    const size_t value_size = type == Imf::FLOAT ? sizeof(float) : sizeof(Imath::half);
    const size_t row_values = size_t(picture.width) * size_t(count);
    std::vector<float> floats(type == Imf::FLOAT ? row_values * ChunkRows : 0);
    std::vector<Imath::half> halves(type == Imf::HALF ? row_values * ChunkRows : 0);
    char *base = type == Imf::FLOAT ? reinterpret_cast<char *>(floats.data()) : reinterpret_cast<char *>(halves.data());
    // Band by band, as the library writes scan lines in order.
    for (int first = 0; first < picture.height; first += ChunkRows) {
        const int rows = std::min(ChunkRows, picture.height - first);
        const unsigned char *source =
            picture.pixels.data() + size_t(first) * size_t(picture.width) * size_t(info.pixel_size);
        for (size_t i = 0; i < size_t(rows) * size_t(picture.width); ++i) {
            float rgba[4];
            decodePixel(info, source + i * size_t(info.pixel_size), rgba);
            for (int c = 0; c < count; ++c) {
                if (type == Imf::FLOAT)
                    floats[i * size_t(count) + size_t(c)] = rgba[c];
                else
                    halves[i * size_t(count) + size_t(c)] = Imath::half(rgba[c]);
            }
        }
        const Imath::Box2i band(Imath::V2i(0, first), Imath::V2i(picture.width - 1, first + rows - 1));
        Imf::FrameBuffer frame;
        for (int c = 0; c < count; ++c)
            frame.insert(grey ? "Y" : names[c], Imf::Slice::Make(type, base + size_t(c) * value_size, band,
                                                                 value_size * size_t(count), value_size * row_values));
        file.setFrameBuffer(frame);
        file.writePixels(rows);
    }
    return true;
}

} // namespace

bool readExr(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    limitHeaderSizes();
    try {
        return readExrPixels(bytes, image, error);
    } catch (const std::bad_alloc &) {
        // A reason copied from the exception would need memory.
        error = outOfMemory();
        return false;
    } catch (const std::exception &failure) {
        error = failure.what();
        return false;
    }
}

bool writeExr(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    ImageData picture;
    if (!firstPicture(image, storableFormat(image.format, true, true), picture, error))
        return false;
    try {
        return writeExrPixels(picture, bytes);
    } catch (const std::bad_alloc &) {
        error = outOfMemory();
        bytes.clear();
        return false;
    } catch (const std::exception &failure) {
        error = failure.what();
        bytes.clear();
        return false;
    }
}

} // namespace Korvane::detail
