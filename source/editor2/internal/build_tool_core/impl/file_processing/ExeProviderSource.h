#pragma once

#include <build_tool_core/PipelineStages.h>

#include <QString>

namespace build {

// A files source that provides one executable of the build (release, development or debug),
// for the executable combiner to hand to the launchers.
class ExeProviderSource : public FilesSource
{
public:
    // The absolute path of the ICO file the executable should carry; empty for none. Called
    // before collect.
    virtual void setIconFile(const QString &ico_path) = 0;
    // Where the executable lands, relative to the build folder; valid and not empty after a
    // successful collect.
    virtual QString exeRelativePath() const = 0;
};

} // namespace build
