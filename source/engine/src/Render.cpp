#include <korvane/KorvaneRender.h>

#include <korvane/testing/RenderAPI.h>

#include <atomic>

namespace Korvane {

namespace {

std::atomic<int> renderAPIOverride{-1};

} // namespace

int Render::getAPI()
{
    const int api = renderAPIOverride.load();
    return api >= 0 ? api : API_VULKAN;
}

namespace testing {

void setRenderAPI(int api)
{
    renderAPIOverride.store(api);
}

} // namespace testing

} // namespace Korvane
