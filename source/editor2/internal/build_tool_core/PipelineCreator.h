#pragma once

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/Pipeline.h>
#include <build_tool_core/PipelineFactories.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>

#include <korvane/KorvaneVector.h>

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace build {

// Turns one set of build inputs into the stages of a build by asking every registered factory
// for its stage. It keeps its own copies of the options, the engine facts and the project
// options, so edits made while the build runs do not reach it. Used on the GUI thread only.
class PipelineCreator
{
    Q_DECLARE_TR_FUNCTIONS(PipelineCreator)

public:
    // `project_options` may be none (no usable project file).
    PipelineCreator(const UserOptions &options, const EngineInfo &engine_info, const ProjectOptions *project_options);

    void addPreActionFactory(std::shared_ptr<PreActionFactoryInterface> factory);
    void addSystemFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory);
    void addOtherFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory);
    void setFilesCopierFactory(std::shared_ptr<FilesCopierFactoryInterface> factory);

    // The stages of one build, pre-actions by priority (highest first, registration order among
    // equals). None, after one critical log line, when the engine's folders cannot serve a build.
    // May be called more than once. A copier factory must be set (hard assertion).
    std::optional<Pipeline> create();

    const UserOptions &options() const { return options_; }
    const EngineInfo &engineInfo() const { return engine_info_; }
    // None when the creator was given none.
    const ProjectOptions *projectOptions() const { return has_project_options_ ? &project_options_ : nullptr; }
    // Whether the project's SDK was found valid by the running create.
    bool isSdkValid() const { return sdk_valid_; }

private:
    UserOptions options_;
    EngineInfo engine_info_;
    ProjectOptions project_options_;
    Korvane::Vector<std::shared_ptr<PreActionFactoryInterface>> pre_action_factories_;
    Korvane::Vector<std::shared_ptr<FilesSourceFactoryInterface>> system_factories_;
    Korvane::Vector<std::shared_ptr<FilesSourceFactoryInterface>> other_factories_;
    std::shared_ptr<FilesCopierFactoryInterface> files_copier_factory_;
    bool has_project_options_;
    bool sdk_valid_ = false;
};

// A creator with the built-in factories registered: the build-folder clearing and shader
// precompilation; the engine, plug-in and sound sources; the user files; the copier.
std::unique_ptr<PipelineCreator> makePipelineCreator(const UserOptions &options, const EngineInfo &engine_info,
                                                     const ProjectOptions *project_options);

// The folders of a build: the SDK's binaries with a valid SDK, else the engine's own. None, after
// one critical log line naming the folder, when the application, binary, data or development
// folder is missing or a folder path holds "\\". A missing cache folder or system cache file is
// left to the engine files sources, which build without them.
std::optional<PipelinePaths> makePaths(const EngineInfo &engine_info, const ProjectOptions *project_options,
                                       bool sdk_valid);

} // namespace build
