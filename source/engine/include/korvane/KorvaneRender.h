#pragma once

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvanePtr.h>

namespace Korvane {

// The renderer as far as the editor asks about it: which graphics API it stands for, and the
// camera each frame draws the world from.
class Render
{
public:
    enum API { API_NULL = 0, API_DIRECT3D11 = 1, API_DIRECT3D12 = 2, API_VULKAN = 3 };

    // The API the engine renders with: Vulkan unless a test says otherwise.
    static int getAPI();
    // Shaders compiled since the start; the stand-in compiles none, tests set the figure.
    static int getNumCompiledShaders();

    // The camera of the editor's viewport that each engine frame draws from; the editor hands
    // it over after every frame. Empty: frames draw nothing. GUI thread only.
    static void setEditorCamera(const Ptr<Camera> &camera);
    static Ptr<Camera> getEditorCamera();
};

} // namespace Korvane
