#pragma once

#include <korvane/KorvaneString.h>

namespace Korvane {

// A loaded engine plug-in, as the engine reports it. Plug-in libraries are not opened on this
// system: an object stands for a library file that exists, and its name is what the library
// would report.
class Plugin
{
public:
    Plugin(const Plugin &) = delete;
    Plugin &operator=(const Plugin &) = delete;

    // "" when the plug-in does not tell one.
    const char *getName() const { return name_.get(); }

private:
    friend class Engine;

    explicit Plugin(const char *name)
        : name_(name)
    {
    }
    ~Plugin() = default;

    String name_;
};

} // namespace Korvane
