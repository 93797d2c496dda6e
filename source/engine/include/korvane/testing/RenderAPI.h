#pragma once

namespace Korvane::testing {

// The value Render::getAPI() reports, any number a real engine might give; -1 gives back Vulkan.
void setRenderAPI(int api);
// What Render::isFlipped() reports.
void setRenderFlipped(bool flipped);

} // namespace Korvane::testing
