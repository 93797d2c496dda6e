#pragma once

#include <functional>

namespace Korvane {
class Material;
} // namespace Korvane

namespace Korvane::testing {

// Background work of the engine that the stand-in does not do: tests set what a real engine
// would report.
void setBaking(bool baking);
void setNumCompiledShaders(int count);
// Called with the material, on the calling thread, by every Material::createRenderMaterials
// and Material::createShaderCache; an empty function stops it.
void setMaterialCallHook(std::function<void(const Material &)> hook);

// Turns the profiler on or off and restarts its counts: scopes opened since, and still open.
void setProfilerInitialized(bool initialized);
int profilerScopesOpened();
int profilerScopesOpen();

} // namespace Korvane::testing
