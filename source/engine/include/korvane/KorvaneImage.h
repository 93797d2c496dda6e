#pragma once

#include <korvane/KorvanePtr.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Korvane {

class Image;

namespace detail {
struct ImageData;
// A number that changes whenever the image's pixels may have changed, never given to any other
// image: equal numbers mean unchanged pixels.
uint64_t revisionOf(const Image &image);
} // namespace detail

// Uncompressed pixels in CPU memory: a 2D image or a 2D array of equal layers, each with the
// same chain of mipmaps (largest first). Files: png, jpg/jpeg, tif/tiff, tga, dds (also read
// block-compressed, BC1 to BC5), psd, exr and the engine's own ".texture". An image is used by
// one thread at a time.
class Image : public APIInterface
{
public:
    // Format codes. 16 is the depth format of textures only: it has a name and a pixel size
    // for texture statistics, but no image holds it (read back, it arrives as R32F, 8).
    enum Format
    {
        FORMAT_R8 = 0,
        FORMAT_RG8 = 1,
        FORMAT_RGB8 = 2,
        FORMAT_RGBA8 = 3,
        FORMAT_R32F = 8,
        FORMAT_RGB16 = 10,
        FORMAT_RGBA16 = 11,
        FORMAT_TEXTURE_R32F = 16,
        FORMAT_RGB10A2 = 19,
    };
    enum Type { TYPE_2D = 0, TYPE_2D_ARRAY = 1 };
    enum FILTER { FILTER_POINT = 0, FILTER_LINEAR = 1 };

    // One pixel both ways: `i` holds the stored channel values (0-255, 0-65535, 0-1023 and
    // alpha 0-3 for RGB10A2, truncated for R32F), `f` the same scaled to 0-1 (R32F as stored).
    // Channels a format lacks read as 0, a missing alpha as fully opaque.
    struct Pixel
    {
        struct
        {
            int r = 0, g = 0, b = 0, a = 0;
        } i;
        struct
        {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        } f;
    };

    // An empty image.
    static Ptr<Image> create();
    // The image in the file, or an empty image (the failure is logged).
    static Ptr<Image> create(const char *path);
    // A copy of `image` (empty when the handle is, or when memory has no room: logged).
    static Ptr<Image> create(const Ptr<Image> &image);
    // A copy of `image` resized as resize() makes it, without copying the pixels first.
    static Ptr<Image> create(const Ptr<Image> &image, int width, int height, int filter = FILTER_LINEAR);
    // A cleared 2D image; empty when the size or format is refused.
    static Ptr<Image> create(int width, int height, int format);

    // The word of a format ("R8", "RGBA16", ...) and its bytes per pixel; "" and 0 for codes
    // outside the table.
    static const char *getFormatName(int format);
    static int getFormatPixelSize(int format);

    // Replace the contents by cleared pixels. The mipmap count 0 makes the whole chain down
    // to 1x1. Refused (logged, image unchanged): unknown formats, sizes over 65536 per side
    // or 4 GiB in all, more than 2048 layers, more mipmaps than the size has, pixels that
    // memory has no room for. The calls below that make new pixels refuse as these do.
    bool create2D(int width, int height, int format, int num_mipmaps = 1);
    bool create2DArray(int width, int height, int num_layers, int format, int num_mipmaps = 1);
    // Back to the empty image.
    void clear();
    bool isEmpty() const;

    // Of an empty image: type 0, format -1, no layers or mipmaps, size 0.
    int getType() const;
    int getFormat() const;
    const char *getFormatName() const;
    int getWidth(int mipmap = 0) const;
    int getHeight(int mipmap = 0) const;
    int getNumLayers() const;
    int getNumMipmaps() const;

    // The rows of one layer of one mipmap, top row first, tightly packed; channels in R, G,
    // B, A order, 16-bit and float channels little-endian, RGB10A2 as one 32-bit word with red
    // in the low bits. Null for a layer or mipmap the image does not have.
    unsigned char *getPixels(int layer = 0, int mipmap = 0);
    const unsigned char *getPixels(int layer = 0, int mipmap = 0) const;
    // The bytes of one layer of that mipmap.
    size_t getPixelsSize(int mipmap = 0) const;

    // Mipmap 0 of layer 0 / of `layer`. Coordinates outside the image are a soft assertion.
    Pixel get2D(int x, int y) const;
    void set2D(int x, int y, const Pixel &pixel);
    Pixel get2DArray(int x, int y, int layer) const;
    void set2DArray(int x, int y, int layer, const Pixel &pixel);

    // Converts every pixel. Going to fewer channels drops the extra ones, one channel going to
    // three or four is repeated as grey, a missing alpha becomes opaque, R32F is clamped to
    // 0-1 for the integer formats. Unknown formats and 16 are refused with a log line.
    bool convertToFormat(int format);
    // TYPE_2D keeps layer 0 of an array; TYPE_2D_ARRAY makes a 2D image an array of one layer.
    bool convertToType(int type);
    // Every layer to the new size, leaving one mipmap. FILTER_LINEAR averages the covered
    // pixels when shrinking and interpolates when growing.
    bool resize(int width, int height, int filter = FILTER_LINEAR);
    // The whole mipmap chain of every layer, each level filtered from the one before.
    bool createMipmaps(int filter = FILTER_LINEAR);
    // Turns every layer and mipmap upside down.
    bool flipY();

    // Copies `width` x `height` pixels of `src` at (src_x, src_y) to (dest_x, dest_y), both
    // mipmap 0 of layer 0, of the same format. A region outside either image is refused,
    // unless `clip`, which copies the part inside both.
    bool copy(const Ptr<Image> &src, int dest_x, int dest_y, int src_x, int src_y, int width, int height,
              bool clip = false);
    // Copies the 2D image `src` (its mipmap 0) into mipmap 0 of `layer`; same size and format.
    bool copy(const Ptr<Image> &src, int layer);
    // Becomes a copy of `src`; empty when memory has no room for the copy (logged).
    void assignFrom(const Ptr<Image> &src);

    // By the file's extension (any case). Files that hold one picture (png, jpg, tif, tga,
    // psd) save mipmap 0 of layer 0, in the nearest format the file type has; dds and
    // .texture keep every layer and mipmap. A failure is logged, memory that has no room for
    // the picture or its buffers as "out of memory"; loading then leaves the image unchanged,
    // saving leaves any old file in place.
    bool load(const char *path);
    bool save(const char *path) const;

private:
    friend uint64_t detail::revisionOf(const Image &image);

    Image();
    ~Image() override;

    // Every call that may change the pixels, writable pointers handed out included, takes a
    // new revision.
    void changed();
    // Makes this image `source` resized (source may be this image's own pixels).
    bool resizeFrom(const detail::ImageData &source, int width, int height, int filter);

    std::unique_ptr<detail::ImageData> data_;
    uint64_t revision_ = 0;
};

} // namespace Korvane
