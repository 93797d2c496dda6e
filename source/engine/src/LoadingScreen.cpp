/*
 * Keeps the loading screen's latest message and progress in one shared state, and tells
 * subscribers each time a frame is asked for. render stores both values under the mutex and then
 * runs the render-begin event outside it, so a subscriber can call getMessage or getProgress
 * without deadlocking on the same lock.
 */
#include <korvane/KorvaneLoadingScreen.h>

#include <mutex>
#include <string>

namespace Korvane {

namespace {

struct LoadingScreenState
{
    std::mutex mutex;
    std::string message;
    int progress = 0;
    EventInvoker<> eventRenderBegin;
};

LoadingScreenState &state()
{
    // Never destroyed: a subscriber's connection may outlive static destruction order.
    static LoadingScreenState *instance = new LoadingScreenState;
    return *instance;
}

} // namespace

Event<> &LoadingScreen::getEventRenderBegin()
{
    return state().eventRenderBegin;
}

const char *LoadingScreen::getMessage()
{
    LoadingScreenState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.message.c_str();
}

int LoadingScreen::getProgress()
{
    LoadingScreenState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.progress;
}

void LoadingScreen::render(const char *message, int progress)
{
    LoadingScreenState &s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.message = message ? message : "";
        // Progress is clamped to 0..100: -5 is stored as 0 and 250 as 100.
        s.progress = progress < 0 ? 0 : progress > 100 ? 100 : progress;
    }
    s.eventRenderBegin.run();
}

} // namespace Korvane
