#pragma once

#include <build_tool_core/PipelineFactories.h>

#include <QCoreApplication>

namespace as_deps {
class DependenciesPresenter;
} // namespace as_deps

namespace cs {
class Manager;
} // namespace cs

// The stages of a build that need the running editor's services. The services belong to the
// editor and outlive every build; each create copies into its stage what it takes.

namespace build {

// The C# compilation, when the editor's C# component manager is initialised.
class CSBuilderPreActionFactory : public PreActionFactoryInterface
{
public:
    explicit CSBuilderPreActionFactory(cs::Manager &cs_manager);
    std::unique_ptr<PreAction> create(const FactoryContext &context) override;

private:
    cs::Manager &cs_manager_;
};

// The executables of the selected binaries (C# ones when the C# component manager is
// initialised, else the prebuilt main executables) and the launcher that starts them.
class ExeSourceFactory : public FilesSourceFactoryInterface
{
    Q_DECLARE_TR_FUNCTIONS(ExeSourceFactory)

public:
    explicit ExeSourceFactory(cs::Manager &cs_manager);
    std::unique_ptr<FilesSource> create(const FactoryContext &context) override;

private:
    cs::Manager &cs_manager_;
};

// The project's content: what the dependency analysis finds from the wanted files, plus the
// start world, banner and application icon.
class ContentFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    explicit ContentFilesSourceFactory(as_deps::DependenciesPresenter &dependencies_presenter);
    std::unique_ptr<FilesSource> create(const FactoryContext &context) override;

private:
    as_deps::DependenciesPresenter &dependencies_presenter_;
};

} // namespace build
