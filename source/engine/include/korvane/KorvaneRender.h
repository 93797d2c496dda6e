#pragma once

namespace Korvane {

// The renderer as far as the editor asks about it. The stand-in draws nothing, so it only
// reports which graphics API it stands for.
class Render
{
public:
    enum API { API_NULL = 0, API_DIRECT3D11 = 1, API_DIRECT3D12 = 2, API_VULKAN = 3 };

    // The API the engine renders with: Vulkan unless a test says otherwise.
    static int getAPI();
    // Shaders compiled since the start; the stand-in compiles none, tests set the figure.
    static int getNumCompiledShaders();
};

} // namespace Korvane
