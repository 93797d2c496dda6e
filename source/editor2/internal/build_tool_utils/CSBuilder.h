#pragma once

#include <build_tool_core/PipelineStages.h>

#include <QCoreApplication>

namespace cs {
class Manager;
} // namespace cs

namespace build {

// Makes sure before a build collects its files that the project's C# code is compiled and
// clean: the C# manager, on the GUI thread, must find the project runnable and finish every
// pending compilation without error; otherwise the build stops.
class CSBuilder : public PreAction
{
    Q_DECLARE_TR_FUNCTIONS(CSBuilder)

public:
    // `cs_manager` is initialised and outlives the build.
    explicit CSBuilder(cs::Manager &cs_manager);

    int priority() const override;
    bool execute(core::ProgressListener *listener, PostOperationQueue &queue) override;

private:
    // Runs on the GUI thread: 1 when the project is runnable and compiled without error.
    int compileOnGuiThread();

    cs::Manager &cs_manager_;
};

} // namespace build
