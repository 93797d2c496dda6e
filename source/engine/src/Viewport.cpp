/*
 * Renders nodes through a camera into a software G-buffer sized to the target, collects lights as
 * node_light_usage_ asks, and then runs three event groups while that G-buffer is the active post
 * target. For a texture target it writes the lit result into the texture's image. The G-buffer is
 * reused from one render to the next unless the picture is large.
 */
#include <korvane/KorvaneViewport.h>

#include "PostKernels.h"
#include "SoftwareRenderer.h"
#include "TexturePixels.h"
#include "Workers.h"

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>

#include <QScopeGuard>

#include <cstring>

namespace Korvane {

namespace {

// Above this many pixels a render gives its G-buffer back when it ends. An impostor view at
// the creator's defaults (512 pixels a cell, supersampled 4 times) keeps it for the next view.
constexpr int64_t LargeRenderPixels = 2048 * 2048;

std::vector<Ptr<Node>> toRoots(const Vector<Ptr<Node>> &nodes)
{
    std::vector<Ptr<Node>> roots;
    roots.reserve(nodes.size());
    for (const Ptr<Node> &node : nodes)
        roots.push_back(node);
    return roots;
}

std::vector<Ptr<Node>> worldRoots()
{
    Vector<Ptr<Node>> roots;
    World::getRootNodes(roots);
    return toRoots(roots);
}

// "-video_app null" starts an engine that draws nothing.
bool drawsNothing()
{
    const Engine *engine = Engine::get();
    // Without an engine the render still draws.
    return engine && std::strcmp(engine->getVideoApp(), "null") == 0;
}

} // namespace

Viewport::Viewport()
    : gbuffer_(std::make_unique<detail::GBuffer>())
    , post_target_(RenderTarget::create())
{
    post_target_->gbuffer_ = true;
}

Viewport::~Viewport() = default;

Ptr<Viewport> Viewport::create()
{
    return Ptr<Viewport>(new Viewport);
}

void Viewport::renderNode(const Ptr<Camera> &camera, const Ptr<Node> &node)
{
    // Screen-sized, with no texture, so nothing is composed; the events still run on the G-buffer.
    render(camera, {node}, RenderState::getViewportWidth(), RenderState::getViewportHeight(), {});
}

void Viewport::renderNodes(const Ptr<Camera> &camera, const Vector<Ptr<Node>> &nodes)
{
    render(camera, toRoots(nodes), RenderState::getViewportWidth(), RenderState::getViewportHeight(), {});
}

void Viewport::renderNodeTexture2D(const Ptr<Camera> &camera, const Ptr<Node> &node, const Ptr<Texture> &texture)
{
    if (texture)
        render(camera, {node}, texture->getWidth(), texture->getHeight(), texture);
}

void Viewport::renderNodesTexture2D(const Ptr<Camera> &camera, const Vector<Ptr<Node>> &nodes,
                                    const Ptr<Texture> &texture)
{
    if (texture)
        render(camera, toRoots(nodes), texture->getWidth(), texture->getHeight(), texture);
}

void Viewport::renderTexture2D(const Ptr<Camera> &camera, const Ptr<Texture> &texture, int width, int height, int hdr)
{
    if (!texture)
        return;
    const int format = hdr ? Image::FORMAT_RGBA16 : Image::FORMAT_RGBA8;
    // The texture is remade only when its size or format differs, keeping its flags; if remaking
    // fails, nothing is rendered.
    if ((texture->getWidth() != width || texture->getHeight() != height || texture->getFormat() != format) &&
        !texture->create2D(width, height, format, texture->getFlags()))
        return;
    render(camera, worldRoots(), width, height, texture);
}

void Viewport::render(const Ptr<Camera> &camera, std::vector<Ptr<Node>> roots, int width, int height,
                      const Ptr<Texture> &texture)
{
    if (!camera) {
        Log::error("Viewport: a render needs a camera\n");
        return;
    }
    // Refused sizes return before the G-buffer is reset, so it keeps the last render.
    if (width < 1 || height < 1 || width > Texture::MAX_SIZE || height > Texture::MAX_SIZE) {
        Log::error("Viewport: a render of %dx%d is refused\n", width, height);
        return;
    }
    detail::GBuffer &gbuffer = *gbuffer_;
    gbuffer.reset(width, height);
    // With the null video app the G-buffer stays as reset, and the events still run.
    if (!drawsNothing()) {
        detail::SceneDraw scene;
        scene.roots = roots;
        scene.white_albedo = Render::hasDebugMaterial("Korvane::debug_lights");
        detail::rasterize(*camera.get(), scene, gbuffer);
        // Any other usage collects no lights.
        if (node_light_usage_ == USAGE_WORLD_LIGHT)
            detail::collectLights(*camera.get(), worldRoots(), gbuffer.lights);
        else if (node_light_usage_ == USAGE_NODE_LIGHT)
            detail::collectLights(*camera.get(), roots, gbuffer.lights);
    }
    {
        // The G-buffer is the post target while the events run; a render inside an event puts
        // the outer one back when it ends, also when an event runs out of memory.
        const detail::GBuffer *outer = detail::activeGBuffer();
        const Ptr<RenderTarget> outer_target = Renderer::getPostRenderTarget();
        detail::setActiveGBuffer(&gbuffer);
        Renderer::setPostRenderTarget(post_target_);
        // The guard runs when the block ends, also when an event throws, putting back the G-buffer
        // and post target that were active before.
        const auto restore = qScopeGuard([this, outer, &outer_target] {
            post_target_->unbindColorTextures();
            detail::setActiveGBuffer(outer);
            Renderer::setPostRenderTarget(outer_target);
        });
        // The three event groups run in this order, each seeing the G-buffer as the post target.
        end_opacity_gbuffer_.run();
        end_ssrtgi_.run();
        begin_composite_deferred_.run();
    }
    if (texture)
        compose(texture);
    // A large picture's buffers are not kept for the next render.
    if (int64_t(width) * height > LargeRenderPixels)
        *gbuffer_ = detail::GBuffer();
}

void Viewport::compose(const Ptr<Texture> &texture) const
{
    const detail::GBuffer &gbuffer = *gbuffer_;
    // Uncovered pixels are transparent when the background is skipped, and opaque otherwise.
    const float background_alpha = (skip_flags_ & SKIP_BACKGROUND) ? 0.0f : 1.0f;
    const Ptr<Image> &image = texture->getImage();
    if (image->getFormat() == Image::FORMAT_RGBA8 && image->getWidth() == gbuffer.width &&
        image->getHeight() == gbuffer.height) {
        // The common case without conversions: RGBA8 at the render's size.
        const uint32_t background = background_alpha > 0.0f ? 0xff000000u : 0u;
        unsigned char *pixels = image->getPixels();
        // Row bands may run on several threads, so each band keeps its own last-value cache.
        detail::forEachRowBand(gbuffer.height, [&](int first, int last) {
            // Neighbours mostly share albedo and normal (flat faces): the last lit value serves again.
            uint32_t last_albedo = 0, last_normal = 0, last_lit = background;
            for (int i = first * gbuffer.width; i < (last + 1) * gbuffer.width; ++i) {
                uint32_t value = background;
                if (gbuffer.covered(i)) {
                    // Lighting is read again only when albedo or normal differs from the last
                    // covered pixel in the band; a run of equal pixels on a flat face costs one
                    // read.
                    if (gbuffer.albedo[size_t(i)] != last_albedo || gbuffer.normal[size_t(i)] != last_normal) {
                        last_albedo = gbuffer.albedo[size_t(i)];
                        last_normal = gbuffer.normal[size_t(i)];
                        last_lit = gbuffer.readLitRgba8(i);
                    }
                    value = last_lit;
                }
                // memcpy writes the four bytes without needing the pixel address to be aligned for
                // uint32_t.
                std::memcpy(pixels + size_t(i) * 4, &value, 4);
            }
        });
        return;
    }
    // Any other format or size: each output pixel takes the G-buffer sample that sampleIndex maps
    // it to.
    detail::PixelPlane out(texture);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const int i = gbuffer.sampleIndex(x, y, out.width(), out.height());
            float rgba[4] = {0.0f, 0.0f, 0.0f, background_alpha};
            if (gbuffer.covered(i)) {
                gbuffer.readLit(i, rgba);
                rgba[3] = 1.0f;
            }
            out.write(x, y, rgba);
        }
    }
}

} // namespace Korvane
