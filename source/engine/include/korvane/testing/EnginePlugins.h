#pragma once

namespace Korvane::testing {

// While it lives, Engine::removePlugin refuses every plug-in (returns false and keeps it), as
// a plug-in that will not let go of its library does.
class ScopedPluginRemovalRefusal
{
public:
    ScopedPluginRemovalRefusal();
    ~ScopedPluginRemovalRefusal();
    ScopedPluginRemovalRefusal(const ScopedPluginRemovalRefusal &) = delete;
    ScopedPluginRemovalRefusal &operator=(const ScopedPluginRemovalRefusal &) = delete;

private:
    bool previous_;
};

} // namespace Korvane::testing
