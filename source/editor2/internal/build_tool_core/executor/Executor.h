#pragma once

#include <build_tool_core/PipelineStages.h>

#include <QCoreApplication>

#include <memory>

namespace build {

class ProgressRepeater;
class PostProcessingHandler;

// Runs the stages of one build, on a job-queue worker, as one progress bar of 0 to 100:
// pre-actions 20, files sources 35, copier 44, post-processing 1. The queued post-operations
// run at the end after a success, a failure and a cancel alike.
class Executor
{
    Q_DECLARE_TR_FUNCTIONS(Executor)

public:
    static constexpr int PRS_MAXIMUM = 100;
    static constexpr int PRS_PRE_ACTIONS = 20;
    static constexpr int PRS_FILES_SOURCES = 35;
    static constexpr int PRS_COPIER = 44;
    static constexpr int PRS_POST = 1;
    static_assert(PRS_PRE_ACTIONS + PRS_FILES_SOURCES + PRS_COPIER + PRS_POST == PRS_MAXIMUM);

    // The executor of a pipeline's parts; none, after a critical log line, without a copier or
    // without a system files source. The pre-actions run highest priority first, in their given
    // order among equals. What it does not use is destroyed before it returns.
    static std::unique_ptr<Executor> create(PreActions pre_actions, FilesSources system_files_sources,
                                            FilesSources other_files_sources,
                                            std::unique_ptr<FilesCopier> files_copier);

    Executor(std::unique_ptr<PreAction> pre_action, std::unique_ptr<FilesSource> files_source,
             std::unique_ptr<FilesCopier> files_copier);
    ~Executor();
    Executor(const Executor &) = delete;
    Executor &operator=(const Executor &) = delete;

    // Runs the build once; true when every stage succeeded and the final report (100 of 100)
    // was accepted. A cancel arrives as false from a stage or from that final report.
    bool run(core::ProgressListener *listener);

private:
    bool runStages(ProgressRepeater &progress_wrapper, PostProcessingHandler &handler);

    // Declared in this order so that the copier goes first, then the source, then the pre-action.
    std::unique_ptr<PreAction> pre_action_;
    std::unique_ptr<FilesSource> files_source_;
    std::unique_ptr<FilesCopier> files_copier_;
};

} // namespace build
