#include <build_tool/DefaultBuildFactories.h>

#include <build_tool_core/PipelineFactories.h>

build::DefaultBuildFactories createDefaultBuildFactories(as_deps::DependenciesPresenter *, cs::Manager *)
{
    return {};
}
