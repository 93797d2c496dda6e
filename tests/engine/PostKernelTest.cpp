#include "RenderFixture.h"

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneRender.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>
#include <korvane/testing/RenderThreads.h>

#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

using Korvane::Image;
using Korvane::Material;
using Korvane::Materials;
using Korvane::Ptr;
using Korvane::Render;
using Korvane::RenderTarget;
using Korvane::Texture;
namespace Math = Korvane::Math;

namespace {

using Rgba = std::array<float, 4>;

// An 8 x 8 texture in RGBA8 (or another format) filled by `color(x, y)`.
template <typename Color>
Ptr<Texture> makeTexture(const Color &color, int format = Image::FORMAT_RGBA8)
{
    Ptr<Texture> t = Texture::create();
    t->create2D(8, 8, format);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Rgba c = color(x, y);
            Image::Pixel p;
            p.f = {c[0], c[1], c[2], c[3]};
            p.i = {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)),
                   int(std::lround(c[3] * 255))};
            t->getImage()->set2D(x, y, p);
        }
    }
    return t;
}

Ptr<Texture> blank()
{
    return makeTexture([](int, int) { return Rgba{0, 0, 0, 0}; });
}

Rgba at(const Ptr<Texture> &t, int x, int y)
{
    const Image::Pixel p = t->getImage()->get2D(x, y);
    return {p.f.r, p.f.g, p.f.b, p.f.a};
}

Ptr<Material> kernel(const char *name)
{
    const Ptr<Material> material = Materials::findManualMaterial(name);
    EXPECT_TRUE(material) << name;
    return material;
}

void run(const char *name, const std::vector<Ptr<Texture>> &outputs, const std::vector<Ptr<Texture>> &inputs)
{
    const Ptr<RenderTarget> target = RenderTarget::create();
    for (size_t i = 0; i < outputs.size(); ++i)
        target->bindColorTexture(int(i), outputs[i]);
    kernel(name)->renderScreen(target, inputs);
}

// One covered pixel at (3, 3) of colour (1, 0.5, 0, 0.6).
Rgba seed(int x, int y)
{
    return x == 3 && y == 3 ? Rgba{1.0f, 0.5f, 0.0f, 0.6f} : Rgba{0, 0, 0, 0};
}

int colouredCount(const Ptr<Texture> &t)
{
    int count = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            count += at(t, x, y)[0] > 0.0f;
    return count;
}

} // namespace

TEST_F(RenderFixture, ExtrusionGrowsColoursByOnePixelPerPassAndKeepsCoverage)
{
    const Ptr<Material> extrude = kernel("Editor::extrude_post");
    extrude->setState("is_separate_alpha_texture", 0);
    Ptr<Texture> a = makeTexture(seed);
    Ptr<Texture> b = blank();
    run("Editor::extrude_post", {b}, {a});
    EXPECT_EQ(colouredCount(b), 9);
    EXPECT_EQ(at(b, 3, 3), at(a, 3, 3)) << "a covered pixel keeps its colour and alpha";
    EXPECT_FLOAT_EQ(at(b, 2, 2)[1], at(a, 3, 3)[1]);
    EXPECT_GT(at(b, 2, 2)[3], 0.0f);
    EXPECT_LT(at(b, 2, 2)[3], 0.01f);
    run("Editor::extrude_post", {a}, {b});
    EXPECT_EQ(colouredCount(a), 25);

    // The separate form: coverage comes from and grows in the second texture, while the colour
    // texture's alpha stays as it was everywhere.
    extrude->setState("is_separate_alpha_texture", 1);
    const Ptr<Texture> colour = makeTexture([](int x, int y) {
        return x == 3 && y == 3 ? Rgba{1.0f, 0.0f, 0.0f, 0.25f} : Rgba{0, 0, 0, 0.25f};
    });
    const Ptr<Texture> coverage = makeTexture(seed);
    const Ptr<Texture> colour_out = blank();
    const Ptr<Texture> coverage_out = blank();
    run("Editor::extrude_post", {colour_out, coverage_out}, {colour, coverage});
    EXPECT_EQ(colouredCount(colour_out), 9);
    EXPECT_EQ(at(colour_out, 2, 2)[3], at(colour, 2, 2)[3]);
    EXPECT_GT(at(coverage_out, 4, 4)[3], 0.0f);
    EXPECT_EQ(at(coverage_out, 5, 5)[3], 0.0f);
}

// A picture of many bands of rows: an ellipse of coverage (alpha 0.5) in colours that change
// from pixel to pixel, and other colours without coverage around it.
Ptr<Texture> ellipse(int w, int h)
{
    Ptr<Texture> t = Texture::create();
    t->create2D(w, h, Image::FORMAT_RGBA8);
    unsigned char *p = t->getImage()->getPixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 4) {
            const double dx = (x - w * 0.45) / (w * 0.3), dy = (y - h * 0.55) / (h * 0.35);
            const bool inside = dx * dx + dy * dy < 1.0;
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(x ^ (y * 3));
            p[2] = static_cast<unsigned char>(inside ? 200 : 40);
            p[3] = inside ? 128 : 0;
        }
    }
    return t;
}

// Read through the const image, so that the image keeps its revision.
std::vector<unsigned char> bytesOf(const Ptr<Texture> &t)
{
    const Image &image = *t->getImage().raw();
    return std::vector<unsigned char>(image.getPixels(), image.getPixels() + image.getPixelsSize());
}

// Extrusion on a picture of many bands, on one thread and on several: one ring a pass, every
// other pixel as it was, the same bytes either way. Forms: alpha in the colour texture, and the
// depth map's, an R32F colour beside a separate coverage texture.
TEST_F(RenderFixture, ExtrusionOfALargePicture_OneRingPerPass_SameBytesOnAnyThreads)
{
    constexpr int W = 120, H = 300;
    const Ptr<Material> extrude = kernel("Editor::extrude_post");
    const Ptr<Texture> source = ellipse(W, H);
    const Ptr<Texture> depth = Texture::create();
    depth->create2D(W, H, Texture::FORMAT_DEPTH_R32F);
    for (int i = 0; i < W * H; ++i) {
        const float value = float(i % 977) / 977.0f;
        std::memcpy(depth->getImage()->getPixels() + size_t(i) * 4, &value, 4);
    }
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate coverage" : "coverage in alpha");
        extrude->setState("is_separate_alpha_texture", separate ? 1 : 0);
        const Ptr<Texture> &colour = separate ? depth : source;
        std::vector<std::vector<unsigned char>> results;
        for (const int threads : {1, 7}) {
            Korvane::testing::setRenderThreads(threads);
            const Ptr<Texture> colour_out = texture(W, H, colour->getFormat());
            const Ptr<Texture> coverage_out = texture(W, H);
            if (separate)
                run("Editor::extrude_post", {colour_out, coverage_out}, {colour, source});
            else
                run("Editor::extrude_post", {colour_out}, {colour});
            results.push_back(bytesOf(colour_out));
            if (separate)
                results.push_back(bytesOf(coverage_out));
        }
        Korvane::testing::setRenderThreads(0);
        EXPECT_TRUE(results[0] == results[separate ? 2 : 1]) << "colour";
        if (separate) {
            EXPECT_TRUE(results[1] == results[3]) << "coverage";
        }

        // The pixel rule, from the input's bytes (RGBA8 and R32F both take four a pixel).
        const std::vector<unsigned char> in = bytesOf(source);
        const std::vector<unsigned char> in_colour = bytesOf(colour);
        const auto offset = [](int x, int y) { return (size_t(y) * W + size_t(x)) * 4; };
        const auto covered = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < W && y < H && in[offset(x, y) + 3] != 0;
        };
        const auto value = [&](size_t at, int channel) {
            float v;
            std::memcpy(&v, &in_colour[at], 4);
            return separate ? double(v) : double(in_colour[at + size_t(channel)]);
        };
        int ring = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                double mean[3] = {0.0, 0.0, 0.0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx || dy) && covered(x + dx, y + dy)) {
                            for (int c = 0; c < 3; ++c)
                                mean[c] += value(offset(x + dx, y + dy), c);
                            ++count;
                        }
                    }
                }
                const unsigned char *got = &results[0][offset(x, y)];
                if (covered(x, y) || count == 0) {
                    ASSERT_EQ(std::memcmp(got, &in_colour[offset(x, y)], 4), 0) << x << ", " << y;
                    if (separate) {
                        ASSERT_EQ(std::memcmp(&results[1][offset(x, y)], &in[offset(x, y)], 4), 0) << x << ", " << y;
                    }
                    continue;
                }
                ++ring;
                if (separate) {
                    float v;
                    std::memcpy(&v, got, 4);
                    ASSERT_NEAR(v, mean[0] / count, 1e-5) << x << ", " << y;
                    ASSERT_EQ(results[1][offset(x, y) + 3], 1) << x << ", " << y << ": coverage 1/255";
                    continue;
                }
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(got[c], mean[c] / count, 1.0) << x << ", " << y << " channel " << c;
                ASSERT_EQ(got[3], 1) << x << ", " << y << ": coverage 1/255";
            }
        }
        EXPECT_GT(ring, 100);
    }
}

// The dilation's way of running the pass: back and forth between two textures (and two
// coverage textures in the separate form), each pass reading what the one before wrote. Every
// pass gives the same bytes as the pass run on its own inputs afresh, also when a texture was
// written between passes.
TEST_F(RenderFixture, ExtrusionBackAndForth_SameBytesAsEachPassAfresh)
{
    constexpr int W = 90, H = 110, Passes = 7;
    const Ptr<Material> extrude = kernel("Editor::extrude_post");
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate coverage" : "coverage in alpha");
        extrude->setState("is_separate_alpha_texture", separate ? 1 : 0);
        // Two chains of passes over copies of the same textures, one after the other: `fresh`
        // gets every input rewritten (the same bytes) before each pass, `chained` only where
        // the test writes.
        std::vector<std::vector<unsigned char>> results[2];
        for (const bool fresh : {false, true}) {
            Ptr<Texture> color = ellipse(W, H), scratch = ellipse(W, H);
            Ptr<Texture> alpha = ellipse(W, H), alpha_scratch = ellipse(W, H);
            for (int pass = 0; pass < Passes; ++pass) {
                if (fresh) {
                    for (const Ptr<Texture> &t : {color, scratch, alpha, alpha_scratch})
                        t->getImage()->getPixels();
                }
                if (pass == 4) // a pixel near the object changes between passes
                    scratch->getImage()->getPixels()[(size_t(H / 2) * W + 5) * 4 + 1] = 77;
                if (separate)
                    run("Editor::extrude_post", {color, alpha_scratch}, {scratch, alpha});
                else
                    run("Editor::extrude_post", {color}, {scratch});
                color->swap(scratch);
                alpha_scratch->swap(alpha);
                results[fresh].push_back(bytesOf(scratch));
                results[fresh].push_back(bytesOf(alpha));
            }
        }
        for (size_t i = 0; i < results[0].size(); ++i)
            EXPECT_TRUE(results[0][i] == results[1][i]) << "pass " << i / 2 << (i % 2 ? " coverage" : " colour");
    }
}

// Each allocation in turn refused over the kernels that take buffers in their bands, on
// several threads: extrusion back and forth as the dilation runs it (a whole pass, then passes
// after it), and the translucence's softening. The pass refused throws std::bad_alloc to its
// caller, whichever thread's band ran out, and run again from there the chain ends with the
// bytes of a chain never refused.
TEST_F(RenderFixture, KernelBandsRefusedMemory_PassThrowsToItsCallerAndRunsAgainAlike)
{
    constexpr int W = 64, H = 256;
    kernel("Editor::extrude_post")->setState("is_separate_alpha_texture", 0);
    Korvane::testing::setRenderThreads(4);
    const std::pair<const char *, int> chains[] = {{"Editor::extrude_post", 3},
                                                   {"Editor::impostor_soften_translucence_post", 1}};
    for (const auto &[name, passes] : chains) {
        SCOPED_TRACE(name);
        // Runs the passes from `pass` on, each reading `in` and writing `out`, which then
        // change places; `pass` is the one that threw, if one did.
        const auto runFrom = [name = name, passes = passes](int &pass, const Ptr<Texture> &in, const Ptr<Texture> &out) {
            for (; pass < passes; ++pass) {
                run(name, {out}, {in});
                in->swap(out);
            }
        };
        std::vector<unsigned char> expected;
        {
            int pass = 0;
            const Ptr<Texture> in = ellipse(W, H), out = texture(W, H);
            runFrom(pass, in, out);
            expected = bytesOf(in);
        }
        int refused = 0;
        for (int64_t succeeding = 0;; ++succeeding) {
            const Ptr<Texture> in = ellipse(W, H), out = texture(W, H);
            int pass = 0;
            bool came = false;
            {
                const Korvane::testing::ScopedFailingAllocation failing(succeeding);
                try {
                    runFrom(pass, in, out);
                } catch (const std::bad_alloc &) {
                    ++refused;
                }
                came = failing.failed();
            }
            if (!came)
                break;
            runFrom(pass, in, out);
            ASSERT_TRUE(bytesOf(in) == expected) << succeeding << " allocations before the refused one";
        }
        EXPECT_GT(refused, 0);
    }
    Korvane::testing::setRenderThreads(0);
}

TEST_F(RenderFixture, ChannelAndBlendKernelsCombineTheirInputs)
{
    const auto left = [](int x, int) { return x < 4 ? Rgba{0.2f, 0.4f, 0.6f, 1.0f} : Rgba{0, 0, 0, 0}; };
    const auto top = [](int, int y) { return y >= 4 ? Rgba{1.0f, 0.0f, 0.0f, 0.8f} : Rgba{0, 0, 0, 0}; };
    const Ptr<Texture> a = makeTexture(left);
    const Ptr<Texture> b = makeTexture(top);
    const Ptr<Texture> out = blank();

    const struct
    {
        const char *name;
        std::vector<std::pair<const char *, int>> states;
        int x, y;
        Rgba expected;
    } cases[] = {
        {"Editor::read_channel_post", {{"channel", 2}}, 1, 1, {0.6f, 0.6f, 0.6f, 0.6f}},
        {"Editor::read_channel_post", {{"channel", 3}}, 6, 1, {0, 0, 0, 0}},
        {"Editor::write_channel_post", {{"in_channel", 3}, {"out_channel", 0}}, 1, 6, {0.8f, 0.4f, 0.6f, 1.0f}},
        {"Editor::write_channel_post", {{"in_channel", 0}, {"out_channel", 3}}, 1, 1, {0.2f, 0.4f, 0.6f, 0.0f}},
        {"Editor::impostor_blend_silhouettes", {}, 1, 6, {1.0f, 0.4f, 0.6f, 1.0f}},
        {"Editor::impostor_blend_silhouettes", {}, 6, 1, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        for (const auto &state : c.states)
            kernel(c.name)->setState(state.first, state.second);
        run(c.name, {out}, {a, b});
        const Rgba got = at(out, c.x, c.y);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[size_t(i)], c.expected[size_t(i)], 1.0f / 255.0f) << c.name << " channel " << i;
    }
}

TEST_F(RenderFixture, GBufferGrabModesReadTheirFields)
{
    // The tower seen face on, from inside the render's first event: each grab mode at the
    // middle of the view, and the background.
    const Ptr<Korvane::ObjectMeshStatic> node = tower();
    const Ptr<Korvane::Viewport> viewport = Korvane::Viewport::create();
    struct Grabs
    {
        std::vector<Ptr<Texture>> out;
        void onEvent()
        {
            const Ptr<Material> material = Materials::findManualMaterial("Editor::impostor_grab_gbuffer_post");
            material->setParameterFloat("impostor_plane_distance", 38.0f);
            for (int mode = 0; mode < 9; ++mode) {
                material->setState("grab_mode", mode);
                const Ptr<RenderTarget> target = Korvane::Renderer::getPostRenderTarget();
                target->bindColorTexture(0, out[size_t(mode)]);
                material->renderScreen(target, {});
                target->unbindColorTextures();
            }
        }
    } grabs;
    for (int mode = 0; mode < 9; ++mode)
        grabs.out.push_back(texture(8, 8, mode == 8 ? Texture::FORMAT_DEPTH_R32F : Image::FORMAT_RGBA8));
    viewport->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(&grabs, &Grabs::onEvent));
    // 8 x 8 pixels over 1.6 units: the middle 4 x 4 pixels show the face.
    viewport->renderNodeTexture2D(orthoFromPlusY({0.0, 0.0, 2.5}, 10.0, 0.8f), node, texture(8, 8));

    const float c[3] = {FaceColor[0], FaceColor[1], FaceColor[2]};
    const Rgba expected[9] = {
        {c[0], c[1], c[2], 1},
        {c[0], c[1], c[2], 1},
        {0.5f, 0.5f, 1.0f, 1},
        {0.2f * c[0], 0.2f * c[1], 0.2f * c[2], 1},
        {0.2f, 0.2f, 0.2f, 1}, // no lights in the world: the ambient share alone
        {1, 1, 1, 1},
        {1, 1, 1, 1},
        {0, 0, 0, 1},
        {0.25f, 0, 0, 0}, // depth 9.5 over 38; R32F has one channel
    };
    for (int mode = 0; mode < 9; ++mode) {
        const Rgba got = at(grabs.out[size_t(mode)], 4, 4);
        const int channels = mode == 8 ? 1 : 4;
        for (int i = 0; i < channels; ++i)
            EXPECT_NEAR(got[size_t(i)], expected[mode][size_t(i)], 1.5f / 255.0f) << "mode " << mode << " channel " << i;
        if (mode != 8) {
            EXPECT_EQ(at(grabs.out[size_t(mode)], 0, 0)[3], 0.0f) << "mode " << mode << ": background coverage";
        }
    }
}

TEST_F(RenderFixture, ComposeAndFilterKernels)
{
    // Opacity map over a 2 x 1 atlas of 4 x 8 cells: only the left cell is covered.
    const Ptr<Material> compose = kernel("Editor::impostor_compose_opacity_map");
    compose->setParameterFloat4("impostor_transform", {2, 1, 0, 0});
    const Ptr<Texture> atlas = makeTexture([](int x, int) { return Rgba{0, 0, 0, x < 4 ? 1.0f : 0.0f}; });
    const Ptr<Texture> out = blank();
    run("Editor::impostor_compose_opacity_map", {out}, {atlas});
    EXPECT_EQ(at(out, 1, 1), (Rgba{1, 0, 1, 1}));
    EXPECT_EQ(at(out, 5, 1), (Rgba{0, 1, 0, 1}));

    // Vegetation normal: lit from the right more than from the left, evenly up and down.
    const auto grey = [](float v) { return [v](int, int) { return Rgba{v, v, v, 1}; }; };
    run("Editor::impostor_compose_veg_normal_post", {out},
        {makeTexture(grey(0.8f)), makeTexture(grey(0.2f)), makeTexture(grey(0.4f)), makeTexture(grey(0.4f))});
    const Rgba n = at(out, 2, 2);
    EXPECT_NEAR(n[0], 0.6f * 0.5f + 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(n[1], 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(n[2], 0.8f * 0.5f + 0.5f, 1.0f / 255.0f);

    // Soften: a 3 x 3 mean.
    run("Editor::impostor_soften_translucence_post", {out},
        {makeTexture([](int x, int y) { return x == 3 && y == 3 ? Rgba{0.9f, 0.9f, 0.9f, 0.9f} : Rgba{0, 0, 0, 0}; })});
    EXPECT_NEAR(at(out, 4, 4)[0], 0.1f, 1.0f / 255.0f);
    EXPECT_EQ(at(out, 5, 5)[0], 0.0f);
}

TEST_F(RenderFixture, ManualMaterialsAreKeptAndUnknownNamesGiveNone)
{
    EXPECT_EQ(Materials::findManualMaterial("Editor::extrude_post").get(),
              Materials::findManualMaterial("Editor::extrude_post").get());
    EXPECT_TRUE(Materials::findManualMaterial("Korvane::debug_lights"));
    EXPECT_FALSE(Materials::findManualMaterial("Editor::no_such_post"));
}

TEST_F(RenderFixture, ReadBackIsSynchronousAndTheAsyncFormWaitsForTheNextFrame)
{
    struct Sink
    {
        std::vector<Ptr<Image>> images;
        void take(Ptr<Image> image) { images.push_back(image); }
    } sink;
    const Ptr<Texture> source = makeTexture(seed);
    Render::transferTextureToImage(Korvane::MakeCallback(&sink, &Sink::take), source);
    ASSERT_EQ(sink.images.size(), 1u);
    EXPECT_EQ(sink.images[0]->getWidth(), 8);
    EXPECT_NEAR(sink.images[0]->get2D(3, 3).f.a, 0.6f, 1.0f / 255.0f);

    Render::asyncTransferTextureToImage(nullptr, Korvane::MakeCallback(&sink, &Sink::take), source);
    EXPECT_EQ(sink.images.size(), 1u);
    Korvane::Engine::get()->iterate();
    ASSERT_EQ(sink.images.size(), 2u);
    EXPECT_EQ(sink.images[1]->getFormat(), Image::FORMAT_RGBA8);
}

TEST_F(RenderFixture, RefusedTexturesAndEmptyMaterialsAreLogged)
{
    Korvane::testing::LogCapture log;
    const Ptr<Texture> t = Texture::create();
    EXPECT_FALSE(t->create2D(16385, 4, Image::FORMAT_RGBA8));
    EXPECT_TRUE(t->isEmpty());
    const Ptr<Image> huge = Image::create(16385, 1, Image::FORMAT_R8);
    EXPECT_FALSE(Texture::create(huge));
    EXPECT_TRUE(log.contains("16385x4 is refused"));
    EXPECT_TRUE(log.contains("16385x1 is refused"));
}
