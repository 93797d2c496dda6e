#pragma once

#include <editor_core/render/RenderDebugMaterials.h>

// While a vegetation view renders: every surface drawn with "Korvane::debug_lights" and the
// shadow distance at twice the camera distance (and, when asked, shadows on); all put back
// when it ends.

namespace Impostors {

class VegetationLightScope
{
public:
    VegetationLightScope(float distance, bool forceShadows);
    ~VegetationLightScope();
    VegetationLightScope(const VegetationLightScope &) = delete;
    VegetationLightScope &operator=(const VegetationLightScope &) = delete;

    // Whether the engine has "Korvane::debug_lights"; the line names the grab that lacks it.
    static bool hasDebugLights(const char *grab);

private:
    RenderDebugMaterials debugMaterials_;
    bool forceShadows_;
    bool shadows_;
    float shadowDistance_;
};

} // namespace Impostors
