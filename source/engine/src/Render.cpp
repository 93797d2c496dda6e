/*
 * Holds process-wide render settings and state in function-local singletons: a settings record
 * reached through macro-made getter and setter pairs, a stack of viewport rectangles, the post
 * render target and the editor camera. Each texture-to-image transfer reads the texture back at
 * the moment of the call. The synchronous form runs its callback at once, while the asynchronous
 * form queues the image, stamped with the engine's frame number, until deliverAsyncTransfers runs
 * in a later frame. The testing hooks override the reported API and the flip flag through atomics.
 */
#include <korvane/KorvaneRender.h>

#include "TextureStreaming.h"

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/testing/RenderAPI.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

namespace {

// A negative value means no override, and getAPI then reports API_VULKAN.
std::atomic<int> renderAPIOverride{-1};
std::atomic<bool> flipped{false};

// Indexed by preset number; setSSRTGIPreset clamps into this table's four entries.
constexpr const char *SSRTGIPresetNames[] = {"Low", "Medium", "High", "Ultra"};

struct Settings
{
    int shaders_compile_mode = 0;
    float supersampling = 1.0f;
    float distance_scale = 1.0f;
    // Index 1 in SSRTGIPresetNames, "Medium".
    int ssrtgi_preset = 1;
    bool ssao = true;
    float ssao_intensity = 1.0f;
    float ssao_intensity_reflection = 1.0f;
    bool ssao_cavity = false;
    float ssao_cavity_intensity = 1.0f;
    float ssao_cavity_radius = 1.0f;
    float ssao_threshold = 0.5f;
    bool shadows = true;
    float shadow_distance = 100.0f;
    float exposure_adaptation = 1.0f;
    float white_balance_adaptation_time = 1.0f;
    int viewport_mode = 0;
    bool force_streaming = false;
    std::vector<std::string> debug_materials;
};

// A transfer's callbacks are owned from the call that hands them over, so one whose read-back or
// run is refused memory is deleted all the same.
using ImageCallback = std::unique_ptr<CallbackBase1<Ptr<Image>>>;

struct PendingTransfer
{
    // The engine frame at the time of the request, or 0 when no engine exists.
    uint64_t frame;
    Ptr<Image> image;
    ImageCallback begin;
    ImageCallback end;
};

// GUI thread only, like the renderer.
Settings &settings()
{
    static Settings *instance = new Settings; // never destroyed, like the other services
    return *instance;
}

std::vector<PendingTransfer> &pendingTransfers()
{
    static std::vector<PendingTransfer> *instance = new std::vector<PendingTransfer>;
    return *instance;
}

Ptr<Image> readBack(const Ptr<Texture> &texture)
{
    // A null or empty texture still yields an image from Image::create(), so the callbacks run
    // either way.
    if (!texture || texture->isEmpty())
        return Image::create();
    return Image::create(texture->getImage());
}

uint64_t currentFrame()
{
    const Engine *engine = Engine::get();
    // With no engine the stamp and the current frame are both 0, and a transfer stamped 0 is
    // delivered only once the frame number passes 0.
    return engine ? engine->getFrame() : 0;
}

void runOnce(const ImageCallback &callback, const Ptr<Image> &image)
{
    // Either callback of a transfer may be null and is then skipped.
    if (callback)
        callback->run(image);
}

Ptr<Camera> &editorCamera()
{
    static Ptr<Camera> camera;
    return camera;
}

} // namespace

int Render::getAPI()
{
    const int api = renderAPIOverride.load();
    return api >= 0 ? api : API_VULKAN;
}

void Render::setEditorCamera(const Ptr<Camera> &camera)
{
    editorCamera() = camera;
}

Ptr<Camera> Render::getEditorCamera()
{
    return editorCamera();
}

bool Render::isFlipped()
{
    return flipped.load();
}

// Each use defines a plain getter and setter over one Settings field, with no range check.
#define KORVANE_RENDER_SETTING(Type, Getter, Setter, field)                                                          \
    Type Render::Getter()                                                                                           \
    {                                                                                                               \
        return settings().field;                                                                                    \
    }                                                                                                               \
    void Render::Setter(Type value)                                                                                 \
    {                                                                                                               \
        settings().field = value;                                                                                   \
    }

KORVANE_RENDER_SETTING(int, getShadersCompileMode, setShadersCompileMode, shaders_compile_mode)
KORVANE_RENDER_SETTING(float, getSupersampling, setSupersampling, supersampling)
KORVANE_RENDER_SETTING(float, getDistanceScale, setDistanceScale, distance_scale)
KORVANE_RENDER_SETTING(bool, isSSAO, setSSAO, ssao)
KORVANE_RENDER_SETTING(float, getSSAOIntensity, setSSAOIntensity, ssao_intensity)
KORVANE_RENDER_SETTING(float, getSSAOIntensityReflection, setSSAOIntensityReflection, ssao_intensity_reflection)
KORVANE_RENDER_SETTING(bool, isSSAOCavity, setSSAOCavity, ssao_cavity)
KORVANE_RENDER_SETTING(float, getSSAOCavityIntensity, setSSAOCavityIntensity, ssao_cavity_intensity)
KORVANE_RENDER_SETTING(float, getSSAOCavityRadius, setSSAOCavityRadius, ssao_cavity_radius)
KORVANE_RENDER_SETTING(float, getSSAOThreshold, setSSAOThreshold, ssao_threshold)
KORVANE_RENDER_SETTING(bool, isShadows, setShadows, shadows)
KORVANE_RENDER_SETTING(float, getShadowDistance, setShadowDistance, shadow_distance)
KORVANE_RENDER_SETTING(float, getExposureAdaptation, setExposureAdaptation, exposure_adaptation)
KORVANE_RENDER_SETTING(float, getWhiteBalanceAdaptationTime, setWhiteBalanceAdaptationTime,
                       white_balance_adaptation_time)
KORVANE_RENDER_SETTING(int, getViewportMode, setViewportMode, viewport_mode)
KORVANE_RENDER_SETTING(bool, isForceStreaming, setForceStreaming, force_streaming)

#undef KORVANE_RENDER_SETTING

int Render::getSSRTGIPreset()
{
    return settings().ssrtgi_preset;
}

void Render::setSSRTGIPreset(int preset)
{
    // For example, 7 is stored as 3 ("Ultra") and -2 as 0 ("Low").
    settings().ssrtgi_preset = std::clamp(preset, 0, getSSRTGIPresetNumNames() - 1);
}

int Render::getSSRTGIPresetNumNames()
{
    return int(std::size(SSRTGIPresetNames));
}

const char *Render::getSSRTGIPresetName(int preset)
{
    // Out-of-range presets give an empty string, never null.
    return preset >= 0 && preset < getSSRTGIPresetNumNames() ? SSRTGIPresetNames[preset] : "";
}

void Render::memoryClear()
{
    detail::TextureStreaming::unloadAll();
}

void Render::clearDebugMaterials()
{
    settings().debug_materials.clear();
}

void Render::addDebugMaterial(const char *name)
{
    // Null and empty names are ignored; repeated names are appended again.
    if (name && *name)
        settings().debug_materials.emplace_back(name);
}

int Render::getNumDebugMaterials()
{
    return int(settings().debug_materials.size());
}

const char *Render::getDebugMaterial(int index)
{
    const std::vector<std::string> &names = settings().debug_materials;
    // The returned text lives inside the vector, so adding or clearing debug materials can
    // invalidate it.
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)].c_str() : "";
}

bool Render::hasDebugMaterial(const char *name)
{
    const std::vector<std::string> &names = settings().debug_materials;
    return name && std::find(names.begin(), names.end(), name) != names.end();
}

void Render::transferTextureToImage(CallbackBase1<Ptr<Image>> *callback, const Ptr<Texture> &texture)
{
    // Ownership is taken before the read-back, so the callback is deleted after running or if
    // readBack throws.
    const ImageCallback owned(callback);
    runOnce(owned, readBack(texture));
}

void Render::asyncTransferTextureToImage(CallbackBase1<Ptr<Image>> *begin, CallbackBase1<Ptr<Image>> *end,
                                         const Ptr<Texture> &texture)
{
    // Both callbacks are owned before the queue grows, so a failed push_back still deletes them.
    ImageCallback owned_begin(begin);
    ImageCallback owned_end(end);
    pendingTransfers().push_back({currentFrame(), readBack(texture), std::move(owned_begin), std::move(owned_end)});
}

bool Render::hasPendingAsyncTransfers()
{
    return !pendingTransfers().empty();
}

void Render::deliverAsyncTransfers()
{
    // Requests made during this frame (stamped with its number) wait for the next one.
    const uint64_t frame = currentFrame();
    std::vector<PendingTransfer> &pending = pendingTransfers();
    std::vector<PendingTransfer> due;
    // Transfers stamped before the current frame move to the front; stable_partition keeps their
    // request order.
    const auto later = std::stable_partition(pending.begin(), pending.end(),
                                             [frame](const PendingTransfer &t) { return t.frame < frame; });
    // The due transfers are moved out and erased before any callback runs, so a callback that
    // queues a new transfer only appends to the pending list.
    due.assign(std::make_move_iterator(pending.begin()), std::make_move_iterator(later));
    pending.erase(pending.begin(), later);
    for (PendingTransfer &transfer : due) {
        // Both callbacks receive the same image: begin first, then end.
        runOnce(transfer.begin, transfer.image);
        runOnce(transfer.end, transfer.image);
    }
}

void Render::renderTexture2D(const Ptr<Camera> &camera, const Ptr<Texture> &texture, int width, int height, int hdr,
                             int skip_flags)
{
    // A viewport of its own for each call, so its G-buffer goes with it.
    const Ptr<Viewport> viewport = Viewport::create();
    viewport->setSkipFlags(skip_flags);
    viewport->renderTexture2D(camera, texture, width, height, hdr);
}

namespace {

struct ViewportRect
{
    int x = 0, y = 0, width = 0, height = 0;
};

struct RenderStates
{
    ViewportRect current;
    std::vector<ViewportRect> saved;
};

RenderStates &renderStates()
{
    static RenderStates *instance = new RenderStates;
    return *instance;
}

Ptr<RenderTarget> &postRenderTarget()
{
    static Ptr<RenderTarget> *instance = new Ptr<RenderTarget>;
    return *instance;
}

} // namespace

void RenderState::saveState()
{
    // Pushes a copy of the current rectangle; restoreState on an empty stack leaves the current
    // rectangle as it is.
    renderStates().saved.push_back(renderStates().current);
}

void RenderState::restoreState()
{
    RenderStates &states = renderStates();
    if (states.saved.empty())
        return;
    states.current = states.saved.back();
    states.saved.pop_back();
}

void RenderState::clearStates(bool all)
{
    // Only a true argument does anything: it zeroes the current rectangle and leaves saved states
    // on the stack.
    if (all)
        renderStates().current = {};
}

void RenderState::setViewport(int x, int y, int width, int height)
{
    renderStates().current = {x, y, width, height};
}

int RenderState::getViewportWidth()
{
    return renderStates().current.width;
}

int RenderState::getViewportHeight()
{
    return renderStates().current.height;
}

Ptr<RenderTarget> Renderer::getPostRenderTarget()
{
    return postRenderTarget();
}

void Renderer::setPostRenderTarget(const Ptr<RenderTarget> &target)
{
    postRenderTarget() = target;
}

namespace testing {

void setRenderAPI(int api)
{
    // Read back through getAPI, where any negative value restores the Vulkan default.
    renderAPIOverride.store(api);
}

void setRenderFlipped(bool value)
{
    flipped.store(value);
}

} // namespace testing

} // namespace Korvane
