/*
 * Fills the editor's default factory lists: one pre-action factory for the C# compilation and two
 * files-source factories, executables before content, each bound by reference to a service passed
 * in.
 */
#include <build_tool/DefaultBuildFactories.h>

#include <build_tool_utils/EditorStageFactories.h>

#include <korvane/Assert.h>

build::FactoryLists createDefaultBuildFactories(as_deps::DependenciesPresenter *dependencies_presenter,
                                                cs::Manager *cs_manager)
{
    // Both are dereferenced into references the factories keep, so neither may be null.
    KORVANE_ASSERT(dependencies_presenter && cs_manager);
    build::FactoryLists lists;
    lists.pre_actions.append(std::make_shared<build::CSBuilderPreActionFactory>(*cs_manager));
    lists.files_sources.append(std::make_shared<build::ExeSourceFactory>(*cs_manager));
    lists.files_sources.append(std::make_shared<build::ContentFilesSourceFactory>(*dependencies_presenter));
    return lists;
}
