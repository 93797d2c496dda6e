/*
 * Runs a list of pre-actions as one pre-action, with a progress repeater that splits the caller's
 * progress into one step per action.
 */
#include "ActionCombiner.h"

#include <build_tool_core/executor/ProgressRepeater.h>

#include <korvane/Assert.h>

#include <utility>

namespace build {

ActionCombiner::ActionCombiner(PreActions actions)
    : actions_(std::move(actions))
{
}

ActionCombiner::~ActionCombiner() = default;

int ActionCombiner::priority() const
{
    return 0;
}

bool ActionCombiner::execute(core::ProgressListener *listener, PostOperationQueue &queue)
{
    const int max_progress = actions_.size();
    // A build without pre-actions has nothing to prepare; its share is done at once.
    if (max_progress == 0)
        return listener->setValue(1, 1);

    ProgressRepeater progress_wrapper(listener, max_progress, 1);
    for (const auto &action : actions_) {
        // Each action reports to the repeater, not to the outer listener. The first failing action
        // or step stops the rest and makes execute return false.
        if (!action->execute(&progress_wrapper, queue) || !closeStep(progress_wrapper, *action))
            return false;
    }
    KORVANE_ASSERT(progress_wrapper.getCommonProgress() == max_progress);
    return listener->setValue(max_progress, max_progress);
}

} // namespace build
