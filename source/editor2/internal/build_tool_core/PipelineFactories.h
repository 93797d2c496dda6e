#pragma once

#include <build_tool_core/PipelineStages.h>

#include <memory>

// Factories decide from the context whether their stage belongs to a build and construct it, or
// return none. They report no progress, write no file and cannot fail. The stage keeps copies of
// what it needs: the context is gone before the stage runs.

namespace build {

class PipelineCreator;
class ProjectOptions;
struct PipelinePaths;
struct SelectedBinaries;

// What every factory's create receives; valid only during the pipeline creator's create.
struct FactoryContext
{
    // Its copies of the user options and the engine facts are what the factories read.
    const PipelineCreator &creator;
    const PipelinePaths &paths;
    const SelectedBinaries &selected_binaries;
    // None when the project has no usable project file.
    const ProjectOptions *project_options;
};

class PreActionFactoryInterface
{
public:
    virtual ~PreActionFactoryInterface() = default;
    virtual std::unique_ptr<PreAction> create(const FactoryContext &context) = 0;
};

class FilesSourceFactoryInterface
{
public:
    virtual ~FilesSourceFactoryInterface() = default;
    virtual std::unique_ptr<FilesSource> create(const FactoryContext &context) = 0;
};

class FilesCopierFactoryInterface
{
public:
    virtual ~FilesCopierFactoryInterface() = default;
    virtual std::unique_ptr<FilesCopier> create(const FactoryContext &context) = 0;
};

} // namespace build
