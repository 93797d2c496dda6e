#pragma once

#include <memory>
#include <vector>

namespace as_deps {
class DependenciesPresenter;
}

namespace cs {
class Manager;
}

namespace build {

class FilesSourceFactoryInterface;
class PreActionFactoryInterface;

struct DefaultBuildFactories
{
    std::vector<std::shared_ptr<PreActionFactoryInterface>> pre_actions;
    std::vector<std::shared_ptr<FilesSourceFactoryInterface>> files_sources;
};

} // namespace build

// The editor's own build stages, handed to the build presenter. The C# build stage and the
// executable and content sources come with the build pipeline; until then both lists are empty.
build::DefaultBuildFactories createDefaultBuildFactories(as_deps::DependenciesPresenter *dependencies_presenter,
                                                         cs::Manager *cs_manager);
