/*
 * Tests Korvane's Image class: its format table, creation of arrays with mipmap chains, pixel
 * reads and writes, conversions, resizing, flipping and copies. It then saves and loads through
 * each file type, with hand-made and hostile files that must be refused with one logged error
 * naming the file. Heap use during a load is recorded by replacing the C allocation functions or,
 * under the address sanitizer, through its hooks, so hostile-file tests can bound the largest
 * allocation and the most held at once. JPEG and PNG reads are compared with Qt's readers on the
 * same bytes. Out-of-memory tests fail each allocation of the engine's allocator in turn and
 * require the image or file to stay as it was.
 */
#include <korvane/KorvaneCompress.h>
#include <korvane/KorvaneImage.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/FileImageLimit.h>
#include <korvane/testing/JpegFile.h>
#include <korvane/testing/LogCapture.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <tiffio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Set when the build runs under the address sanitizer, as either compiler reports it; it chooses
// between the sanitizer's hooks and the allocation replacements below.
#define KORVANE_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
#define KORVANE_ADDRESS_SANITIZER 1
#endif
#ifdef KORVANE_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

using Korvane::Image;
using Korvane::Ptr;
using Korvane::testing::addDetail;
using Korvane::testing::flatSamples;
using Korvane::testing::JpegEncoding;
using Korvane::testing::jpegWithScan;
using Korvane::testing::libjpegFile;
using Korvane::testing::LogCapture;

namespace {

// The heap of the program while `recordingAllocations`. Its largest single allocation is seen
// through the address sanitizer's hooks where it owns the allocator, elsewhere through
// replacements of the C allocation functions (which the standard library's `new`, Qt and the
// image libraries call). The most held at once beyond what was held when the recording began
// (blocks freed meanwhile counted off, those allocated before too) is seen through the hooks
// alone.
std::atomic<bool> recordingAllocations{false};
// Read and reset from the test thread but raised by whatever thread allocates, hence atomic.
std::atomic<size_t> largestAllocation{0};
std::atomic<int64_t> heldBytes{0};
std::atomic<int64_t> mostHeldBytes{0};

// Raises `most` to `value` when value is larger, without a lock.
template <typename T>
void raiseTo(std::atomic<T> &most, T value)
{
    T seen = most;
    // On failure compare_exchange_weak reloads `seen` with the current value, so the loop ends
    // once the store succeeds or another thread has already stored something at least as large;
    // spurious failures just retry.
    while (value > seen && !most.compare_exchange_weak(seen, value)) {
    }
}

// heldBytes += size yields the new total, which becomes the peak if it is the highest yet.
void recordAllocation(size_t size)
{
    if (!recordingAllocations)
        return;
    raiseTo(largestAllocation, size);
    raiseTo(mostHeldBytes, heldBytes += int64_t(size));
}

#ifdef KORVANE_ADDRESS_SANITIZER
// The pointer is not needed: only the size counts.
void recordHookedAllocation(const volatile void *, size_t size)
{
    recordAllocation(size);
}

void recordHookedFree(const volatile void *block)
{
    // The free hook gets only the pointer, so the sanitizer is asked how large the block was.
    if (recordingAllocations)
        heldBytes -= int64_t(__sanitizer_get_allocated_size(const_cast<const void *>(block)));
}
#endif

} // namespace

#ifndef KORVANE_ADDRESS_SANITIZER
// glibc's own entry points, which the replacements forward to without calling themselves again.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_realloc(void *block, size_t size);

// Defining malloc in the program replaces the library's for every caller. Only sizes are recorded:
// free is not replaced, so heldBytes only grows here and most_held is checked only under the
// sanitizer.
extern "C" void *malloc(size_t size)
{
    recordAllocation(size);
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size)
{
    // The requested bytes are count × size.
    recordAllocation(count * size);
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *block, size_t size)
{
    // The new size is recorded as one allocation, whatever the block held before.
    recordAllocation(size);
    return __libc_realloc(block, size);
}
#endif

namespace {

// The eight formats the round-trip tests walk through, narrow and wide.
const int imageFormats[] = {Image::FORMAT_R8,    Image::FORMAT_RG8,    Image::FORMAT_RGB8,
                            Image::FORMAT_RGBA8, Image::FORMAT_R32F,   Image::FORMAT_RGB16,
                            Image::FORMAT_RGBA16, Image::FORMAT_RGB10A2};

// Every byte of every layer and mipmap set from its position; float pixels get exact 16-bit
// steps so that files storing them as 16-bit grey give them back unchanged.
void fill(const Ptr<Image> &image, int seed = 0)
{
    // Walks every mipmap level and layer, so a file type that keeps them must give all of them
    // back.
    for (int level = 0; level < image->getNumMipmaps(); ++level) {
        for (int layer = 0; layer < image->getNumLayers(); ++layer) {
            unsigned char *pixels = image->getPixels(layer, level);
            const size_t size = image->getPixelsSize(level);
            // Byte i gets i × 37 plus an offset from seed, layer and level, modulo 256: at layer
            // 0, level 0, seed 0, byte 7 is 259 mod 256 = 3, and layer 1 starts 55 higher.
            for (size_t i = 0; i < size; ++i)
                pixels[i] = static_cast<unsigned char>(i * 37 + size_t(seed + layer * 5 + level * 3) * 11);
            // Float pixels are overwritten, since arbitrary bytes can form NaNs or values outside
            // 0 to 1.
            if (image->getFormat() == Image::FORMAT_R32F) {
                for (size_t i = 0; i < size / 4; ++i) {
                    // Each value is k / 65535 with k = (i × 2731 + seed × 17) mod 65536; pixel 1
                    // at seed 0 is 2731 / 65535, which a 16-bit channel holds exactly as 2731.
                    const float value = float((i * 2731 + size_t(seed) * 17) % 65536) / 65535.0f;
                    std::memcpy(pixels + 4 * i, &value, sizeof(value));
                }
            }
        }
    }
}

// EXPECT rather than ASSERT, so a refused format is reported and the test goes on with the empty
// image.
Ptr<Image> filled(int width, int height, int format, int seed = 0)
{
    Ptr<Image> image = Image::create(width, height, format);
    EXPECT_FALSE(image->isEmpty()) << format;
    fill(image, seed);
    return image;
}

// Copies one layer of one level: getPixelsSize(mipmap) bytes from that layer's start.
std::vector<unsigned char> bytesOf(const Ptr<Image> &image, int layer = 0, int mipmap = 0)
{
    const unsigned char *pixels = image->getPixels(layer, mipmap);
    return std::vector<unsigned char>(pixels, pixels + image->getPixelsSize(mipmap));
}

// The whole image: shape and every byte.
void expectSameImage(const Ptr<Image> &expected, const Ptr<Image> &actual)
{
    // Shape first: a mismatch stops this helper before the byte comparisons. ASSERT returns only
    // from this helper, not from the calling test.
    ASSERT_EQ(actual->getFormat(), expected->getFormat());
    ASSERT_EQ(actual->getWidth(), expected->getWidth());
    ASSERT_EQ(actual->getHeight(), expected->getHeight());
    ASSERT_EQ(actual->getNumLayers(), expected->getNumLayers());
    ASSERT_EQ(actual->getNumMipmaps(), expected->getNumMipmaps());
    for (int level = 0; level < expected->getNumMipmaps(); ++level) {
        for (int layer = 0; layer < expected->getNumLayers(); ++layer)
            EXPECT_EQ(bytesOf(actual, layer, level), bytesOf(expected, layer, level)) << layer << " " << level;
    }
}

// Sets only the integer channels r, g, b and a.
Image::Pixel pixel(int r, int g, int b, int a)
{
    Image::Pixel p;
    p.i = {r, g, b, a};
    return p;
}

// Sets only the red float channel, which is all a single-channel float format reads.
Image::Pixel floatPixel(float r)
{
    Image::Pixel p;
    p.f.r = r;
    return p;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // On a failed open the empty readAll result comes back, and the comparison that uses it fails
    // with the path reported.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT returns only from writeFile; the test goes on, and the later load fails.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A 0-1 value as a 16-bit channel holds it.
int toUnorm16(float value)
{
    // Rounds to the nearest step: 0.6 × 65535 = 39321, plus 0.5 and truncated stays 39321.
    return int(value * 65535.0f + 0.5f);
}

// Reads four bytes at `offset` in the host's byte order; the comparisons with little-endian file
// fields hold on little-endian hosts.
uint32_t u32At(const QByteArray &bytes, int offset)
{
    uint32_t value;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

// What Qt's reader makes of `jpeg`, as the engine read it through Qt before: grey as Grayscale8,
// all else as RGB888 (the engine's R8 and RGB8); null where Qt refuses it.
QImage qtReaderPicture(const QByteArray &jpeg)
{
    // fromData gives a null image when Qt refuses the bytes, and converting a null image gives
    // null again, which callers test with isNull().
    const QImage picture = QImage::fromData(jpeg, "JPEG");
    return picture.convertToFormat(picture.format() == QImage::Format_Grayscale8 ? QImage::Format_Grayscale8
                                                                                   : QImage::Format_RGB888);
}

// `image` holds the pixels of `expected` (from qtReaderPicture); a difference is reported by its
// first row, as pictures of millions of bytes are compared.
void expectPixelsOf(const QImage &expected, const Ptr<Image> &image)
{
    const bool grey = expected.format() == QImage::Format_Grayscale8;
    ASSERT_EQ(image->getFormat(), grey ? Image::FORMAT_R8 : Image::FORMAT_RGB8);
    ASSERT_EQ(image->getWidth(), expected.width());
    ASSERT_EQ(image->getHeight(), expected.height());
    // Rows are compared one at a time because QImage pads each scan line to four bytes: a 37-pixel
    // RGB row uses 111 bytes of a 112-byte line.
    const size_t row = size_t(expected.width()) * (grey ? 1 : 3);
    for (int y = 0; y < expected.height(); ++y) {
        const unsigned char *pixels = image->getPixels() + size_t(y) * row;
        // ASSERT stops at the first differing row, so a broken picture reports one line.
        ASSERT_TRUE(std::equal(pixels, pixels + row, expected.constScanLine(y))) << "row " << y << " differs";
    }
}

class ImageFiles : public ::testing::Test
{
protected:
    // Paths lie in the fixture's temporary folder, fresh for each test and removed after it.
    std::string path(const char *name) const { return dir_.filePath(name).toStdString(); }

    // Saves, then loads into a fresh image.
    Ptr<Image> roundTrip(const Ptr<Image> &image, const char *name)
    {
        // The file type comes from the name's extension, so `name` picks the format under test.
        EXPECT_TRUE(image->save(path(name).c_str())) << name;
        Ptr<Image> back = Image::create();
        // Loaded into a new empty image, so nothing of `image` can show up in `back`.
        EXPECT_TRUE(back->load(path(name).c_str())) << name;
        return back;
    }

    // A hand-made file that must be refused with one error naming it, leaving the image as it was.
    void expectRefused(const char *name, const QByteArray &bytes, const char *reason)
    {
        writeFile(dir_.filePath(name), bytes);
        // A 1x1 R8 image before the load; a refused load must leave this shape, as checked below.
        Ptr<Image> image = Image::create(1, 1, Image::FORMAT_R8);
        LogCapture log;
        EXPECT_FALSE(image->load(path(name).c_str())) << name;
        // The reason and the full path must both appear, so a refusal says what went wrong and in
        // which file.
        EXPECT_TRUE(log.contains(reason)) << name << ": " << reason;
        EXPECT_TRUE(log.contains(path(name))) << name;
        EXPECT_EQ(image->getWidth(), 1) << name;
        EXPECT_EQ(image->getFormat(), Image::FORMAT_R8) << name;
    }

    // A JPEG that must read without an error into the pixels of Qt's reader, of `size`.
    void expectQtsPixels(const char *name, const QByteArray &jpeg, QSize size)
    {
        SCOPED_TRACE(name);
        // The expected picture comes from Qt first and must have `size`, so a case Qt itself can't
        // read fails here rather than in the pixel comparison.
        const QImage expected = qtReaderPicture(jpeg);
        ASSERT_EQ(expected.size(), size);
        // Every case is written to the same name, overwriting the last.
        writeFile(dir_.filePath("picture.jpg"), jpeg);
        LogCapture log;
        const Ptr<Image> image = Image::create(path("picture.jpg").c_str());
        // No error may be logged, even where a picture follows.
        EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
        expectPixelsOf(expected, image);
    }

    QTemporaryDir dir_;
};

} // namespace

TEST(Image, FormatTable_NamesAndSizes)
{
    struct Case
    {
        int format;
        const char *name;
        int size;
    };
    // Codes 8 and 16 share the name R32F, yet 16 can't make an Image (see the create refusals).
    // Unknown codes, 4, −1 and 20 here, give an empty name and size 0.
    const Case cases[] = {
        {0, "R8", 1},     {1, "RG8", 2},     {2, "RGB8", 3},  {3, "RGBA8", 4},    {8, "R32F", 4}, {10, "RGB16", 6},
        {11, "RGBA16", 8}, {16, "R32F", 4}, {19, "RGB10A2", 4}, {4, "", 0},       {-1, "", 0},    {20, "", 0},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(Image::getFormatName(c.format), c.name) << c.format;
        EXPECT_EQ(Image::getFormatPixelSize(c.format), c.size) << c.format;
    }
}

TEST(Image, Create_SizesMipmapsAndLayout)
{
    // An image from create() holds nothing: format −1, width 0 and no pixels.
    Ptr<Image> image = Image::create();
    EXPECT_TRUE(image->isEmpty());
    EXPECT_EQ(image->getFormat(), -1);
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getPixels(), nullptr);

    // Mipmap count 0 asks for the whole chain: 5x3, then 2x1, then 1x1, halving with rounding
    // down, so 3 levels.
    ASSERT_TRUE(image->create2DArray(5, 3, 2, Image::FORMAT_RGB16, 0));
    EXPECT_EQ(image->getType(), Image::TYPE_2D_ARRAY);
    EXPECT_EQ(image->getNumMipmaps(), 3);
    EXPECT_EQ(image->getWidth(1), 2);
    EXPECT_EQ(image->getHeight(2), 1);
    // A level past the chain has width 0.
    EXPECT_EQ(image->getWidth(3), 0);
    // 5 × 3 pixels of 6 bytes: 90 bytes per layer at level 0.
    EXPECT_EQ(image->getPixelsSize(0), 5u * 3u * 6u);
    // Layers of one level lie back to back, so layer 1 starts 90 bytes on; level 1 starts after
    // both layers of level 0, 180 bytes on.
    EXPECT_EQ(image->getPixels(1, 0) - image->getPixels(0, 0), 90);
    EXPECT_EQ(image->getPixels(0, 1) - image->getPixels(0, 0), 180);
    // Layer 2 of a 2-layer image gives null.
    EXPECT_EQ(image->getPixels(2, 0), nullptr);
    // The 1x1 level of layer 1 is six zero bytes: new pixels start at zero.
    EXPECT_EQ(bytesOf(image, 1, 2), std::vector<unsigned char>(6, 0));
    EXPECT_STREQ(image->getFormatName(), "RGB16");
}

TEST(Image, Create_RefusedShapes_LogAndKeepImage)
{
    struct Case
    {
        int width, height, layers, format, mipmaps;
    };
    // Each case breaks one rule: unknown format 4, texture-only format 16, format −1, width 0,
    // height −1, a 70000 side, 0 or 3000 layers, 4 mipmaps where 4x4 has 3, −1 mipmaps, and 65536
    // × 65536. Each must log one error and leave the old 2x2 R8 image.
    const Case cases[] = {
        {4, 4, 1, 4, 1},      {4, 4, 1, 16, 1},  {4, 4, 1, -1, 1},   {0, 4, 1, 3, 1},      {4, -1, 1, 3, 1},
        {70000, 1, 1, 0, 1},  {4, 4, 0, 3, 1},   {4, 4, 3000, 0, 1}, {4, 4, 1, 3, 4},      {4, 4, 1, 3, -1},
        {65536, 65536, 1, 3, 1},
    };
    for (const Case &c : cases) {
        Ptr<Image> image = Image::create(2, 2, Image::FORMAT_R8);
        LogCapture log;
        EXPECT_FALSE(image->create2DArray(c.width, c.height, c.layers, c.format, c.mipmaps)) << c.width << " " << c.format;
        EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
        EXPECT_EQ(image->getWidth(), 2);
        EXPECT_EQ(image->getFormat(), Image::FORMAT_R8);
    }
    LogCapture log;
    // The texture-only float format is refused with its own message, giving an empty image.
    EXPECT_TRUE(Image::create(3, 3, Image::FORMAT_TEXTURE_R32F)->isEmpty());
    EXPECT_TRUE(log.contains("belongs to textures only"));
}

TEST(Image, Pixels_GiveStoredAndScaledValues)
{
    struct Case
    {
        int format;
        Image::Pixel written;
        int r, g, b, a;
        float fr, fa;
    };
    // Stored values read in `i`, scaled ones in `f`: values beyond a channel clamp (300 → 255, −4
    // → 0), channels a format lacks read 0, and missing alpha reads full (255, 65535, or 1 for
    // float). R32F gives −7 in i.r, truncated toward zero; a 2-bit alpha of 2 reads as 2 / 3.
    const Case cases[] = {
        {Image::FORMAT_R8, pixel(51, 7, 7, 7), 51, 0, 0, 255, 0.2f, 1.0f},
        {Image::FORMAT_RG8, pixel(255, 1, 7, 7), 255, 1, 0, 255, 1.0f, 1.0f},
        {Image::FORMAT_RGBA8, pixel(300, -4, 9, 128), 255, 0, 9, 128, 1.0f, 128 / 255.0f},
        {Image::FORMAT_RGB16, pixel(65535, 2, 3, 0), 65535, 2, 3, 65535, 1.0f, 1.0f},
        {Image::FORMAT_RGBA16, pixel(0, 0, 0, 13107), 0, 0, 0, 13107, 0.0f, 0.2f},
        {Image::FORMAT_RGB10A2, pixel(1023, 512, 1, 2), 1023, 512, 1, 2, 1.0f, 2 / 3.0f},
        {Image::FORMAT_R32F, floatPixel(-7.75f), -7, 0, 0, 1, -7.75f, 1.0f},
    };
    for (const Case &c : cases) {
        Ptr<Image> image = Image::create(3, 2, c.format);
        image->set2D(2, 1, c.written);
        const Image::Pixel read = image->get2D(2, 1);
        EXPECT_EQ(read.i.r, c.r) << c.format;
        EXPECT_EQ(read.i.g, c.g) << c.format;
        EXPECT_EQ(read.i.b, c.b) << c.format;
        EXPECT_EQ(read.i.a, c.a) << c.format;
        EXPECT_FLOAT_EQ(read.f.r, c.fr) << c.format;
        EXPECT_FLOAT_EQ(read.f.a, c.fa) << c.format;
        // Pixel (0, 0) was never written and must still be 0.
        EXPECT_EQ(image->get2D(0, 0).i.r, 0) << c.format;
    }

    Ptr<Image> image = Image::create(2, 2, Image::FORMAT_R8);
    LogCapture log;
    // Reading or writing outside the picture logs one soft-assert error each, two in all; the read
    // gives 0.
    EXPECT_EQ(image->get2D(2, 0).i.r, 0);
    image->set2D(0, -1, pixel(1, 1, 1, 1));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 2u);
    EXPECT_TRUE(log.contains("SOFT ASSERT: "));
}

TEST(Image, ConvertToFormat_MapsChannels)
{
    struct Case
    {
        int from;
        Image::Pixel source;
        int to;
        int r, g, b, a;
    };
    // Widening 8 → 16 bits multiplies by 257 (10 → 2570); 8 → 10 bits scales by 1023 / 255 (10 →
    // 40.1 → 40), and full alpha becomes 3 in 2 bits. Narrowing rounds: 32768 × 255 / 65535 =
    // 127.5 → 128, 512 × 255 / 1023 ≈ 127.6 → 128. Grey spreads into every colour channel but into
    // RG8 only red; alpha the source lacks comes out full.
    const Case cases[] = {
        {Image::FORMAT_RGBA8, pixel(10, 20, 30, 40), Image::FORMAT_R8, 10, 0, 0, 255},
        {Image::FORMAT_RGBA8, pixel(10, 20, 30, 40), Image::FORMAT_RG8, 10, 20, 0, 255},
        {Image::FORMAT_RGBA8, pixel(10, 20, 30, 40), Image::FORMAT_RGB8, 10, 20, 30, 255},
        {Image::FORMAT_RGBA8, pixel(10, 20, 30, 40), Image::FORMAT_RGBA16, 2570, 5140, 7710, 10280},
        {Image::FORMAT_RGBA8, pixel(10, 20, 30, 255), Image::FORMAT_RGB10A2, 40, 80, 120, 3},
        {Image::FORMAT_R8, pixel(100, 0, 0, 0), Image::FORMAT_RGB8, 100, 100, 100, 255},
        {Image::FORMAT_R8, pixel(100, 0, 0, 0), Image::FORMAT_RGBA8, 100, 100, 100, 255},
        {Image::FORMAT_R8, pixel(100, 0, 0, 0), Image::FORMAT_RG8, 100, 0, 0, 255},
        {Image::FORMAT_RG8, pixel(1, 2, 0, 0), Image::FORMAT_RGB8, 1, 2, 0, 255},
        {Image::FORMAT_RGBA16, pixel(65535, 32768, 0, 0), Image::FORMAT_RGBA8, 255, 128, 0, 0},
        {Image::FORMAT_RGBA16, pixel(65535, 32768, 0, 0), Image::FORMAT_RGB16, 65535, 32768, 0, 65535},
        {Image::FORMAT_RGB10A2, pixel(1023, 512, 0, 3), Image::FORMAT_RGBA8, 255, 128, 0, 255},
        {Image::FORMAT_RGB8, pixel(255, 0, 0, 0), Image::FORMAT_R32F, 1, 0, 0, 1},
    };
    for (const Case &c : cases) {
        Ptr<Image> image = Image::create(2, 1, c.from);
        image->set2D(1, 0, c.source);
        ASSERT_TRUE(image->convertToFormat(c.to)) << c.from << " -> " << c.to;
        EXPECT_EQ(image->getFormat(), c.to);
        const Image::Pixel p = image->get2D(1, 0);
        EXPECT_EQ(p.i.r, c.r) << c.from << " -> " << c.to;
        EXPECT_EQ(p.i.g, c.g) << c.from << " -> " << c.to;
        EXPECT_EQ(p.i.b, c.b) << c.from << " -> " << c.to;
        EXPECT_EQ(p.i.a, c.a) << c.from << " -> " << c.to;
    }
}

// Out-of-range floats clamp to 255 and 0, in-range ones round: 0.5 × 255 = 127.5 → 128, 0.2 × 255
// = 51.
TEST(Image, ConvertToFormat_FloatIsClampedForIntegers)
{
    Ptr<Image> depth = Image::create(4, 1, Image::FORMAT_R32F);
    const float values[] = {1.5f, -1.0f, 0.5f, 0.2f};
    for (int x = 0; x < 4; ++x)
        depth->set2D(x, 0, floatPixel(values[x]));
    ASSERT_TRUE(depth->convertToFormat(Image::FORMAT_R8));
    EXPECT_EQ(bytesOf(depth), (std::vector<unsigned char>{255, 0, 128, 51}));
}

TEST(Image, ConvertToFormat_WideningIsLossless)
{
    Ptr<Image> ramp = Image::create(256, 1, Image::FORMAT_RGBA8);
    for (int x = 0; x < 256; ++x)
        ramp->set2D(x, 0, pixel(x, 255 - x, x / 2, x));
    const std::vector<unsigned char> original = bytesOf(ramp);
    // For R32F the copy is first made R8, since the float format holds one channel; widening then
    // narrowing back must give the same bytes.
    for (int wide : {Image::FORMAT_RGBA16, Image::FORMAT_R32F}) {
        Ptr<Image> copy = Image::create(ramp);
        if (wide == Image::FORMAT_R32F) {
            ASSERT_TRUE(copy->convertToFormat(Image::FORMAT_R8));
        }
        const std::vector<unsigned char> before = bytesOf(copy);
        const int narrow = copy->getFormat();
        ASSERT_TRUE(copy->convertToFormat(wide));
        ASSERT_TRUE(copy->convertToFormat(narrow));
        EXPECT_EQ(bytesOf(copy), before) << wide;
    }
    // Converting the copies must not touch the image they were made from.
    EXPECT_EQ(bytesOf(ramp), original);
}

TEST(Image, ConvertToFormat_UnsupportedCodes_AreRefused)
{
    // None of these codes is a valid target; each refusal leaves the format and bytes unchanged.
    for (int format : {4, 5, 9, 12, 16, 20, -1, 1000}) {
        Ptr<Image> image = filled(3, 3, Image::FORMAT_RGB8);
        const std::vector<unsigned char> before = bytesOf(image);
        LogCapture log;
        EXPECT_FALSE(image->convertToFormat(format)) << format;
        EXPECT_TRUE(log.contains("Image::convertToFormat(): ")) << format;
        EXPECT_EQ(image->getFormat(), Image::FORMAT_RGB8);
        EXPECT_EQ(bytesOf(image), before);
    }
    LogCapture log;
    EXPECT_FALSE(Image::create()->convertToFormat(Image::FORMAT_RGB8));
    EXPECT_TRUE(log.contains("the image is empty"));
}

// To TYPE_2D keeps only layer 0 with its whole chain; back to an array gives one layer. Type code
// 2 and an empty image are refused with one error each.
TEST(Image, ConvertToType_ArraysAndBack)
{
    Ptr<Image> image = Image::create();
    ASSERT_TRUE(image->create2DArray(4, 4, 3, Image::FORMAT_R8, 0));
    fill(image);
    const std::vector<unsigned char> first = bytesOf(image, 0, 1);
    ASSERT_TRUE(image->convertToType(Image::TYPE_2D));
    EXPECT_EQ(image->getType(), Image::TYPE_2D);
    EXPECT_EQ(image->getNumLayers(), 1);
    EXPECT_EQ(image->getNumMipmaps(), 3);
    EXPECT_EQ(bytesOf(image, 0, 1), first);
    ASSERT_TRUE(image->convertToType(Image::TYPE_2D_ARRAY));
    EXPECT_EQ(image->getType(), Image::TYPE_2D_ARRAY);
    LogCapture log;
    EXPECT_FALSE(image->convertToType(2));
    EXPECT_FALSE(Image::create()->convertToType(Image::TYPE_2D));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 2u);
}

// Linear halving averages each 2x2 block: (0 + 100 + 20 + 60) / 4 = 45 and (200 + 40 + 0 + 84) / 4
// = 81.
TEST(Image, Resize_LinearAveragesAndInterpolates)
{
    Ptr<Image> image = Image::create(4, 2, Image::FORMAT_R8);
    const unsigned char values[] = {0, 100, 200, 40, 20, 60, 0, 84};
    std::memcpy(image->getPixels(), values, sizeof(values));
    Ptr<Image> half = Image::create(image);
    ASSERT_TRUE(half->resize(2, 1, Image::FILTER_LINEAR));
    EXPECT_EQ(bytesOf(half), (std::vector<unsigned char>{45, 81}));

    Ptr<Image> point = Image::create(image);
    // Point halving takes the bottom-right pixel of each block: (1, 1) = 60 and (3, 1) = 84.
    ASSERT_TRUE(point->resize(2, 1, Image::FILTER_POINT));
    EXPECT_EQ(bytesOf(point), (std::vector<unsigned char>{60, 84}));

    Ptr<Image> line = Image::create(2, 1, Image::FORMAT_R8);
    line->set2D(1, 0, pixel(200, 0, 0, 0));
    // Linear doubling of 0 and 200 places new pixels a quarter and three quarters of the way
    // between them, 50 and 150, with the ends held at 0 and 200.
    ASSERT_TRUE(line->resize(4, 1, Image::FILTER_LINEAR));
    EXPECT_EQ(bytesOf(line), (std::vector<unsigned char>{0, 50, 150, 200}));

    // An odd ratio still covers every source pixel exactly once.
    Ptr<Image> flat = Image::create(5, 3, Image::FORMAT_RGBA16);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            flat->set2D(x, y, pixel(30000, 1000, 65535, 0));
    // No filter argument, so the default filter; a flat picture must stay flat, 65535 in blue
    // included.
    ASSERT_TRUE(flat->resize(2, 2));
    EXPECT_EQ(flat->get2D(1, 1).i.r, 30000);
    EXPECT_EQ(flat->get2D(0, 0).i.b, 65535);
}

TEST(Image, Resize_EveryLayerAndDropsMipmaps)
{
    Ptr<Image> image = Image::create();
    ASSERT_TRUE(image->create2DArray(8, 8, 2, Image::FORMAT_RGBA8, 0));
    image->set2DArray(1, 1, 1, pixel(200, 0, 0, 0));
    // Every layer of the 8x8 array is resized and only level 0 is left; point sampling takes pixel
    // (1, 1) of layer 1 to (0, 0), and layer 0 stays 0.
    ASSERT_TRUE(image->resize(4, 4, Image::FILTER_POINT));
    EXPECT_EQ(image->getNumMipmaps(), 1);
    EXPECT_EQ(image->getNumLayers(), 2);
    EXPECT_EQ(image->get2DArray(0, 0, 1).i.r, 200);
    EXPECT_EQ(image->get2DArray(0, 0, 0).i.r, 0);

    LogCapture log;
    // Filter 2, width 0 and an empty image are refused with one error each; the image keeps its
    // 4x4 shape.
    EXPECT_FALSE(image->resize(4, 4, 2));
    EXPECT_FALSE(image->resize(0, 4));
    EXPECT_FALSE(Image::create()->resize(4, 4));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 3u);
    EXPECT_EQ(image->getWidth(), 4);
}

// A resized copy is the copy resized, and leaves the original as it was.
TEST(Image, CreateResized_SameAsCopyThenResize)
{
    // Every pixel of both layers differs, so a sample taken from the wrong place would show.
    Ptr<Image> original = Image::create();
    ASSERT_TRUE(original->create2DArray(6, 4, 2, Image::FORMAT_RGBA8, 0));
    for (int layer = 0; layer < 2; ++layer)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                original->set2DArray(x, y, layer, pixel(x * 40, y * 60, layer * 90, 255 - x * y * 10));
    const std::vector<unsigned char> before = bytesOf(original, 1);
    for (const int filter : {int(Image::FILTER_LINEAR), int(Image::FILTER_POINT)}) {
        Ptr<Image> expected = Image::create(original);
        ASSERT_TRUE(expected->resize(3, 2, filter));
        // Image::create(source, width, height, filter) must equal copying then resizing, for both
        // filters.
        const Ptr<Image> resized = Image::create(original, 3, 2, filter);
        expectSameImage(expected, resized);
    }
    EXPECT_EQ(bytesOf(original, 1), before);

    LogCapture log;
    // A null source and filter 2 each give an empty image and one error.
    EXPECT_TRUE(Image::create(Ptr<Image>(), 3, 2)->isEmpty());
    EXPECT_TRUE(Image::create(original, 3, 2, 2)->isEmpty());
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 2u);
}

TEST(Image, CreateMipmaps_FiltersEachLevelFromTheLast)
{
    Ptr<Image> image = Image::create(4, 2, Image::FORMAT_R8);
    const unsigned char values[] = {0, 100, 200, 40, 20, 60, 0, 84};
    std::memcpy(image->getPixels(), values, sizeof(values));
    // Each level is filtered from the one above: level 1 holds the 2x2 averages 45 and 81 as in
    // the resize test, and level 2 averages those to 63.
    ASSERT_TRUE(image->createMipmaps());
    ASSERT_EQ(image->getNumMipmaps(), 3);
    EXPECT_EQ(bytesOf(image, 0, 0), std::vector<unsigned char>(values, values + 8));
    EXPECT_EQ(bytesOf(image, 0, 1), (std::vector<unsigned char>{45, 81}));
    EXPECT_EQ(bytesOf(image, 0, 2), (std::vector<unsigned char>{63}));
}

TEST(Image, FlipY_TurnsEveryLayerAndMipmap)
{
    Ptr<Image> image = Image::create();
    ASSERT_TRUE(image->create2DArray(2, 3, 2, Image::FORMAT_RG8, 2));
    fill(image);
    Ptr<Image> original = Image::create(image);
    // 2x3 with 2 layers and 2 levels (2x3 and 1x1): after flipping, row y of every layer and level
    // must hold what row rows − 1 − y held, and flipping twice gives the first image back.
    ASSERT_TRUE(image->flipY());
    for (int layer = 0; layer < 2; ++layer) {
        for (int level = 0; level < 2; ++level) {
            const std::vector<unsigned char> before = bytesOf(original, layer, level);
            const std::vector<unsigned char> after = bytesOf(image, layer, level);
            const size_t row = size_t(image->getWidth(level)) * 2;
            const size_t rows = size_t(image->getHeight(level));
            for (size_t y = 0; y < rows; ++y)
                EXPECT_TRUE(std::equal(after.begin() + std::ptrdiff_t(y * row), after.begin() + std::ptrdiff_t((y + 1) * row),
                                       before.begin() + std::ptrdiff_t((rows - 1 - y) * row)));
        }
    }
    ASSERT_TRUE(image->flipY());
    expectSameImage(original, image);
}

TEST(Image, Copy_RegionIntoAtlas)
{
    Ptr<Image> atlas = Image::create(4, 4, Image::FORMAT_R8);
    Ptr<Image> view = Image::create(3, 3, Image::FORMAT_R8);
    const unsigned char values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::memcpy(view->getPixels(), values, sizeof(values));

    // Arguments are source, destination x and y, source x and y, width and height: the 2x2 block
    // at (1, 0) of the view, values 2, 3, 5 and 6, lands at (2, 1) of the 4x4 atlas, bytes 6, 7,
    // 10 and 11.
    ASSERT_TRUE(atlas->copy(view, 2, 1, 1, 0, 2, 2));
    EXPECT_EQ(bytesOf(atlas), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 5, 6, 0, 0, 0, 0}));

    LogCapture log;
    // Refused: a block running past the atlas, a source block running past the view, a negative
    // destination, a format mismatch and a null source, one error each.
    EXPECT_FALSE(atlas->copy(view, 3, 3, 0, 0, 2, 2));
    EXPECT_FALSE(atlas->copy(view, 0, 0, 2, 0, 2, 1));
    EXPECT_FALSE(atlas->copy(view, -1, 0, 0, 0, 1, 1));
    EXPECT_FALSE(atlas->copy(Image::create(3, 3, Image::FORMAT_RGB8), 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(atlas->copy(Ptr<Image>(), 0, 0, 0, 0, 1, 1));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 5u);

    // Clipping copies what lies inside both images.
    Ptr<Image> clipped = Image::create(4, 4, Image::FORMAT_R8);
    // With clipping on, destination (3, −1) keeps only column 3 and rows 0 and 1, which take
    // source column 0, rows 1 and 2: values 4 and 7 at atlas bytes 3 and 7.
    ASSERT_TRUE(clipped->copy(view, 3, -1, 0, 0, 3, 3, true));
    EXPECT_EQ(bytesOf(clipped), (std::vector<unsigned char>{0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A block entirely outside the destination clips to nothing and still succeeds.
    ASSERT_TRUE(clipped->copy(view, 9, 9, 0, 0, 3, 3, true));
}

TEST(Image, Copy_WithinOneImageReadsTheOldPixels)
{
    Ptr<Image> image = Image::create(4, 1, Image::FORMAT_R8);
    const unsigned char values[] = {1, 2, 3, 4};
    std::memcpy(image->getPixels(), values, sizeof(values));
    // Copying an image onto itself shifted right by one must read the old pixels, as memmove does:
    // 1, 2, 3 land on positions 1 to 3, giving 1, 1, 2, 3.
    ASSERT_TRUE(image->copy(image, 1, 0, 0, 0, 3, 1));
    EXPECT_EQ(bytesOf(image), (std::vector<unsigned char>{1, 1, 2, 3}));
}

TEST(Image, CopyLayer_FillsOneLayerOfAnArray)
{
    Ptr<Image> layers = Image::create();
    ASSERT_TRUE(layers->create2DArray(2, 2, 4, Image::FORMAT_R32F));
    Ptr<Image> atlas = filled(2, 2, Image::FORMAT_R32F, 3);
    // The two-argument copy fills one whole layer of an array from an image of the same size and
    // format; layer 1 stays zero (2 × 2 floats = 16 bytes).
    ASSERT_TRUE(layers->copy(atlas, 2));
    EXPECT_EQ(bytesOf(layers, 2), bytesOf(atlas));
    EXPECT_EQ(bytesOf(layers, 1), std::vector<unsigned char>(16, 0));

    LogCapture log;
    // Layer 4 of a 4-layer array, a 2x3 source and an R8 source are refused with one error each.
    EXPECT_FALSE(layers->copy(atlas, 4));
    EXPECT_FALSE(layers->copy(filled(2, 3, Image::FORMAT_R32F), 0));
    EXPECT_FALSE(layers->copy(filled(2, 2, Image::FORMAT_R8), 0));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 3u);
}

TEST(Image, CopiesAreIndependent)
{
    Ptr<Image> original = filled(3, 2, Image::FORMAT_RGBA8);
    // create(source) copies the pixels: writing to the copy must leave the source unchanged.
    Ptr<Image> copy = Image::create(original);
    expectSameImage(original, copy);
    copy->set2D(0, 0, pixel(1, 2, 3, 4));
    EXPECT_NE(bytesOf(copy), bytesOf(original));

    Ptr<Image> target = Image::create(1, 1, Image::FORMAT_R8);
    target->assignFrom(original);
    expectSameImage(original, target);
    // Assigning an image from itself keeps it; assigning from null empties it.
    target->assignFrom(target);
    expectSameImage(original, target);
    target->assignFrom(Ptr<Image>());
    EXPECT_TRUE(target->isEmpty());
    EXPECT_TRUE(Image::create(Ptr<Image>())->isEmpty());
}

TEST_F(ImageFiles, Texture_RoundTripsEveryLayerAndMipmap)
{
    for (int format : imageFormats) {
        Ptr<Image> image = Image::create();
        // 7x3 with 3 layers and the full chain (7x3, 3x1, 1x1), seeded by the format code so that
        // formats differ.
        ASSERT_TRUE(image->create2DArray(7, 3, 3, format, 0));
        fill(image, format);
        const Ptr<Image> back = roundTrip(image, "atlas.texture");
        expectSameImage(image, back);
        EXPECT_EQ(back->getType(), Image::TYPE_2D_ARRAY);
    }
}

TEST_F(ImageFiles, Texture_HeaderIsLittleEndianKtex)
{
    Ptr<Image> image = Image::create();
    ASSERT_TRUE(image->create2DArray(4, 2, 2, Image::FORMAT_RGBA16, 2));
    // The uppercase extension shows the file type is found regardless of case.
    ASSERT_TRUE(image->save(path("depth.TEXTURE").c_str()));
    const QByteArray bytes = readFile(dir_.filePath("depth.TEXTURE"));
    // A 28-byte header, then (4 × 2 + 2 × 1) pixels over both levels, times 2 layers, times 8
    // bytes: 28 + 160 = 188.
    ASSERT_EQ(bytes.size(), 28 + (4 * 2 + 2 * 1) * 2 * 8);
    EXPECT_EQ(bytes.left(4), QByteArray("KTEX"));
    // After "KTEX", six 32-bit fields at offsets 4 to 24: version 1, format 11 (RGBA16 in the
    // format table), width, height, layers and mipmaps, which the malformed-file test patches one
    // by one.
    const uint32_t header[] = {1, 11, 4, 2, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(u32At(bytes, 4 + 4 * i), header[i]) << i;
}

TEST_F(ImageFiles, Texture_MalformedFilesAreRefused)
{
    Ptr<Image> image = filled(4, 4, Image::FORMAT_RGBA8);
    ASSERT_TRUE(image->save(path("good.texture").c_str()));
    const QByteArray good = readFile(dir_.filePath("good.texture"));
    // Writes `value` at `offset` into a copy of `bytes`, or of the good file when none is given,
    // so patches can nest as in the last case.
    const auto patched = [&](int offset, uint32_t value, QByteArray bytes = QByteArray()) {
        if (bytes.isEmpty())
            bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof(value));
        return bytes;
    };
    expectRefused("empty.texture", QByteArray(), "truncated header");
    expectRefused("short.texture", good.left(20), "truncated header");
    expectRefused("magic.texture", QByteArray("KTEZ") + good.mid(4), "not a version 1 texture");
    // Offsets follow the header: 4 version, 8 format, 12 width, 16 height, 20 layers, 24 mipmaps.
    expectRefused("version.texture", patched(4, 2), "not a version 1 texture");
    expectRefused("format.texture", patched(8, 5), "unknown image format 5");
    expectRefused("depth.texture", patched(8, 16), "belongs to textures only");
    expectRefused("wide.texture", patched(12, 100000), "refused size");
    expectRefused("zero.texture", patched(16, 0), "refused size");
    expectRefused("layers.texture", patched(20, 0xffffffff), "refused size");
    expectRefused("nomips.texture", patched(24, 0), "no mipmaps");
    expectRefused("mips.texture", patched(24, 4), "4 mipmaps for 4x4");
    // A 4x4 RGBA8 picture holds 64 bytes of pixels, so one byte short or over is refused with both
    // counts named.
    expectRefused("cut.texture", good.left(good.size() - 1), "holds 63 bytes of pixels, expected 64");
    expectRefused("long.texture", good + 'x', "holds 65 bytes of pixels, expected 64");
    // 65536 × 65536 × 4 bytes = 17179869184, named in the refusal.
    expectRefused("huge.texture", patched(16, 65536, patched(12, 65536)), "needs 17179869184 bytes");
}

TEST_F(ImageFiles, Dds_RoundTripsArraysAndMipmaps)
{
    for (int format : imageFormats) {
        // Each format as a single picture and as a 3-layer array, each with the full chain 5x4,
        // 2x2, 1x1.
        for (int layers : {1, 3}) {
            Ptr<Image> image = Image::create();
            ASSERT_TRUE(image->create2DArray(5, 4, layers, format, 0));
            fill(image, format + layers);
            Ptr<Image> back = roundTrip(image, "grab.dds");
            if (format == Image::FORMAT_RGB16 || (format == Image::FORMAT_RGB8 && layers > 1)) {
                // No DDS layout has 48-bit colour, nor 24-bit colour in arrays: alpha is added.
                EXPECT_EQ(back->getFormat(), format == Image::FORMAT_RGB16 ? Image::FORMAT_RGBA16 : Image::FORMAT_RGBA8);
                // Converting back must be lossless, so the comparison then covers the pixels
                // exactly.
                ASSERT_TRUE(back->convertToFormat(format));
            }
            expectSameImage(image, back);
        }
    }
}

// The pixel format's four-character code sits at byte 84; for the wide formats it marks the
// extension header, whose DXGI format follows at byte 128, after the 4-byte magic and 124-byte
// header. 8-bit formats have code 0.
TEST_F(ImageFiles, Dds_UsesDx10HeaderForWideFormatsOnly)
{
    struct Case
    {
        int format;
        uint32_t fourCC;
        uint32_t dxgi;
    };
    const uint32_t dx10 = 0x30315844;
    const Case cases[] = {
        {Image::FORMAT_RGBA8, 0, 0},        {Image::FORMAT_R8, 0, 0},           {Image::FORMAT_RGB10A2, dx10, 24},
        {Image::FORMAT_RGBA16, dx10, 11},   {Image::FORMAT_RGB16, dx10, 11},    {Image::FORMAT_R32F, dx10, 41},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(filled(2, 2, c.format)->save(path("x.dds").c_str()));
        const QByteArray bytes = readFile(dir_.filePath("x.dds"));
        EXPECT_EQ(bytes.left(4), QByteArray("DDS "));
        EXPECT_EQ(u32At(bytes, 84), c.fourCC) << c.format;
        if (c.dxgi) {
            EXPECT_EQ(u32At(bytes, 128), c.dxgi) << c.format;
        }
    }
}

// The header names each channel by a bit mask, so the reader must move bytes stored as B, G, R, A
// into RGBA order: the stored 03 02 01 04 become 1, 2, 3, 4.
TEST_F(ImageFiles, Dds_ReadsSwizzledLegacyLayouts)
{
    // A 2x1 B8G8R8A8 file as many tools write it: masks name where each channel lives.
    QByteArray bytes("DDS ");
    const uint32_t header[31] = {124, 0x100f, 1, 2, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 32,  0x41,   0, 32, 0xff0000, 0xff00, 0xff, 0xff000000, 0x1000, 0, 0, 0, 0};
    // The 31 words, 124 bytes, follow the 4-byte magic.
    bytes.append(reinterpret_cast<const char *>(header), sizeof(header));
    bytes.append("\x03\x02\x01\x04\x30\x20\x10\x40", 8);
    writeFile(dir_.filePath("bgra.dds"), bytes);
    Ptr<Image> image = Image::create(path("bgra.dds").c_str());
    ASSERT_EQ(image->getFormat(), Image::FORMAT_RGBA8);
    EXPECT_EQ(bytesOf(image), (std::vector<unsigned char>{1, 2, 3, 4, 0x10, 0x20, 0x30, 0x40}));
}

TEST_F(ImageFiles, Dds_MalformedOrUnsupportedFilesAreRefused)
{
    ASSERT_TRUE(filled(4, 4, Image::FORMAT_RGBA8)->save(path("good.dds").c_str()));
    const QByteArray good = readFile(dir_.filePath("good.dds"));
    // Patches go to these DDS offsets: 0 magic, 12 height, 16 width, 28 mipmap count, 80
    // pixel-format flags, 84 four-character code, 92 and 100 the red and blue masks, 112 the field
    // whose bits mark cube maps and volumes.
    const auto patched = [&](int offset, uint32_t value) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof(value));
        return bytes;
    };
    expectRefused("short.dds", good.left(100), "truncated header");
    // One more than the file's own magic, so the first four bytes no longer read "DDS ".
    expectRefused("magic.dds", patched(0, 0x20534444 + 1), "not a DDS file");
    expectRefused("cube.dds", patched(112, 0xfe00), "cube maps and volume textures are not supported");
    // The flag at 80 set to 4, as blockDds does below, makes 84 a four-character code, here one
    // the reader doesn't decode.
    expectRefused("etc1.dds", patched(80, 4).replace(84, 4, "ETC1"), "compressed or unknown pixel format");
    // A red mask of 0x00f0, or a blue mask of 0, gives a 32-bit layout the reader has no mapping
    // for.
    expectRefused("masks.dds", patched(92, 0x00f0), "pixel layout of 32 bits is not supported");
    expectRefused("noblue.dds", patched(100, 0), "pixel layout of 32 bits is not supported");
    expectRefused("cut.dds", good.left(good.size() - 1), "truncated pixels");
    // 4x4 has 3 levels, so 9 is refused.
    expectRefused("mips.dds", patched(28, 9), "9 mipmaps for 4x4");
}

TEST_F(ImageFiles, Png_KeepsFormatsAndSixteenBits)
{
    struct Case
    {
        int format;
        int loaded;
    };
    // RG8 comes back as RGB8 and RGB10A2 as RGBA16, while R32F comes back as R32F with its 16-bit
    // steps intact; converting back must then be exact.
    const Case cases[] = {
        {Image::FORMAT_R8, Image::FORMAT_R8},           {Image::FORMAT_RGB8, Image::FORMAT_RGB8},
        {Image::FORMAT_RGBA8, Image::FORMAT_RGBA8},     {Image::FORMAT_RGB16, Image::FORMAT_RGB16},
        {Image::FORMAT_RGBA16, Image::FORMAT_RGBA16},   {Image::FORMAT_R32F, Image::FORMAT_R32F},
        {Image::FORMAT_RG8, Image::FORMAT_RGB8},        {Image::FORMAT_RGB10A2, Image::FORMAT_RGBA16},
    };
    for (const Case &c : cases) {
        Ptr<Image> image = filled(9, 5, c.format, c.format);
        Ptr<Image> back = roundTrip(image, "shot.png");
        ASSERT_EQ(back->getFormat(), c.loaded) << c.format;
        if (c.loaded != c.format) {
            ASSERT_TRUE(back->convertToFormat(c.format));
        }
        expectSameImage(image, back);
    }
}

TEST_F(ImageFiles, Png_SavesOnlyTheFirstLayerAndMipmap)
{
    Ptr<Image> image = Image::create();
    ASSERT_TRUE(image->create2DArray(4, 4, 2, Image::FORMAT_RGBA8, 0));
    fill(image);
    // Only layer 0 of level 0 is saved; the rest is dropped and the save still succeeds.
    Ptr<Image> back = roundTrip(image, "layers.png");
    EXPECT_EQ(back->getNumLayers(), 1);
    EXPECT_EQ(back->getNumMipmaps(), 1);
    EXPECT_EQ(bytesOf(back), bytesOf(image));
}

TEST_F(ImageFiles, Jpg_StoresColourWithoutAlpha)
{
    // JPEG has no alpha and loses detail, so the loaded picture is RGB8 and a flat colour is
    // checked within 3 steps.
    Ptr<Image> image = Image::create(16, 8, Image::FORMAT_RGBA8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image->set2D(x, y, pixel(200, 100, 50, 10));
    Ptr<Image> back = roundTrip(image, "preview.JPG");
    ASSERT_EQ(back->getFormat(), Image::FORMAT_RGB8);
    const Image::Pixel p = back->get2D(5, 5);
    EXPECT_NEAR(p.i.r, 200, 3);
    EXPECT_NEAR(p.i.g, 100, 3);
    EXPECT_NEAR(p.i.b, 50, 3);
}

TEST_F(ImageFiles, Tiff_RoundTripsWithColourUnderTransparentPixels)
{
    struct Case
    {
        int format;
        int loaded;
    };
    const Case cases[] = {
        {Image::FORMAT_RGBA8, Image::FORMAT_RGBA8},   {Image::FORMAT_RGB8, Image::FORMAT_RGB8},
        {Image::FORMAT_RGBA16, Image::FORMAT_RGBA16}, {Image::FORMAT_RGB16, Image::FORMAT_RGB16},
        {Image::FORMAT_R8, Image::FORMAT_R8},         {Image::FORMAT_R32F, Image::FORMAT_R32F},
        {Image::FORMAT_RG8, Image::FORMAT_RGB8},      {Image::FORMAT_RGB10A2, Image::FORMAT_RGBA16},
    };
    for (const Case &c : cases) {
        Ptr<Image> image = filled(6, 3, c.format, c.format);
        // A fully transparent pixel with colour 90, 80, 70 in every format; its colour must come
        // back unchanged under zero alpha.
        image->set2D(2, 1, pixel(90, 80, 70, 0));
        Ptr<Image> back = roundTrip(image, "albedo.tiff");
        ASSERT_EQ(back->getFormat(), c.loaded) << c.format;
        if (c.loaded != c.format) {
            ASSERT_TRUE(back->convertToFormat(c.format));
        }
        expectSameImage(image, back);
    }
    // A mipmap chain or an array is stored as its first picture.
    Ptr<Image> chain = filled(6, 4, Image::FORMAT_RGBA8, Image::FORMAT_RGBA8);
    // A 6x4 picture with 3 levels, made an array of one layer, is saved as its first picture only.
    ASSERT_TRUE(chain->createMipmaps());
    ASSERT_TRUE(chain->convertToType(Image::TYPE_2D_ARRAY));
    const Ptr<Image> first = roundTrip(chain, "chain.tiff");
    EXPECT_EQ(first->getNumMipmaps(), 1);
    EXPECT_EQ(first->getNumLayers(), 1);
    EXPECT_EQ(bytesOf(first), bytesOf(chain));
}

// A big-endian TIFF laid out by hand: 8 header bytes, a 2-byte entry count, 8 entries of six
// 16-bit words (12 bytes each) and a 4-byte next-directory offset make 110, where the 3 strip
// offsets begin; the 3 strip sizes begin at 122, the pixels at 134.
TEST_F(ImageFiles, Tiff_ReadsBigEndianStripsAndOtherFilesThroughQt)
{
    // 2x3 grey, Motorola byte order, one row per strip.
    QByteArray bytes("MM\x00\x2a\x00\x00\x00\x08", 8);
    const uint16_t entries[][6] = {
        {256, 3, 0, 1, 2, 0}, {257, 3, 0, 1, 3, 0},  {258, 3, 0, 1, 8, 0},  {259, 3, 0, 1, 1, 0},
        {262, 3, 0, 1, 1, 0}, {273, 4, 0, 3, 0, 110}, {278, 3, 0, 1, 1, 0},  {279, 4, 0, 3, 0, 122},
    };
    bytes.append("\x00\x08", 2);
    for (const auto &entry : entries) {
        // Each word goes out high byte first, as Motorola order requires.
        for (uint16_t word : entry)
            bytes.append(char(word >> 8)).append(char(word & 0xff));
    }
    bytes.append(4, '\0');
    // Each value goes out as four big-endian bytes: strips start at 134, 136 and 138 and hold 2
    // bytes, one row each.
    for (uint32_t value : {134u, 136u, 138u, 2u, 2u, 2u}) // strip offsets, then strip sizes
        bytes.append(char(0)).append(char(0)).append(char(value >> 8)).append(char(value & 0xff));
    // 134 bytes confirms the layout before the six pixel bytes.
    ASSERT_EQ(bytes.size(), 134);
    bytes.append("\x01\x02\x03\x04\x05\x06", 6);
    writeFile(dir_.filePath("motorola.tif"), bytes);
    Ptr<Image> image = Image::create(path("motorola.tif").c_str());
    ASSERT_EQ(image->getFormat(), Image::FORMAT_R8);
    EXPECT_EQ(bytesOf(image), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));

    // Cut at 138, the file ends where the third strip would start.
    expectRefused("cut.tif", bytes.left(138), "truncated strip");

    // A compressed file comes from Qt's reader.
    QByteArray compressed;
    {
        QBuffer buffer(&compressed);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(3, 2, QImage::Format_RGB888);
        picture.fill(QColor(10, 20, 30));
        QImageWriter writer(&buffer, "tiff");
        writer.setCompression(1);
        ASSERT_TRUE(writer.write(picture));
    }
    // Qt's writer chose the layout and compression; the engine must still read pixel (2, 1) with
    // blue 30.
    writeFile(dir_.filePath("lzw.tiff"), compressed);
    Ptr<Image> decoded = Image::create(path("lzw.tiff").c_str());
    ASSERT_EQ(decoded->getWidth(), 3);
    EXPECT_EQ(decoded->get2D(2, 1).i.b, 30);
}

// 8-bit formats come back exactly; RGBA16 comes back as RGBA8, so the expected image is narrowed
// the same way before comparing.
TEST_F(ImageFiles, Tga_RoundTripsEightBitFormats)
{
    for (int format : {Image::FORMAT_R8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8}) {
        Ptr<Image> image = filled(5, 3, format, format);
        expectSameImage(image, roundTrip(image, "frame.tga"));
    }
    Ptr<Image> wide = filled(2, 2, Image::FORMAT_RGBA16);
    Ptr<Image> back = roundTrip(wide, "wide.tga");
    ASSERT_TRUE(wide->convertToFormat(Image::FORMAT_RGBA8));
    expectSameImage(wide, back);
}

// TGA stores B, G, R and, here, the bottom row first; a packet byte with its high bit set starts a
// run, its low seven bits holding the count less one (0x82: run of 3, 0x01: two raw pixels, 0x80:
// run of 1). The loaded rows come top first in RGB.
TEST_F(ImageFiles, Tga_ReadsRunLengthAndBottomUpFiles)
{
    // 3x2 true colour, run-length packed, stored bottom row first.
    QByteArray bytes("\x00\x00\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00\x02\x00\x18\x00", 18);
    bytes.append("\x82\x03\x02\x01", 4);         // bottom row: a run of three (1, 2, 3), stored BGR
    bytes.append("\x01\x30\x20\x10\x60\x50\x40", 7); // top row, raw: two pixels
    bytes.append("\x80\x90\x80\x70", 4);          // and a run of one
    writeFile(dir_.filePath("rle.tga"), bytes);
    Ptr<Image> image = Image::create(path("rle.tga").c_str());
    ASSERT_EQ(image->getFormat(), Image::FORMAT_RGB8);
    EXPECT_EQ(bytesOf(image), (std::vector<unsigned char>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90,
                                                          1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // Two bytes short cuts into the last run's pixel.
    expectRefused("cut.tga", bytes.left(bytes.size() - 2), "truncated pixels");
    // Byte 2 holds the image type; type 1 with 24 bits a pixel is refused.
    expectRefused("mapped.tga", QByteArray(bytes).replace(2, 1, "\x01"), "TGA type 1 with 24 bits per pixel is not supported");
}

TEST_F(ImageFiles, Psd_RoundTrips)
{
    // Each of these formats must come back exactly.
    for (int format : {Image::FORMAT_R8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8, Image::FORMAT_RGB16,
                       Image::FORMAT_RGBA16, Image::FORMAT_R32F}) {
        Ptr<Image> image = filled(7, 4, format, format);
        expectSameImage(image, roundTrip(image, "final.psd"));
    }
}

// The 26-byte header (1 channel, height 1, width 4, depth 8, mode 1) is followed by three empty
// section lengths (12 bytes), then compression 1 with a row byte count of 4, then the row at byte
// 42. PackBits 0xfe (−2) repeats the next byte 3 times; 0x00 copies 1 byte.
TEST_F(ImageFiles, Psd_ReadsPackedRows)
{
    // 4x1 grey, PackBits: a run of three 9s and one literal 7.
    QByteArray bytes("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x04\x00\x08\x00\x01", 26);
    bytes.append(12, '\0');
    bytes.append("\x00\x01\x00\x04", 4);
    bytes.append("\xfe\x09\x00\x07", 4);
    writeFile(dir_.filePath("packed.psd"), bytes);
    Ptr<Image> image = Image::create(path("packed.psd").c_str());
    ASSERT_EQ(image->getFormat(), Image::FORMAT_R8);
    EXPECT_EQ(bytesOf(image), (std::vector<unsigned char>{9, 9, 9, 7}));

    // At byte 42, 0xfc (−4) asks for 5 copies, more than the 4-pixel row holds.
    expectRefused("overrun.psd", QByteArray(bytes).replace(42, 1, "\xfc"), "truncated or broken pixels");
    // Byte 5 is the low byte of the version; 2 marks the large-document variant.
    expectRefused("psb.psd", QByteArray(bytes).replace(5, 1, "\x02"), "large documents (PSB) are not supported");
    // Byte 25 is the low byte of the colour mode; mode 4 is refused with its channel and depth
    // counts.
    expectRefused("cmyk.psd", QByteArray(bytes).replace(25, 1, "\x04"), "mode 4 with 1 channels of 8 bits");
}

TEST_F(ImageFiles, UnsupportedAndMissingFiles_FailWithLogLine)
{
    Ptr<Image> image = filled(2, 2, Image::FORMAT_RGBA8);
    LogCapture log;
    // EXR saves and loads; an unknown extension, no extension, a missing file, an empty image and
    // a missing folder each log one error, five in all, and none changes the image.
    EXPECT_TRUE(image->save(path("hdr.exr").c_str()));
    EXPECT_TRUE(image->load(path("hdr.exr").c_str()));
    EXPECT_FALSE(image->save(path("picture.bmp2").c_str()));
    EXPECT_TRUE(log.contains("unknown image file type"));
    EXPECT_FALSE(image->save(path("noextension").c_str()));
    EXPECT_FALSE(image->load(path("missing.png").c_str()));
    EXPECT_TRUE(log.contains("can't open"));
    EXPECT_FALSE(Image::create()->save(path("empty.png").c_str()));
    EXPECT_TRUE(log.contains("the image is empty"));
    EXPECT_FALSE(image->save(path("no/folder/x.png").c_str()));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 5u);
    EXPECT_FALSE(image->isEmpty());

    writeFile(dir_.filePath("junk.png"), QByteArray("not a picture"));
    LogCapture junk;
    EXPECT_TRUE(Image::create(path("junk.png").c_str())->isEmpty());
    // An undecodable file gives an empty image, with the reader's message after the file name.
    EXPECT_TRUE(junk.contains("Image::load(): can't read \"" + path("junk.png") + "\" file: "));
}

namespace {

// An 8x4 picture whose every pixel differs, in `format`.
Ptr<Image> distinctPixels(int format)
{
    // Built in RGBA16 so channels can differ widely, then converted: red runs 1000 to 57000 across
    // x, green 500 to 45500 down y.
    Ptr<Image> image = Image::create(8, 4, Image::FORMAT_RGBA16);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image->set2D(x, y, pixel(x * 8000 + 1000, y * 15000 + 500, (x + y) * 5000, 65535 - x * 7000 - y * 300));
    }
    EXPECT_TRUE(image->convertToFormat(format));
    if (format == Image::FORMAT_R32F) {
        // R32F keeps one channel, so its 32 pixels are set to 0.001, 1.371, and so on up past 42,
        // values only a float channel keeps.
        for (int i = 0; i < 32; ++i)
            image->set2D(i % 8, i / 8, floatPixel(float(i) * 1.37f + 0.001f));
    }
    return image;
}

TEST_F(ImageFiles, Exr_RoundTripsWithinWhatEachFormatKeeps)
{
    const struct
    {
        int format;
        int loaded;
        // Tolerance 0 where values come back exact, 32 steps for 16-bit data, 1 for RGB10A2.
        int tolerance; // in stored steps after converting back
    } cases[] = {
        {Image::FORMAT_R8, Image::FORMAT_R32F, 0},      {Image::FORMAT_RGB8, Image::FORMAT_RGB16, 0},
        {Image::FORMAT_RGBA8, Image::FORMAT_RGBA16, 0}, {Image::FORMAT_R32F, Image::FORMAT_R32F, 0},
        {Image::FORMAT_RGB16, Image::FORMAT_RGB16, 32}, {Image::FORMAT_RGBA16, Image::FORMAT_RGBA16, 32},
        {Image::FORMAT_RGB10A2, Image::FORMAT_RGBA16, 1},
    };
    for (const auto &c : cases) {
        const Ptr<Image> image = distinctPixels(c.format);
        Ptr<Image> back = roundTrip(image, "frame.exr");
        ASSERT_EQ(back->getFormat(), c.loaded) << c.format;
        ASSERT_TRUE(back->convertToFormat(c.format));
        ASSERT_EQ(back->getWidth(), 8);
        // The float picture must come back bit for bit.
        if (c.format == Image::FORMAT_R32F) {
            expectSameImage(image, back);
            continue;
        }
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Image::Pixel a = image->get2D(x, y), b = back->get2D(x, y);
                EXPECT_NEAR(a.i.r, b.i.r, c.tolerance) << c.format << " " << x << "," << y;
                EXPECT_NEAR(a.i.g, b.i.g, c.tolerance) << c.format;
                EXPECT_NEAR(a.i.b, b.i.b, c.tolerance) << c.format;
                EXPECT_NEAR(a.i.a, b.i.a, c.tolerance) << c.format;
            }
        }
    }
}

TEST_F(ImageFiles, Exr_ReadsColourOfFilesWithOtherChannelsAndWithoutAlpha)
{
    // Written by the library itself: a float picture with a "Z" channel we do not use, and one
    // without; neither has alpha, and (0, 0) is the top-left pixel.
    for (bool extra : {true, false}) {
        const int width = 3, height = 2;
        std::vector<float> values[4];
        const char *names[] = {"R", "G", "B", extra ? "Z" : nullptr};
        Imf::Header header(width, height);
        Imf::FrameBuffer frame;
        for (int c = 0; c < 4 && names[c]; ++c) {
            values[c].resize(width * height);
            // Channel c of pixel i holds (i + c) / 10, and Z holds 1000: pixel (0, 0) has red 0
            // and blue 0.2; pixel (2, 1) is i = 5, with green 0.6.
            for (int i = 0; i < width * height; ++i)
                values[c][size_t(i)] = c == 3 ? 1000.0f : float(i + c) / 10.0f;
            header.channels().insert(names[c], Imf::Channel(Imf::FLOAT));
            frame.insert(names[c], Imf::Slice(Imf::FLOAT, reinterpret_cast<char *>(values[c].data()), sizeof(float),
                                              sizeof(float) * width));
        }
        {
            Imf::OutputFile file(path("scene.exr").c_str(), header);
            file.setFrameBuffer(frame);
            file.writePixels(height);
        }
        Ptr<Image> image = Image::create(path("scene.exr").c_str());
        // Float colour without alpha loads as RGB16, values scaled to 16 bits.
        ASSERT_EQ(image->getFormat(), Image::FORMAT_RGB16) << extra;
        EXPECT_EQ(image->get2D(0, 0).i.r, 0);
        EXPECT_EQ(image->get2D(0, 0).i.b, toUnorm16(0.2f));
        EXPECT_EQ(image->get2D(2, 1).i.g, toUnorm16(0.6f));
    }
}

// A TIFF that libtiff writes from `samples` (RGB, or grey when `channels` is 1).
template <typename Sample>
void writeLibtiffFile(const QString &file, int channels, uint16_t compression, bool tiled, uint16_t format,
                      const std::vector<Sample> &samples, int width, int height)
{
    // Written through libtiff itself, so the reader meets files as another program makes them;
    // samples are interleaved per pixel.
    TIFF *tiff = TIFFOpen(file.toUtf8().constData(), "w");
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(channels));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(sizeof(Sample) * 8));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, format);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, channels == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Samples in one row of the picture.
    const size_t row = size_t(width * channels);
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16u);
        for (int ty = 0; ty < height; ty += 16) {
            for (int tx = 0; tx < width; tx += 16) {
                // Each tile is a full 16 × 16 buffer; parts past the picture's right or bottom
                // edge stay zero.
                std::vector<Sample> tile(16 * 16 * size_t(channels));
                for (int y = 0; y < 16 && ty + y < height; ++y)
                    for (int x = 0; x < 16 && tx + x < width; ++x)
                        for (int c = 0; c < channels; ++c)
                            tile[(size_t(y) * 16 + size_t(x)) * size_t(channels) + size_t(c)] =
                                samples[size_t(ty + y) * row + size_t(tx + x) * size_t(channels) + size_t(c)];
                EXPECT_GE(TIFFWriteTile(tiff, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0), 0);
            }
        }
    } else {
        // Two rows a strip, so each file holds several strips.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2u);
        for (int y = 0; y < height; ++y)
            EXPECT_GE(TIFFWriteScanline(tiff, const_cast<Sample *>(samples.data() + size_t(y) * row), uint32_t(y), 0),
                      0);
    }
    TIFFClose(tiff);
}

TEST_F(ImageFiles, Tiff_ReadsCompressedTiledDeepAndFloatFilesOfOtherWriters)
{
    // 20 × 18 is no multiple of 16, so tiles hang over the edges. Each layout is written as 8-bit
    // RGB, 16-bit RGB and 32-bit float grey and must read as RGB8, RGB16 and R32F.
    const int width = 20, height = 18;
    std::vector<uint8_t> bytes(size_t(width * height * 3));
    std::vector<uint16_t> words(bytes.size());
    std::vector<float> floats(size_t(width * height));
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = uint8_t(i * 7);
        words[i] = uint16_t(i * 171);
    }
    for (size_t i = 0; i < floats.size(); ++i)
        floats[i] = float(i) * 0.25f;
    const QString file = dir_.filePath("other.tiff");
    const struct
    {
        const char *name;
        uint16_t compression;
        bool tiled;
    } layouts[] = {{"lzw", COMPRESSION_LZW, false},
                   {"deflate", COMPRESSION_ADOBE_DEFLATE, false},
                   {"tiled", COMPRESSION_NONE, true},
                   {"tiled lzw", COMPRESSION_LZW, true}};
    for (const auto &layout : layouts) {
        writeLibtiffFile(file, 3, layout.compression, layout.tiled, SAMPLEFORMAT_UINT, bytes, width, height);
        Ptr<Image> eight = Image::create(path("other.tiff").c_str());
        ASSERT_EQ(eight->getFormat(), Image::FORMAT_RGB8) << layout.name;
        EXPECT_EQ(bytesOf(eight), std::vector<unsigned char>(bytes.begin(), bytes.end())) << layout.name;

        writeLibtiffFile(file, 3, layout.compression, layout.tiled, SAMPLEFORMAT_UINT, words, width, height);
        Ptr<Image> deep = Image::create(path("other.tiff").c_str());
        ASSERT_EQ(deep->getFormat(), Image::FORMAT_RGB16) << layout.name;
        // Pixel (19, 17) is the last, whose blue is the last word.
        EXPECT_EQ(deep->get2D(19, 17).i.b, int(words.back())) << layout.name;

        writeLibtiffFile(file, 1, layout.compression, layout.tiled, SAMPLEFORMAT_IEEEFP, floats, width, height);
        Ptr<Image> grey = Image::create(path("other.tiff").c_str());
        ASSERT_EQ(grey->getFormat(), Image::FORMAT_R32F) << layout.name;
        // Pixel (3, 2) of a 20-wide grey picture is sample 2 × 20 + 3 = 43.
        EXPECT_EQ(grey->get2D(3, 2).f.r, floats[2 * width + 3]) << layout.name;
    }
}

TEST_F(ImageFiles, HostileExrTiffAndDdsFiles_AreRefusedWithoutGiantAllocations)
{
    const Ptr<Image> image = distinctPixels(Image::FORMAT_RGBA8);
    for (const char *name : {"cut.exr", "cut.tiff", "cut.dds"}) {
        ASSERT_TRUE(image->save(path(name).c_str()));
        const QByteArray whole = readFile(dir_.filePath(name));
        // Every cut through the headers and the first pixels.
        for (int length = 0; length < std::min(whole.size() - 1, 420); ++length) {
            // Every length from 0 to 419 bytes, or to one short of the file if it is smaller; each
            // cut must be refused.
            writeFile(dir_.filePath(name), whole.left(length));
            LogCapture log;
            EXPECT_FALSE(Image::create()->load(path(name).c_str())) << name << " cut at " << length;
            EXPECT_TRUE(log.contains("can't read \"" + path(name) + "\" file: ")) << name << " cut at " << length;
        }
    }

    ASSERT_TRUE(image->save(path("good.dds").c_str()));
    const QByteArray dds = readFile(dir_.filePath("good.dds"));
    const auto patched = [&dds](int offset, uint32_t value) {
        QByteArray bytes = dds;
        std::memcpy(bytes.data() + offset, &value, sizeof(value));
        return bytes;
    };
    // 30000 rows or columns claimed for the data of a small picture; the 0xffffffff height exceeds
    // the size limit.
    expectRefused("tall.dds", patched(12, 30000), "truncated pixels");
    expectRefused("wide.dds", patched(16, 30000), "truncated pixels");
    expectRefused("endless.dds", patched(12, 0xffffffffu), "refused size");

    // An EXR whose data window claims 100000 x 100000 pixels.
    ASSERT_TRUE(image->save(path("wide.exr").c_str()));
    QByteArray exr = readFile(dir_.filePath("wide.exr"));
    // The data window attribute is its name and type, each ending in a zero byte (17 bytes), then
    // a 4-byte size, then four 32-bit values xMin, yMin, xMax, yMax; setting corners 2 and 3 to
    // 99999 claims 100000 × 100000.
    const int window = exr.indexOf(QByteArray("dataWindow\0box2i\0", 17));
    ASSERT_GT(window, 0);
    for (int corner : {2, 3}) {
        const int32_t far = 99999;
        std::memcpy(exr.data() + window + 17 + 4 + 4 * corner, &far, sizeof(far));
    }
    expectRefused("wide.exr", exr, "exceeds the maximum width");
    // Found by fuzzing: an attribute claiming a gigabyte, and a channel list whose size field
    // disagrees with its records, so the library's reading of the next attribute goes astray.
    expectRefused("attribute.exr", readFile(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/images/huge_attribute.exr")),
                  "truncated or broken header");
    expectRefused("channels.exr",
                  readFile(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/images/desynced_channel_list.exr")),
                  "attribute of type \"chlist\" does not match its size");
    QByteArray multi_part = exr;
    // Byte 5 is the second byte of the version field after the 4-byte magic; its 0x10 bit is a
    // flag the reader refuses to go on with.
    multi_part[5] = char(multi_part[5] | 0x10);
    expectRefused("parts.exr", multi_part, "multi-part and deep files are not read");
    // Found by fuzzing: a small picture in tiles that claim gigabytes each.
    expectRefused("tile.tif", readFile(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/images/giant_tile.tif")),
                  "tiles larger than the picture");
    // Found by fuzzing: 5 x 6144 pixels of 40961 samples each, in an unknown compression.
    expectRefused("samples.tif", readFile(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/images/many_samples.tif")),
                  "bytes can't hold 1258321920 bytes of pixels");

    // A TIFF of 100000 x 100000 whose one strip holds a single row.
    TIFF *tiff = TIFFOpen(path("huge.tiff").c_str(), "w");
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 100000u);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 100000u);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 100000u);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    std::vector<uint8_t> row(100000);
    // Only row 0 is written although the one strip claims 100000 rows; the load must refuse by
    // size.
    TIFFWriteScanline(tiff, row.data(), 0, 0);
    TIFFClose(tiff);
    LogCapture log;
    EXPECT_FALSE(Image::create()->load(path("huge.tiff").c_str()));
    EXPECT_TRUE(log.contains("refused size 100000x100000"));
}

struct HeapUse
{
    // Largest single request, in bytes.
    size_t largest_allocation = 0;
    // Only where the address sanitizer's hooks count it (heldHeapIsCounted).
    int64_t most_held = 0;
};

#ifdef KORVANE_ADDRESS_SANITIZER
constexpr bool heldHeapIsCounted = true;
#else
constexpr bool heldHeapIsCounted = false;
#endif

void startRecordingAllocations()
{
#ifdef KORVANE_ADDRESS_SANITIZER
    // The static installs the hooks only on the first call; later calls reuse its result.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(recordHookedAllocation, recordHookedFree);
    EXPECT_NE(installed, 0);
#endif
    // Counters start from zero, so held bytes count from the start of this recording.
    largestAllocation = 0;
    heldBytes = 0;
    mostHeldBytes = 0;
    recordingAllocations = true;
}

// Calls `load` and returns the heap it used.
template <typename Load>
HeapUse heapUseOf(Load load)
{
    // The counters are global, so measurements can't nest or overlap.
    startRecordingAllocations();
    load();
    recordingAllocations = false;
    return {largestAllocation, mostHeldBytes};
}

// Calls `load` and returns the largest single allocation it made.
template <typename Load>
size_t largestAllocationOf(Load load)
{
    return heapUseOf(load).largest_allocation;
}

// Loads `file`, which must be refused with a log line naming it and `reason`; returns the
// largest single allocation made meanwhile.
size_t largestAllocationRefusing(const std::string &file, const char *reason)
{
    LogCapture log;
    // The log is checked only after the measured load returns.
    const size_t largest = largestAllocationOf([&file] { EXPECT_FALSE(Image::create()->load(file.c_str())) << file; });
    EXPECT_TRUE(log.contains("can't read \"" + file + "\" file: ")) << file;
    const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
    // The first error is printed when the reason is missing, to show what was logged instead.
    EXPECT_TRUE(log.contains(reason)) << reason << " is not in: " << (errors.empty() ? "" : errors.front());
    return largest;
}

// A TIFF being written of 16384 x 16384 deflated RGBA16 (2 GiB) pixels, its strips or tiles
// still to be set.
TIFF *openHugeDeflatedTiff(const std::string &file)
{
    // 16384 × 16384 pixels × 4 samples × 2 bytes = 2 GiB declared, the fourth sample marked as
    // unassociated alpha.
    TIFF *tiff = TIFFOpen(file.c_str(), "w");
    if (!tiff)
        return nullptr;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 16384u);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 16384u);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), std::vector<uint16_t>{EXTRASAMPLE_UNASSALPHA}.data());
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    return tiff;
}

TEST_F(ImageFiles, BrokenCompressedFile_CostsAboutWhatItHolds)
{
    // 16384 x 16384 RGBA16 (2 GiB), deflated, of which only five rows of noise (640 KiB) are
    // stored: enough bytes for the packing allowance, so the picture used to be allocated whole
    // before its sixth row failed.
    const int side = 16384;
    TIFF *tiff = openHugeDeflatedTiff(path("broken.tif"));
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1u);
    std::mt19937 random(7);
    std::vector<uint16_t> row(size_t(side) * 4);
    // Five rows × 16384 × 4 × 2 bytes = 640 KiB of random samples, which deflate can't shrink.
    for (uint32_t y = 0; y < 5; ++y) {
        std::generate(row.begin(), row.end(), [&random] { return uint16_t(random()); });
        ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
    }
    TIFFClose(tiff);

    // 64 MiB lies far below the 2 GiB the header claims and well above what five rows need.
    EXPECT_LT(largestAllocationRefusing(path("broken.tif"), "truncated strip"), size_t(64) << 20)
        << "the file holds 640 KiB";
}

QByteArray noise(int size, unsigned seed = 7)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random());
    return bytes;
}

TEST_F(ImageFiles, TallTiledTiff_RowsGrowOnlyAsTilesDecode)
{
    // 16384 x 16384 RGBA16 (2 GiB) in deflated tiles of noise, with just enough bytes for the
    // packing allowance. The rows of a whole row of tiles used to be made before its first tile
    // decoded, and only one tile was held against the band limit: a row of tiles as tall as the
    // picture cost the whole picture.
    const struct
    {
        uint32_t tile_height;
        int tile_bytes;
        const char *reason;
    } cases[] = {
        {16384, 520, "more than the 268435456 allowed"}, // a row of 16 x 16384 tiles: the picture
        {1024, 33, "truncated tile"},                      // rows of 16 x 1024 tiles: 128 MiB each
    };
    for (const auto &c : cases) {
        TIFF *tiff = openHugeDeflatedTiff(path("tall.tif"));
        ASSERT_TRUE(tiff);
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
        // 16-pixel-wide tiles make 1024 across; 16384-tall tiles form one row of tiles as big as
        // the picture, 1024-tall ones 16 rows of 1024 × 16 × 1024 × 8 bytes = 128 MiB each.
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, c.tile_height);
        QByteArray tile = noise(c.tile_bytes);
        // The same noise goes into every tile as already-compressed data, bypassing libtiff's
        // encoder.
        for (uint32_t i = 0; i < TIFFNumberOfTiles(tiff); ++i)
            ASSERT_EQ(TIFFWriteRawTile(tiff, i, tile.data(), tile.size()), tile.size());
        TIFFClose(tiff);
        EXPECT_LT(largestAllocationRefusing(path("tall.tif"), c.reason), size_t(64) << 20) << c.tile_height;
    }
}

// A JPEG that Qt's writer makes of `picture`.
QByteArray qtJpeg(const QImage &picture, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    QImageWriter writer(&buffer, "jpeg");
    // Progressive scans when asked, otherwise baseline.
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture));
    return bytes;
}

JpegEncoding coded(bool arithmetic, bool progressive = false, unsigned restart_rows = 0)
{
    // Arithmetic or Huffman coding, progressive or not, and restart markers every `restart_rows`
    // rows (0 for none), for libjpegFile.
    JpegEncoding encoding;
    encoding.arithmetic = arithmetic;
    encoding.progressive = progressive;
    encoding.restart_rows = restart_rows;
    return encoding;
}

JpegEncoding scripted(std::vector<jpeg_scan_info> script, bool arithmetic = false)
{
    // A hand-written scan script, in Huffman or arithmetic coding.
    JpegEncoding encoding;
    encoding.arithmetic = arithmetic;
    encoding.script = std::move(script);
    return encoding;
}

// A progressive script for three components whose every scan walks over all blocks of its
// components: the DC values from bit `dc_bits` down, then each component's coefficients together
// from bit 10 down, one bit a scan: `dc_bits` + 12 walks over every block.
std::vector<jpeg_scan_info> walkingScript(int dc_bits)
{
    // Each entry is libjpeg's jpeg_scan_info: component count, component indices, first and last
    // coefficient (Ss, Se) and previous and current bit position (Ah, Al). With dc_bits 4 the
    // script has 1 + 4 DC scans and 3 × 11 AC scans, 38 in all.
    std::vector<jpeg_scan_info> script = {{3, {0, 1, 2}, 0, 0, 0, dc_bits}};
    for (int bit = dc_bits - 1; bit >= 0; --bit)
        script.push_back({3, {0, 1, 2}, 0, 0, bit + 1, bit});
    for (int component = 0; component < 3; ++component) {
        script.push_back({1, {component}, 1, 63, 0, 10});
        for (int bit = 9; bit >= 0; --bit)
            script.push_back({1, {component}, 1, 63, bit + 1, bit});
    }
    return script;
}

TEST_F(ImageFiles, Jpg_ReadsThePixelsOfQtsReader)
{
    // 37 x 23 (partial blocks at the edges) of gradients and grain.
    const int width = 37, height = 23;
    QImage colour(width, height, QImage::Format_RGB888);
    std::vector<unsigned char> rgb, cmyk, letterboxed;
    std::mt19937 random(5);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Grain of up to 39 steps keeps blocks from being flat.
            const int grain = int(random() % 40);
            const unsigned char r = uchar(x * 6 + grain), g = uchar(y * 10 + grain), b = uchar(200 - x * 3 - grain);
            colour.setPixel(x, y, qRgb(r, g, b));
            rgb.insert(rgb.end(), {r, g, b});
            // CMYK samples are the inverted colour, with K taken from the grain.
            cmyk.insert(cmyk.end(), {uchar(255 - r), uchar(255 - g), uchar(255 - b), uchar(128 + grain)});
            // Only the top 8 rows carry values; the rest is 0, flat.
            letterboxed.push_back(y < 8 ? g : 0);
        }
    }
    const QByteArray baseline = qtJpeg(colour);
    const QByteArray progressive = qtJpeg(colour, true);
    // The last two bytes of a JPEG are its end marker, put back after junk spliced in before it.
    const QByteArray end = baseline.right(2);
    ASSERT_EQ(end, QByteArray("\xff\xd9", 2));
    // More than the decoder reads ahead into its bit buffer.
    const QByteArray junk = "bytes written after the picture by some tool";
    // The deepest script of optimising encoders: the DC values refined, luminance from bit 3 and
    // colour from bit 2 in two bands each, refined bit by bit.
    const std::vector<jpeg_scan_info> optimised = {
        {3, {0, 1, 2}, 0, 0, 0, 1}, {1, {0}, 1, 8, 0, 3},  {1, {0}, 9, 63, 0, 3}, {1, {0}, 1, 63, 3, 2},
        {1, {1}, 1, 8, 0, 2},       {1, {1}, 9, 63, 0, 2}, {1, {2}, 1, 8, 0, 2},  {1, {2}, 9, 63, 0, 2},
        {1, {0}, 1, 63, 2, 1},      {1, {1}, 1, 63, 2, 1}, {1, {2}, 1, 63, 2, 1}, {3, {0, 1, 2}, 0, 0, 1, 0},
        {1, {0}, 1, 63, 1, 0},      {1, {1}, 1, 63, 1, 0}, {1, {2}, 1, 63, 1, 0}};
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"baseline", baseline},
        {"grey", qtJpeg(colour.convertToFormat(QImage::Format_Grayscale8))},
        {"progressive", progressive},
        {"grey progressive", qtJpeg(colour.convertToFormat(QImage::Format_Grayscale8), true)},
        {"progressive as optimisers write it", libjpegFile(width, height, 3, JCS_RGB, rgb, scripted(optimised))},
        {"progressive, 16 walks over every block",
         libjpegFile(width, height, 3, JCS_RGB, rgb, scripted(walkingScript(4)))},
        {"subsampled, with restart markers", libjpegFile(width, height, 3, JCS_RGB, rgb, coded(false, false, 1))},
        {"CMYK", libjpegFile(width, height, 4, JCS_CMYK, cmyk)},
        {"CMYK progressive", libjpegFile(width, height, 4, JCS_CMYK, cmyk, coded(false, true))},
        {"arithmetic", libjpegFile(width, height, 3, JCS_RGB, rgb, coded(true))},
        {"arithmetic, with restart markers", libjpegFile(width, height, 3, JCS_RGB, rgb, coded(true, false, 1))},
        {"arithmetic progressive", libjpegFile(width, height, 3, JCS_RGB, rgb, coded(true, true))},
        {"arithmetic, 16 walks over every block",
         libjpegFile(width, height, 3, JCS_RGB, rgb, scripted(walkingScript(4), true))},
        // Its flat rows take no byte: their data ends before the last row.
        {"arithmetic, letterboxed", libjpegFile(width, height, 1, JCS_GRAYSCALE, letterboxed, coded(true))},
        {"without its end marker", baseline.chopped(2)},
        {"with bytes before its end marker", baseline.chopped(2) + junk + end},
        {"progressive, with bytes before its end marker", progressive.chopped(2) + junk + end},
    };
    // Every case is 37 × 23.
    for (const auto &c : cases)
        expectQtsPixels(c.name, c.bytes, QSize(width, height));
}

// A 2048 x 2048 grey picture of one value, progressive, in 694 scans: its DC values, then each
// AC coefficient on its own from bit 10 down, one bit a scan. Each scan takes a few dozen bytes
// and walks over all 65,536 blocks.
QByteArray manyScansJpeg()
{
    // One DC scan, then for each of the 63 AC coefficients a first scan at bit 10 and 10
    // refinements: 1 + 63 × 11 = 694. 2048 / 8 = 256 blocks a side gives 65536 blocks.
    std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 0}};
    for (int coefficient = 1; coefficient < 64; ++coefficient) {
        script.push_back({1, {0}, coefficient, coefficient, 0, 10});
        for (int bit = 9; bit >= 0; --bit)
            script.push_back({1, {0}, coefficient, coefficient, bit + 1, bit});
    }
    EXPECT_EQ(script.size(), 694u);
    return libjpegFile(2048, 2048, 1, JCS_GRAYSCALE, std::vector<unsigned char>(2048 * 2048, 128), scripted(script));
}

TEST_F(ImageFiles, HostileJpegs_AreRefusedBeforeThePictureGrows)
{
    // The library fills whatever it can't decode, to the bottom of the size the frame claims:
    // a Huffman-coded noise file of 257 KiB claiming 16384 x 16384 (within the packing allowance)
    // used to become a picture of 1 GiB, filled in for seconds.
    const QImage small(16, 16, QImage::Format_RGB888);
    QImage grain(64, 64, QImage::Format_Grayscale8);
    const QByteArray grain_bytes = noise(64 * 64);
    for (int y = 0; y < 64; ++y)
        std::memcpy(grain.scanLine(y), grain_bytes.constData() + y * 64, 64);
    // A real picture of noise, so cutting it in half ends the file in the middle of its scan data.
    const QByteArray photo = qtJpeg(grain);
    const QByteArray noise_scans = noise(257 * 1024);
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"noise.jpg", jpegWithScan(qtJpeg(small), 16384, noise_scans), "Corrupt JPEG data"},
        {"cut.jpg", photo.left(photo.size() / 2), "Corrupt JPEG data: premature end of data segment"},
        {"progressive.jpg", jpegWithScan(qtJpeg(small, true), 16384, noise_scans),
         "progressive or multi-scan JPEG of 6291456 blocks in 263"},
        {"progressive_noise.jpg", jpegWithScan(qtJpeg(small, true), 2048, noise(64 * 1024)), "Corrupt JPEG data"},
        {"scans.jpg", manyScansJpeg(), "17 scans walk over more than 16 times its 65536 blocks"},
    };
    for (const auto &c : cases) {
        writeFile(dir_.filePath(c.name), c.bytes);
        // 64 MiB bounds every refusal, far below the gigabyte or more the headers claim.
        EXPECT_LT(largestAllocationRefusing(path(c.name), c.reason), size_t(64) << 20) << c.name;
    }

    // One walk over the blocks more than allowed: refused at the scan that takes it, in either
    // coding (arithmetic-coded files are written in the same scripts).
    const int width = 37, height = 23;
    const std::vector<unsigned char> flat(width * height * 3, 60);
    // walkingScript(5) adds one DC refinement to the 16 walks of walkingScript(4), making 17; both
    // codings must be refused with the same reason.
    for (const bool arithmetic : {false, true}) {
        writeFile(dir_.filePath("walks.jpg"),
                  libjpegFile(width, height, 3, JCS_RGB, flat, scripted(walkingScript(5), arithmetic)));
        // Only the refusal and its reason are checked here, not the allocation bound.
        largestAllocationRefusing(path("walks.jpg"), "35 scans walk over more than 16 times its 27 blocks");
    }

    // What is measured: the picture of a file read whole is seen.
    writeFile(dir_.filePath("read.jpg"), qtJpeg(QImage(2048, 2048, QImage::Format_Grayscale8)));
    // The recording must see the 2048 × 2048 grey picture of a normal read, 4 MiB, or the bounds
    // above would prove nothing.
    EXPECT_GE(largestAllocationOf([this] { EXPECT_FALSE(Image::create(path("read.jpg").c_str())->isEmpty()); }),
              size_t(2048 * 2048));
}

// `pixel` over the rectangle of `samples` from (`left`, `top`) to before (`right`, `bottom`).
void addBar(std::vector<unsigned char> &samples, int width, int left, int top, int right, int bottom,
            const std::vector<unsigned char> &pixel)
{
    // Rows top to bottom − 1 and columns left to right − 1 get `pixel`, whose size gives the bytes
    // per pixel.
    for (int y = top; y < bottom; ++y) {
        unsigned char *row = samples.data() + size_t(y) * size_t(width) * pixel.size();
        for (int x = left; x < right; ++x)
            std::copy(pixel.begin(), pixel.end(), row + size_t(x) * pixel.size());
    }
}

TEST_F(ImageFiles, ArithmeticJpegs_FlatAndNearFlat_ReadWithQtsPixels)
{
    // Arithmetic coding packs these far beyond what Huffman coding can (a flat picture of any
    // size takes a hundred bytes or so), and the encoder drops each scan's trailing zero bytes, so
    // the data of their flat last rows ends before the last row. They were refused for it.
    const std::vector<unsigned char> grey = {200}, colour = {30, 120, 210}, white = {255, 255, 255};
    std::vector<unsigned char> detailed = flatSamples(3000, 2000, colour);
    addDetail(detailed, 3000, 300, 64);
    std::vector<unsigned char> page = flatSamples(2480, 3508, white);
    addBar(page, 2480, 150, 150, 2330, 400, {0, 0, 0});
    addBar(page, 2480, 150, 1200, 1100, 1260, {200, 30, 40});
    addBar(page, 2480, 150, 2000, 2330, 2016, {90, 90, 90});
    addBar(page, 2480, 2200, 500, 2260, 3300, {20, 60, 160});
    // The grey page takes the green channel of the colour page.
    std::vector<unsigned char> grey_page(page.size() / 3);
    for (size_t i = 0; i < grey_page.size(); ++i)
        grey_page[i] = page[3 * i + 1];
    struct Case
    {
        std::string name;
        QByteArray bytes;
        int width, height;
    };
    std::vector<Case> cases = {
        {"3000 x 2000 progressive, 64 rows of detail over a flat rest",
         libjpegFile(3000, 2000, 3, JCS_RGB, detailed, coded(true, true)), 3000, 2000},
        {"3000 x 2000, 64 rows of detail over a flat rest", libjpegFile(3000, 2000, 3, JCS_RGB, detailed, coded(true)),
         3000, 2000},
        {"white 2480 x 3508 page with a few solid bars", libjpegFile(2480, 3508, 3, JCS_RGB, page, coded(true)), 2480,
         3508},
        {"white 2480 x 3508 grey page with a few solid bars, progressive",
         libjpegFile(2480, 3508, 1, JCS_GRAYSCALE, grey_page, coded(true, true)), 2480, 3508},
        {"flat 2048 x 2048 colour, restart markers every row of blocks",
         libjpegFile(2048, 2048, 3, JCS_RGB, flatSamples(2048, 2048, colour), coded(true, false, 1)), 2048, 2048},
    };
    // Flat grey of every size in both codings; flat colour, which takes longer to decode, of the
    // smallest in both and of the largest in one scan.
    const struct
    {
        int side;
        const std::vector<unsigned char> &pixel;
        std::vector<bool> progressive;
    } flats[] = {{1024, grey, {false, true}},   {2048, grey, {false, true}}, {4096, grey, {false, true}},
                 {1024, colour, {false, true}}, {4096, colour, {false}}};
    // One case per size and coding listed for each flat entry.
    for (const auto &flat : flats) {
        const std::vector<unsigned char> samples = flatSamples(flat.side, flat.side, flat.pixel);
        const bool is_grey = flat.pixel.size() == 1;
        const J_COLOR_SPACE space = is_grey ? JCS_GRAYSCALE : JCS_RGB;
        for (const bool progressive : flat.progressive) {
            cases.push_back({"flat " + std::to_string(flat.side) + (is_grey ? " grey" : " colour") +
                                 (progressive ? " progressive" : ""),
                             libjpegFile(flat.side, flat.side, int(flat.pixel.size()), space, samples,
                                         coded(true, progressive)),
                             flat.side, flat.side});
        }
    }
    for (const Case &c : cases)
        expectQtsPixels(c.name.c_str(), c.bytes, QSize(c.width, c.height));
}

TEST_F(ImageFiles, ArithmeticJpegs_ClaimingMoreThanTheyHold_ReadAsQtReadsThemAtTheirPicturesCost)
{
    // Small arithmetic-coded files made to claim 2048 x 2048 RGB, their scans replaced. They
    // can't be told from valid flat pictures: read whole, as Qt reads them, or refused where Qt
    // refuses them. What they cost is their picture (12 MiB), taken once: a picture grown as
    // its rows decode would be copied on the way. A progressive one also keeps the coefficients
    // of its 98,304 blocks (full-resolution brightness, half-resolution colour), 128 bytes each.
    // Beyond that, the file's bytes and the library's buffers take less than 1 MiB.
    const int side = 2048;
    // 2048 × 2048 × 3 = 12582912 bytes, 12 MiB.
    const int64_t picture = int64_t(side) * side * 3;
    // 256 × 256 brightness blocks plus two colour channels of 128 × 128 make 98304 blocks; 128
    // bytes is 64 coefficients of 2 bytes.
    const int64_t coefficients = int64_t(98304) * 128;
    const std::vector<unsigned char> small = flatSamples(16, 16, {90, 90, 90});
    const QByteArray sequential = libjpegFile(16, 16, 3, JCS_RGB, small, coded(true));
    const QByteArray progressive = libjpegFile(16, 16, 3, JCS_RGB, small, coded(true, true));
    const QByteArray noise_scans = noise(257 * 1024);
    // Noise without a byte that could begin a marker: all of it is data.
    QByteArray markerless = noise(64 * 1024);
    // 0xff begins every JPEG marker, so replacing it leaves only data.
    markerless.replace('\xff', '\xfe');
    const struct
    {
        const char *name;
        QByteArray bytes;
        int64_t coefficients;
        const char *refused; // the reason, where Qt's reader refuses the file too
    } cases[] = {
        // Its data ends at the first marker-like bytes, which the marker reader refuses after the
        // last row.
        {"noise.jpg", jpegWithScan(sequential, side, noise_scans), 0, "Unsupported marker type 0x52"},
        {"markerless_noise.jpg", jpegWithScan(sequential, side, markerless), 0, nullptr},
        // The file's size made up by comments before the scan, or by bytes after its end.
        {"empty_scan.jpg", jpegWithScan(sequential, side, QByteArray(), noise_scans), 0, nullptr},
        {"trailing.jpg", jpegWithScan(sequential, side, QByteArray()) + noise_scans, 0, nullptr},
        {"progressive_noise.jpg", jpegWithScan(progressive, side, noise(64 * 1024)), coefficients,
         "Unsupported marker type 0x52"},
        {"progressive_markerless_noise.jpg", jpegWithScan(progressive, side, markerless), coefficients, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir_.filePath(c.name), c.bytes);
        const QImage expected = qtReaderPicture(c.bytes);
        // A case is refused exactly where Qt's reader also gives nothing.
        ASSERT_EQ(expected.isNull(), c.refused != nullptr) << "what Qt's reader makes of it";
        LogCapture log;
        const Ptr<Image> image = Image::create();
        bool read = false;
        const HeapUse heap = heapUseOf([&] { read = image->load(path(c.name).c_str()); });
        // Only the sanitizer's hooks count frees, so the held bound is checked only there.
        if (heldHeapIsCounted) {
            // The picture, the coefficients where progressive, and 1 MiB for everything else.
            EXPECT_LE(heap.most_held, picture + c.coefficients + (1 << 20));
        }
        if (c.refused) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(log.contains("can't read \"" + path(c.name) + "\" file: " + c.refused));
            continue;
        }
        EXPECT_TRUE(read);
        EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
        expectPixelsOf(expected, image);
    }

    // Data the decoder finds corrupt (a magnitude beyond any coefficient) is refused at that
    // point, as Huffman-coded data is; Qt's reader fills the rest of the picture with grey.
    const QByteArray corrupt = jpegWithScan(sequential, 256, QByteArray(256, '\x80'));
    // Qt still makes a picture of the corrupt file, which the engine refuses.
    ASSERT_FALSE(qtReaderPicture(corrupt).isNull());
    expectRefused("corrupt.jpg", corrupt, "Corrupt JPEG data: bad arithmetic code");
}

TEST_F(ImageFiles, FileImagePixels_LoweredForAScope_RefuseLargerPicturesInItAlone)
{
    const QByteArray flat = libjpegFile(64, 64, 1, JCS_GRAYSCALE, flatSamples(64, 64, {90}), coded(true));
    {
        // 64 × 63 = 4032 pixels allowed, so 64 × 64 = 4096 is refused while the limit lives.
        const Korvane::testing::ScopedFileImagePixels limit(64 * 63);
        expectRefused("flat.jpg", flat, "refused size 64x64 (at most 16384 a side and 4032 pixels)");
    }
    // The file written above reads again once the limit's scope has ended.
    EXPECT_FALSE(Image::create(path("flat.jpg").c_str())->isEmpty());
}

QByteArray bigEndian32(uint32_t value)
{
    // Most significant byte first, as PNG and icns lengths are stored.
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray littleEndian32(uint32_t value)
{
    // Least significant byte first, as ICO fields are stored.
    const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return QByteArray(bytes, 4);
}

// A PNG chunk with its checksum (CRC-32 of its type and data).
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // CRC-32 bit by bit: 0xedb88320 is the reversed polynomial, and 0u − (crc & 1u) is all ones
    // when the low bit is set, so the polynomial is xored in only then; the result is
    // complemented.
    const QByteArray body = type + data;
    uint32_t crc = 0xffffffffu;
    for (const char c : body) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return bigEndian32(uint32_t(data.size())) + body + bigEndian32(~crc);
}

// A PNG whose well-formed header claims `side` x `side` RGBA pixels, and whose data is one byte.
QByteArray pngClaiming(uint32_t side)
{
    // IHDR holds width, height, bit depth 8, colour type 6, then compression, filter and interlace
    // 0; the IDAT holds just "x", no zlib stream.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian32(side) + bigEndian32(side) + QByteArray("\x08\x06\x00\x00\x00", 5)) +
           pngChunk("IDAT", "x") + pngChunk("IEND", QByteArray());
}

TEST_F(ImageFiles, HostilePictures_OnlyPngAndJpegContentIsRead)
{
    // Containers report their own size (256 or 1024), not their picture's: Qt then allocated the
    // 3.6 GB the embedded PNG claims. An XBM is read whole to tell its size.
    const QByteArray claim = pngClaiming(30000);
    // A 6-byte ICO directory and one 16-byte entry whose zero width and height bytes stand for
    // 256; the entry gives the PNG's length and its offset 22 = 6 + 16.
    const QByteArray ico = QByteArray("\0\0\1\0\1\0" "\0\0\0\0\1\0\x20\0", 14) + littleEndian32(uint32_t(claim.size())) +
                           littleEndian32(22) + claim;
    // An 8-byte icns header and one 8-byte ic10 entry header before the PNG, each length counting
    // its own header.
    const QByteArray icns = "icns" + bigEndian32(uint32_t(16 + claim.size())) + "ic10" +
                            bigEndian32(uint32_t(8 + claim.size())) + claim;
    const QByteArray xbm("#define a_width 8000\n#define a_height 8000\nstatic char a_bits[] = {\n0x00 };\n");
    ASSERT_LT(ico.size(), 120);
    // Extensions don't matter: each file is refused by what it holds.
    for (const auto &[name, bytes] : {std::pair("ico.png", ico), {"icns.png", icns}, {"xbm.png", xbm},
                                      {"ico.jpg", ico}, {"icns.jpeg", icns}})
        expectRefused(name, bytes, "not a PNG or JPEG picture");
    // The PNG's own header is believed only as far as the file's bytes go.
    expectRefused("claim.png", claim, "refused size 30000x30000");
    // 16000 rows, each of a filter byte and 16000 pixels of four bytes.
    expectRefused("wide.png", pngClaiming(16000), "bytes can't hold 1024016000 bytes of pixels");

    // A picture under the other one's name is still read.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // A JPEG under a .png name, written by Qt.
    ASSERT_TRUE(QImage(5, 3, QImage::Format_RGB888).save(&buffer, "JPG"));
    writeFile(dir_.filePath("photo.png"), jpeg);
    EXPECT_EQ(Image::create(path("photo.png").c_str())->getWidth(), 5);
}

// The picture of Qt's PNG reader.
QImage qtPngPicture(const QByteArray &png)
{
    QBuffer buffer;
    // setData before open, so the reader sees all of `png`.
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

// A PNG of `side` x `side` pixels of `depth` bits a sample and PNG colour type `colour` (0 grey,
// 2 colour, 3 palette, 4 grey and alpha, 6 colour and alpha), interlaced or not, whose rows are
// all zero bytes, filter bytes too: of one colour (its palette's first), packed as well as
// deflate packs.
QByteArray flatPng(uint32_t side, int depth, int colour, bool interlaced)
{
    // Samples a pixel per PNG colour type, indexed by type: 1 grey, 3 colour, 1 palette index, 2
    // grey and alpha, 4 colour and alpha; types 1 and 5 don't exist and get 0.
    const int samples[] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t bits = uint64_t(samples[colour]) * uint64_t(depth);
    struct Pass
    {
        uint32_t x, y, dx, dy;
    };
    // Adam7's seven passes, each a start column and row and steps; without interlacing one pass
    // covers every pixel.
    const std::vector<Pass> passes = interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                                : std::vector<Pass>{{0, 0, 1, 1}};
    QByteArray rows;
    for (const Pass &pass : passes) {
        // A pass starting beyond a small picture has no rows and contributes no bytes.
        if (side <= pass.x || side <= pass.y)
            continue;
        // Columns the pass covers, rounded up: side 384 in pass 2 (start 4, step 8) gives 48.
        const uint64_t columns = (side - pass.x + pass.dx - 1) / pass.dx;
        // A filter byte plus the pass row's bits rounded up to bytes: 384 pixels of 1 bit give 1 +
        // 48 = 49.
        const QByteArray row(int(1 + (columns * bits + 7) / 8), '\0');
        rows += row.repeated(int((side - pass.y + pass.dy - 1) / pass.dy));
    }
    // zlibSize gives room for the worst case; the buffer is trimmed to the packed size after.
    size_t packed_size = Korvane::Compress::zlibSize(size_t(rows.size()));
    QByteArray packed(int(packed_size), '\0');
    EXPECT_TRUE(Korvane::Compress::zlibCompress(packed.data(), packed_size, rows.constData(), size_t(rows.size())));
    packed.resize(int(packed_size));
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) +
                     pngChunk("IHDR", bigEndian32(side) + bigEndian32(side) + char(depth) + char(colour) + char(0) +
                                          char(0) + char(interlaced ? 1 : 0));
    // 2^depth palette entries; the all-zero rows use entry 0, colour (200, 0, 50).
    if (colour == 3) {
        QByteArray palette;
        for (int i = 0; i < 1 << depth; ++i)
            palette.append(char(200 - i)).append(char(i * 151)).append(char(50 + i));
        png += pngChunk("PLTE", palette);
    }
    return png + pngChunk("IDAT", packed) + pngChunk("IEND", QByteArray());
}

// The engine's picture holds the size and, where looked at, the colours of Qt's.
void expectQtsColours(const QImage &expected, const Ptr<Image> &image)
{
    ASSERT_EQ(image->getWidth(), expected.width());
    ASSERT_EQ(image->getHeight(), expected.height());
    // Grey formats carry one channel, so only red and alpha are compared there.
    const bool grey = image->getFormat() == Image::FORMAT_R8 || image->getFormat() == Image::FORMAT_R32F;
    const int w = expected.width(), h = expected.height();
    for (const QPoint &at : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 1), QPoint(w / 2, h / 3), QPoint(w - 1, h - 1)}) {
        const QColor colour = expected.pixelColor(at);
        const Image::Pixel pixel = image->get2D(at.x(), at.y());
        // 1e-5 allows only float rounding between the two scalings.
        const float tolerance = 1e-5f;
        EXPECT_NEAR(pixel.f.r, colour.redF(), tolerance) << at.x() << "," << at.y();
        if (!grey) {
            EXPECT_NEAR(pixel.f.g, colour.greenF(), tolerance) << at.x() << "," << at.y();
            EXPECT_NEAR(pixel.f.b, colour.blueF(), tolerance) << at.x() << "," << at.y();
        }
        EXPECT_NEAR(pixel.f.a, colour.alphaF(), tolerance) << at.x() << "," << at.y();
    }
}

TEST_F(ImageFiles, Png_FlatPicturesOfEveryDepthAndColourType_ReadAsQtReadsThem)
{
    // Packed as well as deflate packs, a picture of fewer bits a pixel holds far fewer bytes than
    // four a pixel: a two-colour mask of 384 x 384 pixels takes about a hundred bytes.
    struct Case
    {
        uint32_t side;
        int depth;
        int colour;
    };
    const Case cases[] = {
        {384, 1, 0},  {384, 2, 0}, {512, 4, 0}, {4096, 8, 0}, {512, 16, 0}, {384, 1, 3},
        {384, 2, 3},  {512, 4, 3}, {4096, 8, 3}, {512, 8, 2}, {512, 16, 2}, {512, 8, 4},
        {512, 16, 4}, {512, 8, 6}, {512, 16, 6},
    };
    for (const Case &c : cases) {
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.side << "x" << c.side << ", " << c.depth << " bits, colour type "
                                            << c.colour << (interlaced ? ", interlaced" : ""));
            const QByteArray png = flatPng(c.side, c.depth, c.colour, interlaced);
            const QImage expected = qtPngPicture(png);
            ASSERT_FALSE(expected.isNull());
            writeFile(dir_.filePath("flat.png"), png);
            LogCapture log;
            const Ptr<Image> image = Image::create(path("flat.png").c_str());
            EXPECT_TRUE(log.texts(Korvane::Log::Error).empty()) << png.size() << " bytes";
            expectQtsColours(expected, image);
        }
    }
}

TEST_F(ImageFiles, Png_CutShort_ReadAsQtReadsItOrRefusedAsTruncated)
{
    QImage picture(96, 64, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QImageWriter(&buffer, "png").write(picture));
    // Within the header, within the pixels, at the end chunk (IEND, the last 12 bytes) and within
    // its checksum.
    for (const int size : {20, png.size() / 2, png.size() - 12, png.size() - 1}) {
        SCOPED_TRACE(size);
        const QByteArray cut = png.left(size);
        const QImage expected = qtPngPicture(cut);
        writeFile(dir_.filePath("cut.png"), cut);
        LogCapture log;
        const Ptr<Image> image = Image::create(path("cut.png").c_str());
        if (!expected.isNull()) {
            EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
            expectQtsColours(expected, image);
            continue;
        }
        EXPECT_TRUE(image->isEmpty());
        // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk (4 length, 4 type, 13 data,
        // 4 checksum); cuts before that are a truncated header, later ones truncated pixels.
        EXPECT_TRUE(log.contains(size < 33 ? std::string("truncated header")
                                           : "truncated pixels: the file ends after " + std::to_string(size) +
                                                 " bytes, before the picture does"));
    }
}

TEST_F(ImageFiles, Png_ReadWhileQtsThreadPoolRunsNothing_Converted)
{
    // Qt converts a large picture in parts on its global pool and waits for them: here the pool
    // runs one task at a time and one holds it until every picture is read. The wait for a
    // read is bounded only so that a read waiting on the pool fails the test, not hangs it.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int most_threads = pool->maxThreadCount();
    // One thread, which the task below takes and holds, so nothing else submitted to the pool can
    // run.
    pool->setMaxThreadCount(1);
    QSemaphore holding, release;
    pool->start([&] {
        holding.release();
        release.acquire();
    });
    // Waits until the blocking task runs, so the pool is busy before any read starts.
    holding.acquire();
    // Colour and palette pictures, which Qt reads into layouts that the engine's differ from.
    for (const int colour : {2, 3}) {
        SCOPED_TRACE(colour);
        const QByteArray png = flatPng(1024, 8, colour, false);
        writeFile(dir_.filePath("large.png"), png);
        Ptr<Image> image;
        QSemaphore read;
        std::thread reader([&] {
            image = Image::create(path("large.png").c_str());
            read.release();
        });
        // 60-second bound; on timeout the pool is released so the reader can finish and be joined.
        const bool done = read.tryAcquire(1, 60000);
        if (!done)
            release.release();
        reader.join();
        EXPECT_TRUE(done) << "the read waited for Qt's thread pool";
        if (!done)
            break;
        expectQtsColours(qtPngPicture(png), image);
    }
    // Releases the pool and restores its thread count for later tests.
    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(most_threads);
}

// A 4x4 DDS whose pixels are `blocks` under the four-character code `code`.
QByteArray blockDds(const QByteArray &good, const char *code, const QByteArray &blocks)
{
    // The first 128 bytes are the magic and header of a good 4x4 file; 4 at byte 80 marks a
    // four-character code, written at 84.
    QByteArray bytes = good.left(128);
    const uint32_t four_cc = 4;
    std::memcpy(bytes.data() + 80, &four_cc, sizeof(four_cc));
    bytes.replace(84, 4, code);
    return bytes + blocks;
}

TEST_F(ImageFiles, Dds_DecodesBlockCompressedPixels)
{
    ASSERT_TRUE(filled(4, 4, Image::FORMAT_RGBA8)->save(path("good.dds").c_str()));
    const QByteArray good = readFile(dir_.filePath("good.dds"));
    // Colour end points red (0xf800) and blue (0x001f); indices 0, 1, 2, 3 on the first row.
    const QByteArray four_colours("\x00\xf8\x1f\x00\xe4\x00\x00\x00", 8);
    // Endpoints swapped so the first is not larger, which selects BC1's three-colour mode with
    // transparent black.
    const QByteArray three_colours("\x1f\x00\x00\xf8\xe4\x00\x00\x00", 8);
    // Single-channel end points 255 and 0 (eight steps); indices 0, 1, 2, 7 on the first row.
    const QByteArray channel_block("\xff\x00\x88\x0e\x00\x00\x00\x00", 8);

    // Red 0xf800 above blue 0x001f selects four colours: index 2 is two thirds red and one third
    // blue (170, 0, 85), index 3 the reverse. Byte 0xe4 gives pixels 0 to 3 the indices 0, 1, 2,
    // 3, low bits first; the zero bytes of rows 1 to 3 give index 0, red.
    writeFile(dir_.filePath("bc1.dds"), blockDds(good, "DXT1", four_colours));
    Ptr<Image> bc1 = Image::create(path("bc1.dds").c_str());
    ASSERT_EQ(bc1->getFormat(), Image::FORMAT_RGBA8);
    const int expected[4][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
    for (int x = 0; x < 4; ++x) {
        const Image::Pixel p = bc1->get2D(x, 0);
        EXPECT_EQ((std::vector<int>{p.i.r, p.i.g, p.i.b, p.i.a}), (std::vector<int>(expected[x], expected[x] + 4)))
            << x;
    }
    EXPECT_EQ(bc1->get2D(3, 3).i.r, 255) << "index 0 below";

    writeFile(dir_.filePath("bc1a.dds"), blockDds(good, "DXT1", three_colours));
    Ptr<Image> bc1a = Image::create(path("bc1a.dds").c_str());
    // In three-colour mode index 2 is the midpoint, 127 red, and index 3 transparent.
    EXPECT_EQ(bc1a->get2D(2, 0).i.r, 127);
    EXPECT_EQ(bc1a->get2D(3, 0).i.a, 0) << "the fourth colour is transparent black";

    // Four bits of alpha a pixel, low nibble first: 0x0f gives 15 (255) then 0, 0xf0 gives 0 then
    // 15.
    writeFile(dir_.filePath("bc2.dds"),
              blockDds(good, "DXT3", QByteArray("\x0f\xf0\x00\x00\x00\x00\x00\x00", 8) + four_colours));
    Ptr<Image> bc2 = Image::create(path("bc2.dds").c_str());
    EXPECT_EQ(bc2->get2D(0, 0).i.a, 255);
    EXPECT_EQ(bc2->get2D(1, 0).i.a, 0);
    EXPECT_EQ(bc2->get2D(3, 0).i.a, 255);

    // The alpha block's 3-bit indices, low bits first, read 0, 1, 2 and 7: 255, 0, (6 × 255) / 7 ≈
    // 219 and 255 / 7 ≈ 36.
    writeFile(dir_.filePath("bc3.dds"), blockDds(good, "DXT5", channel_block + four_colours));
    Ptr<Image> bc3 = Image::create(path("bc3.dds").c_str());
    EXPECT_EQ((std::vector<int>{bc3->get2D(0, 0).i.a, bc3->get2D(1, 0).i.a, bc3->get2D(2, 0).i.a,
                                bc3->get2D(3, 0).i.a}),
              (std::vector<int>{255, 0, 219, 36}));
    // Pixel 1's colour index is 1, blue.
    EXPECT_EQ(bc3->get2D(1, 0).i.b, 255);

    writeFile(dir_.filePath("bc4.dds"), blockDds(good, "ATI1", channel_block));
    Ptr<Image> bc4 = Image::create(path("bc4.dds").c_str());
    ASSERT_EQ(bc4->getFormat(), Image::FORMAT_R8);
    EXPECT_EQ(bytesOf(bc4)[2], 219);

    // The second channel's endpoints are both 0x40, so every pixel's green is 64.
    writeFile(dir_.filePath("bc5.dds"), blockDds(good, "ATI2", channel_block + QByteArray(8, '\x40')));
    Ptr<Image> bc5 = Image::create(path("bc5.dds").c_str());
    ASSERT_EQ(bc5->getFormat(), Image::FORMAT_RG8);
    EXPECT_EQ(bc5->get2D(2, 0).i.r, 219);
    EXPECT_EQ(bc5->get2D(2, 0).i.g, 64);

    expectRefused("bc1cut.dds", blockDds(good, "DXT1", four_colours.left(7)), "truncated pixels");
    // BC7 through the DX10 header: DXGI 98, a 2D texture, one layer.
    QByteArray bc7 = blockDds(good, "DX10", QByteArray());
    // The 20-byte extension header: DXGI format 98, dimension 3 for a 2D texture, flags 0, array
    // size 1, flags 0.
    for (uint32_t value : {98u, 3u, 0u, 1u, 0u})
        bc7.append(reinterpret_cast<const char *>(&value), 4);
    expectRefused("bc7.dds", bc7 + QByteArray(16, '\0'), "BC7 compressed pixels are not supported");
}

// Makes each allocation of the engine's allocator fail in turn while `step` runs: every failing
// run gives false with the one error `line` and leaves what `kept` checks as it was; the run
// without a failure succeeds. Returns how many runs failed.
int64_t refusedEachTime(const std::function<bool()> &step, const std::string &line, const std::function<void()> &kept)
{
    // `done` and `log` hold the latest run's outcome; once failEachAllocation returns, that is the
    // run without a failure.
    bool done = false;
    LogCapture log;
    const int64_t failures = Korvane::testing::failEachAllocation(
        [&] {
            log.clear();
            done = step();
        },
        [&](int64_t succeeding) {
            SCOPED_TRACE(succeeding);
            EXPECT_FALSE(done);
            // Exactly one error per failing run, the given line.
            EXPECT_EQ(log.texts(Korvane::Log::Error), std::vector<std::string>{line});
            kept();
        });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
    return failures;
}

TEST_F(ImageFiles, OutOfMemory_EveryPictureFormatRefusedWherePixelsFindNoRoom_ImageKept)
{
    const struct
    {
        const char *name;
        int format;
        int layers;
        int mipmaps;
    } files[] = {
        {"rgba.png", Image::FORMAT_RGBA8, 1, 1},  {"deep.png", Image::FORMAT_RGBA16, 1, 1},
        {"grey.png", Image::FORMAT_R8, 1, 1},     {"colour.tga", Image::FORMAT_RGB8, 1, 1},
        {"alpha.tga", Image::FORMAT_RGBA8, 1, 1}, {"array.dds", Image::FORMAT_RGBA8, 3, 0},
        {"wide.dds", Image::FORMAT_RGBA16, 1, 0}, {"layers.psd", Image::FORMAT_RGBA8, 1, 1},
        {"atlas.texture", Image::FORMAT_R32F, 2, 0}, {"photo.jpg", Image::FORMAT_RGB8, 1, 1},
        {"scan.tif", Image::FORMAT_RGBA16, 1, 1}, {"light.exr", Image::FORMAT_RGBA16, 1, 1},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        // Each file comes from a 13x6 picture in its format and loads into a copy of a 2x3 RG8
        // image; failed runs must leave that copy as it was, and the successful run makes it 13
        // wide.
        Ptr<Image> picture = Image::create();
        ASSERT_TRUE(picture->create2DArray(13, 6, file.layers, file.format, file.mipmaps));
        fill(picture);
        ASSERT_TRUE(picture->save(path(file.name).c_str()));

        const Ptr<Image> before = filled(2, 3, Image::FORMAT_RG8);
        const Ptr<Image> image = Image::create(before);
        const std::string refused = "Image::load(): can't read \"" + path(file.name) + "\" file: out of memory\n";
        const int64_t failures = refusedEachTime([&] { return image->load(path(file.name).c_str()); }, refused,
                                                [&] { expectSameImage(before, image); });
        EXPECT_GT(failures, 0);
        EXPECT_EQ(image->getWidth(), 13);
        EXPECT_EQ(image->getNumLayers(), file.layers);
    }
}

TEST_F(ImageFiles, OutOfMemory_SaveRefusedWithTheOldFileKept)
{
    // Pictures that each file type stores in another format, so saving makes pixels of its own.
    const struct
    {
        const char *name;
        int format;
    } files[] = {
        {"height.png", Image::FORMAT_R32F}, {"normal.tga", Image::FORMAT_RG8}, {"deep.psd", Image::FORMAT_RGB10A2},
        {"photo.jpg", Image::FORMAT_RGBA16}, {"scan.tif", Image::FORMAT_RGB10A2}, {"light.exr", Image::FORMAT_RG8},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        // The old file is a 3x2 RGBA8 picture, unlike the picture being saved. Each saved image is
        // in a format its file type doesn't store, so saving converts first.
        ASSERT_TRUE(filled(3, 2, Image::FORMAT_RGBA8, 7)->save(path(file.name).c_str()));
        const QByteArray old = readFile(dir_.filePath(file.name));
        const Ptr<Image> image = filled(13, 6, file.format);
        const std::string refused = "Image::save(): can't write \"" + path(file.name) + "\" file: out of memory\n";
        const int64_t failures = refusedEachTime([&] { return image->save(path(file.name).c_str()); }, refused,
                                                [&] { EXPECT_EQ(readFile(dir_.filePath(file.name)), old); });
        EXPECT_GT(failures, 0);
        EXPECT_NE(readFile(dir_.filePath(file.name)), old);
    }
}

TEST(Image, OutOfMemory_CallsThatMakeNewPixelsRefused_ImageKept)
{
    Ptr<Image> source = Image::create();
    // Each call runs on a fresh copy of this 40x36 two-layer RGBA8 source; a failed call must
    // leave the copy equal to it.
    ASSERT_TRUE(source->create2DArray(40, 36, 2, Image::FORMAT_RGBA8));
    fill(source);
    const Ptr<Image> other = filled(5, 5, Image::FORMAT_R32F);
    const struct
    {
        const char *call;
        std::function<bool(const Ptr<Image> &)> step;
    } calls[] = {
        {"convertToFormat", [](const Ptr<Image> &image) { return image->convertToFormat(Image::FORMAT_RGBA16); }},
        {"convertToType", [](const Ptr<Image> &image) { return image->convertToType(Image::TYPE_2D); }},
        {"resize", [](const Ptr<Image> &image) { return image->resize(17, 70); }},
        {"createMipmaps", [](const Ptr<Image> &image) { return image->createMipmaps(); }},
        {"copy", [](const Ptr<Image> &image) { return image->copy(image, 1, 1, 0, 0, 20, 20); }},
        {"create2DArray", [](const Ptr<Image> &image) { return image->create2DArray(64, 64, 3, Image::FORMAT_R8); }},
        {"assignFrom",
         [&](const Ptr<Image> &image) {
             image->assignFrom(other);
             return !image->isEmpty();
         }},
    };
    for (const auto &call : calls) {
        SCOPED_TRACE(call.call);
        const Ptr<Image> image = Image::create(source);
        const bool assigns = std::string(call.call) == "assignFrom";
        const int64_t failures = refusedEachTime(
            [&] { return call.step(image); }, std::string("Image::") + call.call + "(): out of memory\n", [&] {
                // A copy that finds no room leaves nothing; every other call the image it had.
                if (assigns) {
                    EXPECT_TRUE(image->isEmpty());
                    // Restores the copy so the next run starts from the same image.
                    image->assignFrom(source);
                } else {
                    expectSameImage(source, image);
                }
            });
        EXPECT_GT(failures, 0);
    }
}

} // namespace

