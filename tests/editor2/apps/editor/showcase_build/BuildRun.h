#pragma once

#include <build_tool/DefaultBuildFactories.h>

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/PipelineCreator.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>
#include <build_tool_core/executor/Executor.h>
#include <build_tool_core/executor/ExecutorWorker.h>

#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>

#include <QEventLoop>
#include <QString>

#include <memory>
#include <optional>

// The steps of one build run as the build tool front end takes them, for the sample's
// acceptance test and the whole-build benchmark: options seeded as the front end loads them,
// the build's own copy of them, the validation, the pipeline from the built-in factories and the
// given ones, and the executor as a job on the shared queue, waited for in an event loop on the
// GUI thread. Needs the engine running on the project.

namespace buildrun {

class BuildRun
{
public:
    explicit BuildRun(const build::FactoryLists &lists)
        : lists_(lists)
        , info_(build::EngineInfo::create())
        , project_options_(build::ProjectOptions::create(info_->getAppDirPath()))
    {
        info_->applyTo(options_);
        if (project_options_)
            project_options_->applyTo(*info_, options_);
        build::OptionUtils::fixUserOptions(*info_, project_options_.get(), options_);
    }

    // The options a user would change before building.
    build::UserOptions &options() { return options_; }

    // The copy one build uses, moved into the project's subfolder of the output path.
    build::UserOptions runOptions() const
    {
        build::UserOptions run = build::OptionUtils::makeBuildOptions(options_);
        build::OptionUtils::addProjectSubfolder(run);
        return run;
    }

    bool validate(const build::UserOptions &run, bool cs_initialized, QString &title, QString &text) const
    {
        return build::OptionUtils::validate(run, *info_, project_options_.get(), cs_initialized, title, text);
    }

    std::unique_ptr<build::PipelineCreator> pipelineCreator(const build::UserOptions &run) const
    {
        std::unique_ptr<build::PipelineCreator> creator =
            build::makePipelineCreator(run, *info_, project_options_.get());
        for (const auto &factory : lists_.pre_actions)
            creator->addPreActionFactory(factory);
        for (const auto &factory : lists_.files_sources)
            creator->addSystemFilesSourceFactory(factory);
        return creator;
    }

    // The build of validated run options; false when it could not start or did not succeed.
    bool build(const build::UserOptions &run) const
    {
        std::optional<build::Pipeline> pipeline = pipelineCreator(run)->create();
        if (!pipeline)
            return false;
        std::unique_ptr<build::Executor> executor =
            build::Executor::create(std::move(pipeline->pre_actions), std::move(pipeline->system_files_sources),
                                    std::move(pipeline->other_files_sources), std::move(pipeline->files_copier));
        if (!executor)
            return false;
        auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<build::ExecutorWorker>(std::move(executor)));
        QEventLoop loop;
        QObject::connect(job.get(), &tbb::QJob::done, &loop, [&loop] { loop.exit(0); });
        tbb::Queue::instance()->enqueue(job);
        loop.exec();
        return job->isSuccess();
    }

private:
    const build::FactoryLists &lists_;
    build::UserOptions options_;
    std::unique_ptr<build::EngineInfo> info_;
    std::unique_ptr<build::ProjectOptions> project_options_;
};

} // namespace buildrun
