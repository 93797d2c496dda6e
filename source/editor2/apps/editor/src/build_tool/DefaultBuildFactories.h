#pragma once

#include <build_tool_core/PipelineFactories.h>

#include <korvane/KorvaneVector.h>

#include <memory>

namespace as_deps {
class DependenciesPresenter;
}

namespace cs {
class Manager;
}

namespace build {

// The editor's own stage factories, in the order the build presenter registers them.
struct FactoryLists
{
    Korvane::Vector<std::shared_ptr<PreActionFactoryInterface>> pre_actions;
    Korvane::Vector<std::shared_ptr<FilesSourceFactoryInterface>> files_sources;
};

} // namespace build

// The C# compilation; then the executables with their launcher, and the content. Both services
// belong to the editor and outlive every build.
build::FactoryLists createDefaultBuildFactories(as_deps::DependenciesPresenter *dependencies_presenter,
                                                cs::Manager *cs_manager);
