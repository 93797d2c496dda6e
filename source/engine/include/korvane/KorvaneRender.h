#pragma once

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvanePtr.h>

namespace Korvane {

class RenderTarget;
class Texture;

// The renderer's settings and services, and the camera each engine frame draws the world from.
// The stand-in draws with a CPU renderer (Viewport); the quality settings here are kept so that
// tools can save, change and restore them, and do not change its pictures. GUI thread only.
class Render
{
public:
    enum API { API_NULL = 0, API_DIRECT3D11 = 1, API_DIRECT3D12 = 2, API_VULKAN = 3 };

    // The API the engine renders with: Vulkan unless a test says otherwise.
    static int getAPI();
    // Shaders compiled since the start; the stand-in compiles none, tests set the figure.
    static int getNumCompiledShaders();

    // The camera of the editor's viewport that each engine frame draws from; the editor hands
    // it over after every frame. Empty: frames draw nothing.
    static void setEditorCamera(const Ptr<Camera> &camera);
    static Ptr<Camera> getEditorCamera();

    // Whether read-back images arrive top row first. The renderer draws bottom row first, so
    // false unless a test says otherwise.
    static bool isFlipped();

    // Forced streaming loads only the textures of surfaces a frame draws, instead of every
    // texture the world's enabled surfaces use. Off by default.
    static bool isForceStreaming();
    static void setForceStreaming(bool enabled);
    // Unloads every streamed texture; the next frames load again what they need.
    static void memoryClear();

    // Kept settings.
    static int getShadersCompileMode();
    static void setShadersCompileMode(int mode);
    static float getSupersampling();
    static void setSupersampling(float supersampling);
    static float getDistanceScale();
    static void setDistanceScale(float scale);
    static int getSSRTGIPreset();
    static void setSSRTGIPreset(int preset);
    static int getSSRTGIPresetNumNames();
    static const char *getSSRTGIPresetName(int preset);
    static bool isSSAO();
    static void setSSAO(bool enabled);
    static float getSSAOIntensity();
    static void setSSAOIntensity(float intensity);
    static float getSSAOIntensityReflection();
    static void setSSAOIntensityReflection(float intensity);
    static bool isSSAOCavity();
    static void setSSAOCavity(bool enabled);
    static float getSSAOCavityIntensity();
    static void setSSAOCavityIntensity(float intensity);
    static float getSSAOCavityRadius();
    static void setSSAOCavityRadius(float radius);
    static float getSSAOThreshold();
    static void setSSAOThreshold(float threshold);
    static bool isShadows();
    static void setShadows(bool enabled);
    static float getShadowDistance();
    static void setShadowDistance(float distance);
    static float getExposureAdaptation();
    static void setExposureAdaptation(float adaptation);
    static float getWhiteBalanceAdaptationTime();
    static void setWhiteBalanceAdaptationTime(float time);
    // The viewport mode new renders of the main window use.
    static int getViewportMode();
    static void setViewportMode(int mode);

    // Materials drawn in place of every surface's own, by name. "Korvane::debug_lights" draws
    // every surface white, so a picture shows the light alone.
    static void clearDebugMaterials();
    static void addDebugMaterial(const char *name);
    static int getNumDebugMaterials();
    static const char *getDebugMaterial(int index);
    static bool hasDebugMaterial(const char *name);

    // Reads the texture back into a new image (a depth texture arrives as R32F) and calls the
    // callback with it before returning; the callback is then deleted. An empty texture gives
    // an empty image.
    static void transferTextureToImage(CallbackBase1<Ptr<Image>> *callback, const Ptr<Texture> &texture);
    // Copies the texture now and delivers the image at the end of the next engine frame:
    // `begin` (may be null) and then `end` are called with it and deleted.
    static void asyncTransferTextureToImage(CallbackBase1<Ptr<Image>> *begin, CallbackBase1<Ptr<Image>> *end,
                                            const Ptr<Texture> &texture);
    // Whether a read-back waits for the next engine frame.
    static bool hasPendingAsyncTransfers();

    // Renders the world as Viewport::renderTexture2D does, through a viewport of the engine's
    // own with these skip flags.
    static void renderTexture2D(const Ptr<Camera> &camera, const Ptr<Texture> &texture, int width, int height,
                                int hdr, int skip_flags);

private:
    friend class Engine;

    // Delivers the read-backs queued before the frame began.
    static void deliverAsyncTransfers();
};

// The pixel rectangle renders draw into when they have no texture of their own, with a stack
// of saved states.
class RenderState
{
public:
    static void saveState();
    // Back to the state last saved; nothing without a saved state.
    static void restoreState();
    // Resets the current state; `all` also clears the viewport rectangle.
    static void clearStates(bool all = false);
    static void setViewport(int x, int y, int width, int height);
    static int getViewportWidth();
    static int getViewportHeight();
};

// The render under way.
class Renderer
{
public:
    // The G-buffer as a render target while a viewport's render events run; empty otherwise.
    static Ptr<RenderTarget> getPostRenderTarget();

private:
    friend class Viewport;

    static void setPostRenderTarget(const Ptr<RenderTarget> &target);
};

} // namespace Korvane
