#pragma once

#include <build_tool_core/PipelineStages.h>

namespace build {

// All pre-actions of a build as one: runs them in order, each with an equal share of the
// progress, and stops at the first that fails.
class ActionCombiner : public PreAction
{
public:
    // `actions` in the order they are to run (highest priority first).
    explicit ActionCombiner(PreActions actions);
    ~ActionCombiner() override;

    int priority() const override;
    bool execute(core::ProgressListener *listener, PostOperationQueue &queue) override;

private:
    PreActions actions_;
};

} // namespace build
