/*
 * Puts the "Korvane::debug_lights" material override on vegetation views and undoes it. The
 * constructor saves the debug material list, the shadow switch and the shadow distance before it
 * changes them, and the destructor restores them.
 */
#include <tools/impostor_grabber/VegetationLightScope.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneRender.h>

namespace Impostors {

namespace {

constexpr const char *DebugLights = "Korvane::debug_lights";

} // namespace

bool VegetationLightScope::hasDebugLights(const char *grab)
{
    // The constructor adds the material by name without this check.
    if (Korvane::Materials::findManualMaterial(DebugLights))
        return true;
    Korvane::Log::error("%s: can't find materials \"debug_lights\".\n", grab);
    return false;
}

VegetationLightScope::VegetationLightScope(float distance, bool forceShadows)
    : forceShadows_(forceShadows)
    , shadows_(Korvane::Render::isShadows())
    , shadowDistance_(Korvane::Render::getShadowDistance())
{
    debugMaterials_.save();
    Korvane::Render::clearDebugMaterials();
    Korvane::Render::addDebugMaterial(DebugLights);
    // The shadow switch is touched only when forced, so the destructor restores it only then.
    if (forceShadows_)
        Korvane::Render::setShadows(true);
    // For example, a camera distance of 5 sets a shadow distance of 10.
    Korvane::Render::setShadowDistance(2.0f * distance);
}

VegetationLightScope::~VegetationLightScope()
{
    debugMaterials_.restore();
    if (forceShadows_)
        Korvane::Render::setShadows(shadows_);
    Korvane::Render::setShadowDistance(shadowDistance_);
}

} // namespace Impostors
