#include <korvane/KorvaneRender.h>

#include <korvane/testing/RenderAPI.h>

#include <atomic>

namespace Korvane {

namespace {

std::atomic<int> renderAPIOverride{-1};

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

namespace testing {

void setRenderAPI(int api)
{
    renderAPIOverride.store(api);
}

} // namespace testing

} // namespace Korvane
