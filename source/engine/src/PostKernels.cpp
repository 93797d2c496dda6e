#include "PostKernels.h"

#include "EngineAllocator.h"
#include "SoftwareRenderer.h"
#include "TexturePixels.h"
#include "Workers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Korvane::detail {

namespace {

const GBuffer *active = nullptr;

// A kernel's buffers grow with the picture, whose size is the user's choice: they come from the
// engine allocator, and a band that finds no room throws to the caller of the pass.
template <typename T>
using KernelBuffer = std::vector<T, EngineAllocator<T>>;

// The smallest alpha that still counts as coloured: what extrusion gives the pixels it fills.
constexpr float FilledAlpha = 1.0f / 255.0f;

// An input read at the coordinates of an output of another size (nearest pixel).
class Sampler
{
public:
    Sampler(const std::vector<Ptr<Texture>> &inputs, size_t index, int out_width, int out_height)
        : plane_(index < inputs.size() ? inputs[index] : Ptr<Texture>(), PixelPlane::Access::Read)
        , out_width_(out_width)
        , out_height_(out_height)
        , unscaled_(!plane_.empty() && plane_.width() == out_width && plane_.height() == out_height)
    {
    }

    void read(int x, int y, float rgba[4]) const
    {
        if (unscaled_) {
            plane_.read(x, y, rgba);
            return;
        }
        if (plane_.empty()) {
            rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f;
            return;
        }
        plane_.read(scale(x, out_width_, plane_.width()), scale(y, out_height_, plane_.height()), rgba);
    }

    const PixelPlane &plane() const { return plane_; }
    // Of the output's size: pixel (x, y) of the output reads pixel (x, y) here.
    bool unscaled() const { return unscaled_; }
    // Unscaled, with channel `channel` stored as a byte: its bytes are what read() gives, as
    // PixelPlane::write stores them.
    bool storesByte(int channel) const
    {
        return unscaled_ && plane_.format().kind == ChannelKind::Unorm8 && channel < plane_.format().channels;
    }

    // Rows of the input may be copied as stored into `out` (same size and format).
    bool copiesRowsTo(const PixelPlane &out) const { return plane_.copiesBytesTo(out); }

    // Row y of the input's coverage (alpha above 0), one byte (0 or 1) a pixel, for `width`
    // output pixels.
    void readCoverage(int y, int width, unsigned char *covered) const
    {
        if (storesByte(3)) {
            const unsigned char *pixel = plane_.row(y) + 3;
            for (int x = 0; x < width; ++x, pixel += 4)
                covered[x] = *pixel != 0;
            return;
        }
        float rgba[4];
        for (int x = 0; x < width; ++x) {
            read(x, y, rgba);
            covered[x] = rgba[3] > 0.0f;
        }
    }

private:
    static int scale(int v, int from, int to) { return from == to ? v : int(int64_t(v) * to / std::max(from, 1)); }

    PixelPlane plane_;
    int out_width_;
    int out_height_;
    bool unscaled_;
};

// Runs `shade(x, y, w, h, rgba)` over every pixel of output slot `slot`, rows in bands on the
// engine's workers: a pixel's value depends on the inputs alone.
template <typename Shade>
void forEachOutputPixel(const RenderTarget &target, int slot, const Shade &shade)
{
    PixelPlane out(target.getColorTexture(slot));
    forEachRowBand(out.height(), [&](int first, int last) {
        float rgba[4];
        for (int y = first; y <= last; ++y) {
            for (int x = 0; x < out.width(); ++x) {
                shade(x, y, out.width(), out.height(), rgba);
                out.write(x, y, rgba);
            }
        }
    });
}

// Reads the G-buffer pixel under an output pixel; false (and zeros) without a G-buffer.
bool gbufferPixel(int x, int y, int w, int h, int &index)
{
    if (!active || active->size() == 0)
        return false;
    index = active->sampleIndex(x, y, w, h);
    return true;
}

// Runs `shade(i, rgba)` for the G-buffer pixel i under every covered output pixel of slot 0,
// zeros elsewhere, rows in bands. `shade` reads the pixel's albedo and normal alone (unless
// `reads_depth`): neighbours mostly share both (flat faces), and then take the bytes the last
// pixel was written with.
template <typename Shade>
void forEachGBufferPixel(const RenderTarget &target, bool reads_depth, const Shade &shade)
{
    PixelPlane out(target.getColorTexture(0));
    if (out.empty())
        return;
    const size_t size = size_t(out.format().pixel_size);
    forEachRowBand(out.height(), [&](int first, int last) {
        uint64_t last_key = 0;
        bool remembered = false;
        unsigned char last_bytes[16];
        for (int y = first; y <= last; ++y) {
            for (int x = 0; x < out.width(); ++x) {
                float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                int i = 0;
                if (!gbufferPixel(x, y, out.width(), out.height(), i) || !active->covered(i)) {
                    out.write(x, y, rgba);
                    continue;
                }
                const uint64_t key = uint64_t(active->albedo[size_t(i)]) | uint64_t(active->normal[size_t(i)]) << 32;
                if (remembered && !reads_depth && key == last_key) {
                    std::memcpy(out.row(y) + size_t(x) * size, last_bytes, size);
                    continue;
                }
                shade(i, rgba);
                out.write(x, y, rgba);
                std::memcpy(last_bytes, out.row(y) + size_t(x) * size, size);
                last_key = key;
                remembered = true;
            }
        }
    });
}

// Editor::impostor_grab_silhouette: every channel 1 where the render covers the view, else 0.
void grabSilhouette(const Material &, const RenderTarget &target, const std::vector<Ptr<Texture>> &)
{
    const PixelPlane out(target.getColorTexture(0));
    if (!out.empty() && out.format().kind == ChannelKind::Unorm8) {
        // 1 and 0 are stored as 255 and 0 in every byte.
        const int size = out.format().pixel_size;
        forEachRowBand(out.height(), [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                unsigned char *pixel = out.row(y);
                for (int x = 0; x < out.width(); ++x) {
                    int i = 0;
                    const bool covered = gbufferPixel(x, y, out.width(), out.height(), i) && active->covered(i);
                    for (int c = 0; c < size; ++c)
                        *pixel++ = covered ? 255 : 0;
                }
            }
        });
        return;
    }
    forEachOutputPixel(target, 0, [](int x, int y, int w, int h, float rgba[4]) {
        int i = 0;
        const float c = gbufferPixel(x, y, w, h, i) && active->covered(i) ? 1.0f : 0.0f;
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = c;
    });
}

// Editor::impostor_blend_silhouettes: the union of the two inputs, channel by channel maximum.
void blendSilhouettes(const Material &, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    const PixelPlane out(target.getColorTexture(0));
    const Sampler a(inputs, 0, out.width(), out.height());
    const Sampler b(inputs, 1, out.width(), out.height());
    if (a.copiesRowsTo(out) && b.copiesRowsTo(out) && out.format().kind == ChannelKind::Unorm8) {
        // Bytes keep the order of the values they store.
        const size_t bytes = size_t(out.width()) * size_t(out.format().pixel_size);
        forEachRowBand(out.height(), [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                const unsigned char *from_a = a.plane().row(y), *from_b = b.plane().row(y);
                unsigned char *to = out.row(y);
                for (size_t i = 0; i < bytes; ++i)
                    to[i] = std::max(from_a[i], from_b[i]);
            }
        });
        return;
    }
    forEachOutputPixel(target, 0, [&](int x, int y, int, int, float rgba[4]) {
        float other[4];
        a.read(x, y, rgba);
        b.read(x, y, other);
        for (int c = 0; c < 4; ++c)
            rgba[c] = std::max(rgba[c], other[c]);
    });
}

// Whether the 64 bytes at `a` and `b` differ.
bool blockDiffers(const unsigned char *a, const unsigned char *b)
{
#ifdef __SSE2__
    __m128i differs = _mm_setzero_si128();
    for (int k = 0; k < 64; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + k));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + k));
        differs = _mm_or_si128(differs, _mm_xor_si128(x, y));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differs, _mm_setzero_si128())) != 0xffff;
#else
    uint64_t differs = 0;
    for (int k = 0; k < 64; k += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        differs |= x ^ y;
    }
    return differs != 0;
#endif
}

// Copies `size` bytes, writing only the 64-byte blocks that differ. The extrusion's passes
// write into the texture they read two passes before, which differs from its input in a few
// pixels a row: reading both costs less than writing all.
void copyChangedBytes(unsigned char *to, const unsigned char *from, size_t size)
{
    constexpr size_t Block = 64;
    size_t i = 0;
    for (; i + Block <= size; i += Block)
        if (blockDiffers(to + i, from + i))
            std::memcpy(to + i, from + i, Block);
    std::memcpy(to + i, from + i, size - i);
}

// The coverage of a band of rows and of the row on either side, one byte a pixel, with an
// uncovered pixel on either side of every row so that neighbours need no bounds checks.
class CoverageRows
{
public:
    CoverageRows(const Sampler &coverage, int width, int height, int first, int last)
        : width_(width)
        , stride_(size_t(width) + 2 * Margin)
        , top_(first - 1)
    {
        const int rows = last - first + 3;
        bytes_.assign(stride_ * size_t(rows), 0);
        for (int y = std::max(0, first - 1); y <= std::min(height - 1, last + 1); ++y)
            coverage.readCoverage(y, width, bytes_.data() + offset(y));
    }

    // Row y (first - 1 to last + 1; rows outside the picture read as uncovered) from x = -1 on.
    const unsigned char *row(int y) const { return bytes_.data() + offset(y); }

    // The pixel is not covered but one of its eight neighbours is. Eight pixels at a time are
    // skipped while none of them is.
    int nextOnRing(int y, int x) const
    {
        const unsigned char *above = row(y - 1), *here = row(y), *below = row(y + 1);
        for (; x + 8 <= width_; x += 8) {
            uint64_t around = 0, centre = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                uint64_t a, h, b;
                std::memcpy(&a, above + x + dx, 8);
                std::memcpy(&h, here + x + dx, 8);
                std::memcpy(&b, below + x + dx, 8);
                around |= a | h | b;
            }
            std::memcpy(&centre, here + x, 8);
            if (around & ~centre)
                break;
        }
        for (; x < width_; ++x) {
            if (here[x])
                continue;
            if (above[x - 1] | above[x] | above[x + 1] | here[x - 1] | here[x + 1] | below[x - 1] | below[x] |
                below[x + 1])
                return x;
        }
        return width_;
    }

private:
    // Bytes before and after each row: one would do, eight keep the skipping loads inside.
    static constexpr size_t Margin = 8;

    size_t offset(int y) const { return size_t(y - top_) * stride_ + Margin; }

    int width_;
    size_t stride_;
    int top_;
    KernelBuffer<unsigned char> bytes_;
};

// What an extrusion pass leaves for the next one: the images it read and wrote at their
// revisions, the coverage after it and the one before, one byte a pixel each, and the pixels it
// filled. The dilation runs its passes back and forth between two textures, so the next pass
// reads what this one wrote and writes what it read, which differs from its input in exactly
// those pixels: it needs to copy them, and only the pixels next to them can be filled.
struct ExtrusionTrail
{
    struct Seen
    {
        const Image *image = nullptr;
        uint64_t revision = 0;

        explicit operator bool() const { return image != nullptr; }
        bool operator==(const Seen &other) const { return image == other.image && revision == other.revision; }
    };

    Seen in_color, in_alpha, out_color, out_alpha;
    // The coverage the next pass reads; it is not written while that pass runs.
    KernelBuffer<unsigned char> covered;
    // The coverage before the last pass. The next pass makes it the coverage after itself by
    // adding the pixels the last pass filled and those it fills, each band in its own rows,
    // and the two change places: bands never write a row another band reads.
    KernelBuffer<unsigned char> earlier;
    // In row order.
    KernelBuffer<int> filled;

    // No pass follows (the buffers are kept for the next whole pass).
    void forget() { in_color = in_alpha = out_color = out_alpha = Seen(); }
};

// The trail of the last pass; passes run on one thread at a time, as rendering does.
ExtrusionTrail &extrusionTrail()
{
    static ExtrusionTrail *trail = new ExtrusionTrail;
    return *trail;
}

std::mutex &extrusionTrailMutex()
{
    static std::mutex *mutex = new std::mutex;
    return *mutex;
}

// Pixel indices gathered by bands of rows on several threads, in row order once gathered.
class BandLists
{
public:
    void add(int first_row, KernelBuffer<int> pixels)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        lists_.emplace_back(first_row, std::move(pixels));
    }

    KernelBuffer<int> gather()
    {
        std::sort(lists_.begin(), lists_.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        KernelBuffer<int> all;
        for (const auto &list : lists_)
            all.insert(all.end(), list.second.begin(), list.second.end());
        return all;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<int, KernelBuffer<int>>> lists_;
};

// One pass of Editor::extrude_post (below).
class ExtrusionPass
{
public:
    ExtrusionPass(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
        : separate_(material.getState("is_separate_alpha_texture") != 0)
        , out_before_(seen(target.getColorTexture(0)))
        , out_alpha_before_(separate_ ? seen(target.getColorTexture(1)) : ExtrusionTrail::Seen{})
        , out_(target.getColorTexture(0))
        , out_alpha_(separate_ ? target.getColorTexture(1) : Ptr<Texture>())
        , color_(inputs, 0, out_.width(), out_.height())
        , coverage_(inputs, separate_ ? 1 : 0, out_.width(), out_.height())
        , width_(out_.width())
        , height_(out_.height())
        , copy_color_(color_.copiesRowsTo(out_))
        , copy_alpha_(!out_alpha_.empty() && coverage_.copiesRowsTo(out_alpha_))
    {
    }

    // Pixels are copied as stored and coverage is a byte of the input: a trail can be kept.
    bool keepsTrail() const { return copy_color_ && (!separate_ || copy_alpha_) && coverage_.storesByte(3); }

    // The pass reads what the trail's pass wrote and writes what it read, none of them changed
    // since.
    bool follows(const ExtrusionTrail &trail) const
    {
        return keepsTrail() && trail.out_color && seen(color_.plane()) == trail.out_color &&
               out_before_ == trail.in_color &&
               (!separate_ || (seen(coverage_.plane()) == trail.out_alpha && out_alpha_before_ == trail.in_alpha)) &&
               (separate_ || !trail.in_alpha);
    }

    // Every pixel, rows in bands; with a trail, what the next pass needs is left in it.
    void runWhole(ExtrusionTrail *trail)
    {
        const size_t row_bytes = size_t(width_) * size_t(out_.empty() ? 0 : out_.format().pixel_size);
        const size_t alpha_row_bytes =
            size_t(width_) * size_t(out_alpha_.empty() ? 0 : out_alpha_.format().pixel_size);
        if (trail) {
            trail->covered.resize(size_t(width_) * size_t(height_));
            trail->earlier.resize(size_t(width_) * size_t(height_));
        }
        BandLists filled;
        forEachRowBand(height_, [&](int first, int last) {
            const CoverageRows covered(coverage_, width_, height_, first, last);
            const auto isCovered = [&covered](int x, int y) { return covered.row(y)[x] != 0; };
            KernelBuffer<int> band_filled;
            for (int y = first; y <= last; ++y) {
                if (copy_color_)
                    copyChangedBytes(out_.row(y), color_.plane().row(y), row_bytes);
                if (copy_alpha_)
                    copyChangedBytes(out_alpha_.row(y), coverage_.plane().row(y), alpha_row_bytes);
                // Where rows are copied, only the ring of pixels next to the object is shaded.
                const bool every_pixel = !copy_color_ || (!out_alpha_.empty() && !copy_alpha_);
                const size_t row_filled = band_filled.size();
                for (int x = every_pixel ? 0 : covered.nextOnRing(y, 0); x < width_;
                     x = every_pixel ? x + 1 : covered.nextOnRing(y, x + 1)) {
                    if (shade(x, y, isCovered))
                        band_filled.push_back(y * width_ + x);
                }
                if (trail) {
                    const size_t row = size_t(y) * size_t(width_);
                    std::memcpy(trail->earlier.data() + row, covered.row(y), size_t(width_));
                    std::memcpy(trail->covered.data() + row, covered.row(y), size_t(width_));
                    for (size_t f = row_filled; f < band_filled.size(); ++f)
                        trail->covered[size_t(band_filled[f])] = 1;
                }
            }
            if (trail)
                filled.add(first, std::move(band_filled));
        });
        if (trail) {
            trail->filled = filled.gather();
            leaveTrail(*trail);
        }
    }

    // The pass after the trail's: the pixels that pass filled are copied, so that the output
    // holds the input; the ring is what touches them, found row by row. One job over bands of
    // rows does both, as a band writes only its own rows.
    void runAfter(ExtrusionTrail &trail)
    {
        const KernelBuffer<unsigned char> &covered = trail.covered;
        KernelBuffer<unsigned char> &after = trail.earlier;
        const KernelBuffer<int> &filled = trail.filled;
        const size_t size = size_t(out_.format().pixel_size);
        const size_t alpha_size = separate_ ? size_t(out_alpha_.format().pixel_size) : 0;
        // Where row y's filled pixels start in the list (kept in row order).
        const auto rowStart = [this, &filled](int y) {
            return size_t(std::lower_bound(filled.begin(), filled.end(), y * width_) - filled.begin());
        };
        const auto isCovered = [this, &covered](int x, int y) {
            return x >= 0 && y >= 0 && x < width_ && y < height_ && covered[size_t(y) * size_t(width_) + size_t(x)];
        };
        BandLists ring;
        forEachRowBand(height_, [&](int first, int last) {
            for (size_t f = rowStart(first), end = rowStart(last + 1); f < end; ++f) {
                const size_t i = size_t(filled[f]);
                copyPixel(out_.row(0) + i * size, color_.plane().row(0) + i * size, size);
                if (separate_)
                    copyPixel(out_alpha_.row(0) + i * alpha_size, coverage_.plane().row(0) + i * alpha_size, alpha_size);
                after[i] = 1;
            }
            KernelBuffer<int> band_ring;
            KernelBuffer<unsigned char> listed(size_t(width_), 0);
            for (int y = first; y <= last; ++y) {
                const size_t row_ring = band_ring.size();
                const size_t end = rowStart(std::min(height_, y + 2));
                for (size_t f = rowStart(std::max(0, y - 1)); f < end; ++f) {
                    const int fx = filled[f] % width_;
                    for (int x = std::max(0, fx - 1); x <= std::min(width_ - 1, fx + 1); ++x) {
                        if (!isCovered(x, y) && !listed[size_t(x)]) {
                            listed[size_t(x)] = 1;
                            band_ring.push_back(y * width_ + x);
                        }
                    }
                }
                // Every pixel of the ring touches a covered one, so each is filled.
                for (size_t r = row_ring; r < band_ring.size(); ++r) {
                    const int x = band_ring[r] % width_;
                    listed[size_t(x)] = 0;
                    shade(x, y, isCovered);
                    after[size_t(band_ring[r])] = 1;
                }
            }
            ring.add(first, std::move(band_ring));
        });
        trail.filled = ring.gather();
        trail.covered.swap(trail.earlier);
        leaveTrail(trail);
    }

private:
    // Pixels of four bytes, the formats of every map, copy without a call.
    static void copyPixel(unsigned char *to, const unsigned char *from, size_t size)
    {
        if (size == 4)
            std::memcpy(to, from, 4);
        else
            std::memcpy(to, from, size);
    }

    static ExtrusionTrail::Seen seen(const Image *image)
    {
        return image ? ExtrusionTrail::Seen{image, revisionOf(*image)} : ExtrusionTrail::Seen{};
    }
    static ExtrusionTrail::Seen seen(const PixelPlane &plane) { return seen(plane.image()); }
    // An output as it is before the pass writes it (a plane for writing takes a new revision).
    static ExtrusionTrail::Seen seen(const Ptr<Texture> &texture)
    {
        return texture && !texture->isEmpty() ? seen(texture->getImage().raw()) : ExtrusionTrail::Seen{};
    }

    void leaveTrail(ExtrusionTrail &trail) const
    {
        trail.in_color = seen(color_.plane());
        trail.out_color = seen(out_);
        trail.in_alpha = separate_ ? seen(coverage_.plane()) : ExtrusionTrail::Seen{};
        trail.out_alpha = separate_ ? seen(out_alpha_) : ExtrusionTrail::Seen{};
    }

    // Fills pixel (x, y) when it is not covered and a neighbour is; writes it unless it keeps
    // the bytes its row was copied with. `covered(x, y)` is false outside the picture.
    template <typename Covered>
    bool shade(int x, int y, const Covered &covered)
    {
        float rgba[4], alpha[4];
        color_.read(x, y, rgba);
        if (!out_alpha_.empty())
            coverage_.read(x, y, alpha);
        bool filled = false;
        if (!covered(x, y)) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx || dy) && covered(x + dx, y + dy)) {
                        float neighbour[4];
                        color_.read(x + dx, y + dy, neighbour);
                        for (int c = 0; c < 3; ++c)
                            sum[c] += neighbour[c];
                        ++count;
                    }
                }
            }
            if (count > 0) {
                for (int c = 0; c < 3; ++c)
                    rgba[c] = sum[c] / float(count);
                filled = true;
            }
        }
        if (filled && !separate_)
            rgba[3] = FilledAlpha;
        if (filled || !copy_color_)
            out_.write(x, y, rgba);
        if (!out_alpha_.empty() && (filled || !copy_alpha_)) {
            if (filled)
                alpha[3] = FilledAlpha;
            out_alpha_.write(x, y, alpha);
        }
        return filled;
    }

    bool separate_;
    ExtrusionTrail::Seen out_before_;
    ExtrusionTrail::Seen out_alpha_before_;
    PixelPlane out_;
    PixelPlane out_alpha_;
    Sampler color_;
    Sampler coverage_;
    int width_;
    int height_;
    bool copy_color_;
    bool copy_alpha_;
};

// Editor::extrude_post: colours every uncovered pixel that touches a covered one (of its eight
// neighbours) with their mean colour, so colours grow by exactly one pixel per pass. Coverage
// is the alpha of input 0, or with the state "is_separate_alpha_texture" the alpha of input 1.
// Covered pixels keep their colour and alpha. A filled pixel takes alpha 1/255 (counted as
// covered by the next pass) in output 0, or, in the separate form, in output 1, while output 0
// keeps the alpha channel of input 0 everywhere.
void extrude(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    ExtrusionPass pass(material, target, inputs);
    const std::lock_guard<std::mutex> lock(extrusionTrailMutex());
    ExtrusionTrail &trail = extrusionTrail();
    if (pass.follows(trail)) {
        pass.runAfter(trail);
        return;
    }
    trail.forget();
    pass.runWhole(pass.keepsTrail() ? &trail : nullptr);
}

// Editor::read_channel_post: channel "channel" (0 red to 3 alpha) of input 0 in every channel.
void readChannel(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    const int channel = std::clamp(material.getState("channel"), 0, 3);
    const PixelPlane out(target.getColorTexture(0));
    const Sampler in(inputs, 0, out.width(), out.height());
    if (in.storesByte(channel) && !out.empty() && out.format().kind == ChannelKind::Unorm8) {
        // Bytes in, bytes out: the channel's byte goes into every channel.
        const int in_size = in.plane().format().pixel_size, out_size = out.format().pixel_size;
        forEachRowBand(out.height(), [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                const unsigned char *from = in.plane().row(y) + channel;
                unsigned char *to = out.row(y);
                for (int x = 0; x < out.width(); ++x, from += in_size)
                    for (int c = 0; c < out_size; ++c)
                        *to++ = *from;
            }
        });
        return;
    }
    forEachOutputPixel(target, 0, [&](int x, int y, int, int, float rgba[4]) {
        in.read(x, y, rgba);
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = rgba[channel];
    });
}

// Editor::write_channel_post: input 0 with its channel "out_channel" replaced by channel
// "in_channel" of input 1.
void writeChannel(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    const int from = std::clamp(material.getState("in_channel"), 0, 3);
    const int to = std::clamp(material.getState("out_channel"), 0, 3);
    const PixelPlane out(target.getColorTexture(0));
    const Sampler a(inputs, 0, out.width(), out.height());
    const Sampler b(inputs, 1, out.width(), out.height());
    if (a.copiesRowsTo(out) && b.storesByte(from) && out.format().kind == ChannelKind::Unorm8 &&
        to < out.format().channels) {
        // Bytes in, bytes out: the rows of input 0 with one byte a pixel from input 1.
        const int out_size = out.format().pixel_size, b_size = b.plane().format().pixel_size;
        forEachRowBand(out.height(), [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                unsigned char *row = out.row(y);
                std::memcpy(row, a.plane().row(y), size_t(out.width()) * size_t(out_size));
                const unsigned char *source = b.plane().row(y) + from;
                for (int x = 0; x < out.width(); ++x, source += b_size)
                    row[size_t(x) * size_t(out_size) + size_t(to)] = *source;
            }
        });
        return;
    }
    forEachOutputPixel(target, 0, [&](int x, int y, int, int, float rgba[4]) {
        float other[4];
        a.read(x, y, rgba);
        b.read(x, y, other);
        rgba[to] = other[from];
    });
}

// Editor::impostor_grab_gbuffer_post: one field of the G-buffer by the state "grab_mode", with
// the coverage in alpha. 0 albedo; 1 albedo with ambient occlusion (the renderer has none, so
// albedo); 2 view-space normal as n * 0.5 + 0.5; 3 indirect light (the 0.2 ambient share of
// the lit colour); 4 shading (the light factor 0.2 + Lambert as grey); 5 baked and 6
// screen-space ambient occlusion (none: white); 7 translucence (none: black); 8 linear depth
// divided by the parameter "impostor_plane_distance" (0 where nothing was drawn).
void grabGBuffer(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &)
{
    const int mode = material.getState("grab_mode");
    const float plane = material.getParameterFloat("impostor_plane_distance");
    forEachGBufferPixel(target, mode == 8, [&](int i, float rgba[4]) {
        float albedo[4], value[3];
        active->readAlbedo(i, albedo);
        switch (mode) {
        case 2:
            active->readNormal(i, value);
            for (int c = 0; c < 3; ++c)
                rgba[c] = value[c] * 0.5f + 0.5f;
            break;
        case 3:
            for (int c = 0; c < 3; ++c)
                rgba[c] = albedo[c] * 0.2f;
            break;
        case 4:
            active->readLit(i, value);
            rgba[0] = rgba[1] = rgba[2] = albedo[0] > 0.0f ? value[0] / albedo[0] : 0.2f;
            break;
        case 5:
        case 6:
            rgba[0] = rgba[1] = rgba[2] = 1.0f;
            break;
        case 7:
            break;
        case 8:
            rgba[0] = rgba[1] = rgba[2] = plane != 0.0f ? active->linearDepth(i) / plane : 0.0f;
            break;
        default:
            for (int c = 0; c < 3; ++c)
                rgba[c] = albedo[c];
            break;
        }
        rgba[3] = 1.0f;
    });
}

// Editor::impostor_compose_opacity_map: input 0 is an atlas of the parameter
// "impostor_transform" (columns, rows) coverage cells. Each pixel gets its own coverage in red,
// the coverage of the same pixel in the next column's cell (wrapping round) in green and in
// the next row's cell (the last row keeping its own) in blue; alpha is the largest of the three.
void composeOpacityMap(const Material &material, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    const Math::vec4 transform = material.getParameterFloat4("impostor_transform");
    const int columns = std::max(1, int(transform.x));
    const int rows = std::max(1, int(transform.y));
    const PixelPlane out(target.getColorTexture(0));
    const Sampler in(inputs, 0, out.width(), out.height());
    const int cell_w = std::max(1, out.width() / columns);
    const int cell_h = std::max(1, out.height() / rows);
    forEachOutputPixel(target, 0, [&](int x, int y, int, int, float rgba[4]) {
        const int column = std::min(x / cell_w, columns - 1), row = std::min(y / cell_h, rows - 1);
        const int next_column = (column + 1) % columns, next_row = std::min(row + 1, rows - 1);
        float own[4], side[4], up[4];
        in.read(x, y, own);
        in.read(x + (next_column - column) * cell_w, y, side);
        in.read(x, y + (next_row - row) * cell_h, up);
        rgba[0] = own[3];
        rgba[1] = side[3];
        rgba[2] = up[3];
        rgba[3] = std::max({own[3], side[3], up[3]});
    });
}

// Editor::impostor_grab_lighting_post: the lit colour of the render, coverage in alpha.
void grabLighting(const Material &, const RenderTarget &target, const std::vector<Ptr<Texture>> &)
{
    forEachGBufferPixel(target, false, [](int i, float rgba[4]) {
        active->readLit(i, rgba);
        rgba[3] = 1.0f;
    });
}

// Editor::impostor_compose_veg_normal_post: inputs A to D are white surfaces lit from the
// camera's right, left, up and down. Lambert makes A - B the normal's x and C - D its y (grey
// means of the channels); z completes the unit length. Written as n * 0.5 + 0.5 with the
// largest input alpha as coverage.
void composeVegetationNormal(const Material &, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    PixelPlane out(target.getColorTexture(0));
    const Sampler lit[4] = {{inputs, 0, out.width(), out.height()},
                            {inputs, 1, out.width(), out.height()},
                            {inputs, 2, out.width(), out.height()},
                            {inputs, 3, out.width(), out.height()}};
    const auto compose = [&lit](int x, int y, float rgba[4]) {
        float grey[4], alpha = 0.0f;
        for (int i = 0; i < 4; ++i) {
            float v[4];
            lit[i].read(x, y, v);
            grey[i] = (v[0] + v[1] + v[2]) / 3.0f;
            alpha = std::max(alpha, v[3]);
        }
        const float nx = std::clamp(grey[0] - grey[1], -1.0f, 1.0f);
        const float ny = std::clamp(grey[2] - grey[3], -1.0f, 1.0f);
        const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
        rgba[0] = nx * 0.5f + 0.5f;
        rgba[1] = ny * 0.5f + 0.5f;
        rgba[2] = nz * 0.5f + 0.5f;
        rgba[3] = alpha;
    };
    const bool rgba8 = std::all_of(std::begin(lit), std::end(lit), [](const Sampler &s) {
        return s.storesByte(3) && s.plane().format().pixel_size == 4;
    });
    if (!rgba8 || out.empty()) {
        forEachOutputPixel(target, 0, [&compose](int x, int y, int, int, float rgba[4]) { compose(x, y, rgba); });
        return;
    }
    // The four lit pictures of flat faces hold runs of equal pixels: a pixel whose four inputs
    // are those of the last one takes the bytes it was written with.
    const size_t size = size_t(out.format().pixel_size);
    forEachRowBand(out.height(), [&](int first, int last) {
        uint32_t last_inputs[4] = {};
        bool remembered = false;
        unsigned char last_bytes[16];
        for (int y = first; y <= last; ++y) {
            for (int x = 0; x < out.width(); ++x) {
                uint32_t inputs_here[4];
                for (int i = 0; i < 4; ++i)
                    std::memcpy(&inputs_here[i], lit[i].plane().row(y) + size_t(x) * 4, 4);
                unsigned char *pixel = out.row(y) + size_t(x) * size;
                if (remembered && std::equal(std::begin(inputs_here), std::end(inputs_here), last_inputs)) {
                    std::memcpy(pixel, last_bytes, size);
                    continue;
                }
                float rgba[4];
                compose(x, y, rgba);
                out.write(x, y, rgba);
                std::memcpy(last_bytes, pixel, size);
                std::copy(std::begin(inputs_here), std::end(inputs_here), last_inputs);
                remembered = true;
            }
        }
    });
}

// Editor::impostor_soften_translucence_post: the mean of each pixel's 3 x 3 neighbourhood of
// input 0 (edges repeat), every channel.
void softenTranslucence(const Material &, const RenderTarget &target, const std::vector<Ptr<Texture>> &inputs)
{
    PixelPlane out(target.getColorTexture(0));
    const Sampler in(inputs, 0, out.width(), out.height());
    const int w = out.width(), h = out.height();
    forEachRowBand(h, [&](int first, int last) {
        // The three input rows of an output row, read once each rather than three times.
        KernelBuffer<float> rows[3];
        for (KernelBuffer<float> &row : rows)
            row.resize(size_t(w) * 4);
        for (int y = first; y <= last; ++y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int x = 0; x < w; ++x)
                    in.read(x, std::clamp(y + dy, 0, h - 1), &rows[dy + 1][size_t(x) * 4]);
            for (int x = 0; x < w; ++x) {
                float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const float *v = &rows[dy + 1][size_t(std::clamp(x + dx, 0, w - 1)) * 4];
                        for (int c = 0; c < 4; ++c)
                            sum[c] += v[c];
                    }
                }
                float rgba[4];
                for (int c = 0; c < 4; ++c)
                    rgba[c] = sum[c] / 9.0f;
                out.write(x, y, rgba);
            }
        }
    });
}

constexpr PostKernel Kernels[] = {
    {"Editor::impostor_grab_silhouette", grabSilhouette},
    {"Editor::impostor_blend_silhouettes", blendSilhouettes},
    {"Editor::extrude_post", extrude},
    {"Editor::read_channel_post", readChannel},
    {"Editor::write_channel_post", writeChannel},
    {"Editor::impostor_grab_gbuffer_post", grabGBuffer},
    {"Editor::impostor_compose_opacity_map", composeOpacityMap},
    {"Editor::impostor_grab_lighting_post", grabLighting},
    {"Editor::impostor_compose_veg_normal_post", composeVegetationNormal},
    {"Editor::impostor_soften_translucence_post", softenTranslucence},
};

} // namespace

const PostKernel *findPostKernel(const char *name)
{
    for (const PostKernel &kernel : Kernels)
        if (std::strcmp(kernel.name, name) == 0)
            return &kernel;
    return nullptr;
}

const GBuffer *activeGBuffer()
{
    return active;
}

void setActiveGBuffer(const GBuffer *gbuffer)
{
    active = gbuffer;
}

} // namespace Korvane::detail
