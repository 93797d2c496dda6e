#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace as_deps {

// The project settings that the asset-dependencies presenter and the settings window share:
// the extensions of the user's own text files, which the dependency walk scans for GUIDs.
class IDependenciesPresenterSettings
{
public:
    virtual ~IDependenciesPresenterSettings() = default;
    virtual void setUserTextFileExtensions(const Korvane::Vector<Korvane::String> &extensions) = 0;
    virtual Korvane::VectorStack<Korvane::String, 128> userTextFileExtensions() const = 0;
};

} // namespace as_deps
