#pragma once

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneVector.h>

#include <memory>
#include <vector>

namespace Korvane {

namespace detail {
struct GBuffer;
} // namespace detail

// Renders nodes or the world through a camera with the CPU renderer. A render fills a
// G-buffer (coverage, albedo, view-space normal, linear depth), raises the three render events
// in the order the stages run (end of the opacity G-buffer, end of SSRTGI, beginning of the
// deferred composite) with the G-buffer as Renderer::getPostRenderTarget, and, for the
// texture forms, writes the lit colour: albedo * (0.2 + the Lambert terms of the lights in
// use), over a black background. Renders without a texture draw at the size of
// RenderState's viewport. Memory is taken for the render's size only and kept for the next
// render unless the picture is larger than twice 1080p. A render whose buffers memory has no
// room for throws std::bad_alloc and draws nothing; the viewport stays usable. GUI thread only.
class Viewport : public APIInterface
{
public:
    enum
    {
        // The background is left transparent: alpha 0 where nothing was drawn.
        SKIP_BACKGROUND = 1 << 1,
        SKIP_POSTEFFECTS = 1 << 4,
    };
    enum
    {
        // The lights of the world.
        USAGE_WORLD_LIGHT = 0,
        // No light at all.
        USAGE_NO_LIGHT = 1,
        // Only the lights among the rendered nodes.
        USAGE_NODE_LIGHT = 2,
    };

    static Ptr<Viewport> create();

    // 0 full, 1 G-buffer, 2 G-buffer and composite; kept for the tools, every mode draws alike.
    int getRenderMode() const { return render_mode_; }
    void setRenderMode(int mode) { render_mode_ = mode; }
    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    int getSkipFlags() const { return skip_flags_; }
    void setSkipFlags(int flags) { skip_flags_ = flags; }
    void appendSkipFlags(int flags) { skip_flags_ |= flags; }
    void removeSkipFlags(int flags) { skip_flags_ &= ~flags; }
    int getNodeLightUsage() const { return node_light_usage_; }
    void setNodeLightUsage(int usage) { node_light_usage_ = usage; }
    // Kept for the tools; the renderer draws no environment. Null clears it.
    const char *getEnvironmentTexturePath() const { return environment_path_.get(); }
    void setEnvironmentTexturePath(const char *path) { environment_path_ = path ? path : ""; }

    // The enabled nodes of the hierarchy of `node` / of every node of `nodes`.
    void renderNode(const Ptr<Camera> &camera, const Ptr<Node> &node);
    void renderNodes(const Ptr<Camera> &camera, const Vector<Ptr<Node>> &nodes);
    // The same into the texture, at its size.
    void renderNodeTexture2D(const Ptr<Camera> &camera, const Ptr<Node> &node, const Ptr<Texture> &texture);
    void renderNodesTexture2D(const Ptr<Camera> &camera, const Vector<Ptr<Node>> &nodes, const Ptr<Texture> &texture);
    // The world into the texture, which becomes width x height in RGBA8, or RGBA16 with `hdr`,
    // when it is not already. Nothing (logged) for a refused size.
    void renderTexture2D(const Ptr<Camera> &camera, const Ptr<Texture> &texture, int width, int height, int hdr = 0);

    Event<> &getEventEndOpacityGBuffer() { return end_opacity_gbuffer_; }
    Event<> &getEventEndSSRTGI() { return end_ssrtgi_; }
    Event<> &getEventBeginCompositeDeferred() { return begin_composite_deferred_; }

private:
    Viewport();
    ~Viewport() override;

    void render(const Ptr<Camera> &camera, std::vector<Ptr<Node>> roots, int width, int height,
                const Ptr<Texture> &texture);
    void compose(const Ptr<Texture> &texture) const;

    int render_mode_ = 0;
    int mode_ = 0;
    int skip_flags_ = 0;
    int node_light_usage_ = USAGE_WORLD_LIGHT;
    String environment_path_;
    EventInvoker<> end_opacity_gbuffer_;
    EventInvoker<> end_ssrtgi_;
    EventInvoker<> begin_composite_deferred_;
    std::unique_ptr<detail::GBuffer> gbuffer_;
    Ptr<RenderTarget> post_target_;
};

} // namespace Korvane
