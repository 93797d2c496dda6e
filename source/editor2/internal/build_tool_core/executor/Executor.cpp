/*
 * Builds an executor from a pipeline's parts and runs them as one build. create checks the
 * required parts, sorts the pre-actions, and wraps the pre-actions and files sources into an
 * ActionCombiner and a SourceCombiner, so the executor holds exactly one object per stage.
 * runStages calls the pre-action, files source and copier in that order, each closed by closeStep,
 * moving the ProgressRepeater to each stage's share first; the first failure skips the rest. run
 * then moves to the post-processing share and runs the handler's queued post-operations whatever
 * the outcome.
 */
#include "Executor.h"

#include <build_tool_core/executor/ProgressRepeater.h>
#include <build_tool_core/impl/file_processing/SourceCombiner.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>
#include <build_tool_core/impl/pre_processing/ActionCombiner.h>
#include <launcher_utils/BuildLog.h>

#include <korvane/Assert.h>

#include <algorithm>
#include <utility>

namespace build {

std::unique_ptr<Executor> Executor::create(PreActions pre_actions, FilesSources system_files_sources,
                                           FilesSources other_files_sources,
                                           std::unique_ptr<FilesCopier> files_copier)
{
    if (!files_copier) {
        logLine(Korvane::Log::Error, "[Build Tool] Can't create Executor (no FilesCopier found).");
        return nullptr;
    }
    // Only system sources are required; other_files_sources may be empty.
    if (system_files_sources.empty()) {
        logLine(Korvane::Log::Error, "[Build Tool] Can't create Executor (no FilesSource found).");
        return nullptr;
    }
    // The creator hands them over sorted already; a stable sort keeps its order among equals and
    // holds the rule for lists made by hand.
    std::stable_sort(pre_actions.begin(), pre_actions.end(),
                     [](const auto &left, const auto &right) { return left->priority() > right->priority(); });
    return std::make_unique<Executor>(
        std::make_unique<ActionCombiner>(std::move(pre_actions)),
        std::make_unique<SourceCombiner>(std::move(system_files_sources), std::move(other_files_sources)),
        std::move(files_copier));
}

Executor::Executor(std::unique_ptr<PreAction> pre_action, std::unique_ptr<FilesSource> files_source,
                   std::unique_ptr<FilesCopier> files_copier)
    : pre_action_(std::move(pre_action))
    , files_source_(std::move(files_source))
    , files_copier_(std::move(files_copier))
{
    // Callers of this constructor, unlike create, must supply all three parts themselves.
    KORVANE_ASSERT(pre_action_ && files_source_ && files_copier_);
}

Executor::~Executor() = default;

bool Executor::run(core::ProgressListener *listener)
{
    PostProcessingHandler handler;
    ProgressRepeater progress_wrapper(listener, PRS_MAXIMUM, PRS_PRE_ACTIONS);
    const bool succeeded = runStages(progress_wrapper, handler);

    progress_wrapper.setShare(PRS_POST);
    // listener is dereferenced here and in the final report, so it must not be null.
    listener->setDescription(tr("Post-processing..."));
    handler.run();
    if (!succeeded)
        return false;
    // After a success, the three stage shares, 20 + 35 + 44 = 99, must all have been reported in
    // full.
    KORVANE_ASSERT(progress_wrapper.getCommonProgress() == PRS_MAXIMUM - PRS_POST);
    return listener->setValue(PRS_MAXIMUM, PRS_MAXIMUM);
}

bool Executor::runStages(ProgressRepeater &progress_wrapper, PostProcessingHandler &handler)
{
    // Because of the short-circuit, closeStep runs only after its stage succeeded; a failed stage
    // skips both its closeStep and all later stages.
    if (!pre_action_->execute(&progress_wrapper, handler) || !closeStep(progress_wrapper, *pre_action_))
        return false;

    progress_wrapper.setShare(PRS_FILES_SOURCES);
    // The list lives only until the stages are over, before the post-operations run.
    FileList list;
    if (!files_source_->collect(&progress_wrapper, handler, list) || !closeStep(progress_wrapper, *files_source_))
        return false;

    progress_wrapper.setShare(PRS_COPIER);
    return files_copier_->copy(list, &progress_wrapper, handler) && closeStep(progress_wrapper, *files_copier_);
}

} // namespace build
