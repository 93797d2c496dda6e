#pragma once

#include <build_tool_core/PipelineStages.h>

#include <QCoreApplication>

namespace build {

// Has the engine create the render materials and the shader caches of every material before
// the build's files are collected, so the caches can ship with the build. The engine work runs
// on the GUI thread in slices of about 10 ms while the worker waits, so the editor stays
// responsive and the progress dialog keeps updating.
class PrecompileShaders : public PreAction
{
    Q_DECLARE_TR_FUNCTIONS(PrecompileShaders)

public:
    int priority() const override;
    // False when the build was cancelled.
    bool execute(core::ProgressListener *listener, PostOperationQueue &queue) override;
};

} // namespace build
