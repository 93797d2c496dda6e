/*
 * Holds process-wide state for small engine services. Visualizer settings live in one
 * mutex-guarded object. One main window is handed out only while the engine is initialized.
 * Profiler calls count scopes instead of timing them. The testing functions set the profiler's
 * flag, zero both counters and read them back, so a test can check that every opened scope was
 * closed.
 */
#include <korvane/KorvaneProfiler.h>
#include <korvane/KorvaneVisualizer.h>
#include <korvane/KorvaneWindowManager.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/testing/EngineWork.h>

#include <atomic>
#include <mutex>
#include <string>

namespace Korvane {

namespace {

struct VisualizerState
{
    std::mutex mutex;
    int size = 32;
    std::string texture_name;
};

VisualizerState &visualizer()
{
    // Built on first call, so the mutex exists before any setter locks it, whatever the static
    // initialization order.
    static VisualizerState state;
    return state;
}

std::atomic<bool> profilerInitialized{false};
std::atomic<int> profilerOpened{0};
std::atomic<int> profilerOpen{0};

} // namespace

void Visualizer::setSize(int size)
{
    std::lock_guard<std::mutex> lock(visualizer().mutex);
    visualizer().size = size;
}

int Visualizer::getSize()
{
    std::lock_guard<std::mutex> lock(visualizer().mutex);
    return visualizer().size;
}

void Visualizer::setTextureName(const char *name)
{
    std::lock_guard<std::mutex> lock(visualizer().mutex);
    visualizer().texture_name = name ? name : "";
}

const char *Visualizer::getTextureName()
{
    std::lock_guard<std::mutex> lock(visualizer().mutex);
    return visualizer().texture_name.c_str();
}

EngineWindow::~EngineWindow() = default;

Ptr<EngineWindow> WindowManager::getMainWindow()
{
    // One window for the process: the engine stand-in opens it with its first start.
    static Ptr<EngineWindow> window(new EngineWindow());
    return Engine::isInitialized() ? window : Ptr<EngineWindow>();
}

bool Profiler::isInitialized()
{
    return profilerInitialized.load();
}

int Profiler::beginMicro(const char *, bool)
{
    profilerOpen.fetch_add(1);
    // fetch_add returns the count before this call, so the first scope gets 0 and the next gets 1;
    // endMicro ignores that number.
    return profilerOpened.fetch_add(1);
}

void Profiler::endMicro(int)
{
    profilerOpen.fetch_sub(1);
}

namespace testing {

void setProfilerInitialized(bool initialized)
{
    profilerInitialized.store(initialized);
    profilerOpened.store(0);
    profilerOpen.store(0);
}

int profilerScopesOpened()
{
    return profilerOpened.load();
}

int profilerScopesOpen()
{
    return profilerOpen.load();
}

} // namespace testing

} // namespace Korvane
