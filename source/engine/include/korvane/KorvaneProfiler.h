#pragma once

namespace Korvane {

// The engine's frame profiler. It is off unless the engine was started with it; then named
// scopes opened with beginMicro and closed with endMicro show in its frame view.
class Profiler
{
public:
    static bool isInitialized();
    // Opens a scope and returns its id (never -1); `gpu` asks for a GPU timing as well.
    static int beginMicro(const char *name, bool gpu);
    static void endMicro(int id);
};

} // namespace Korvane
