#pragma once

#include <build_tool_core/PipelineStages.h>

namespace build {

// The first step of every build the editor runs: pauses the editor on the GUI thread (its engine
// loop update, the asset manager's file-system watcher, the editor logic's signals) and queues
// the resume as a post-operation, so the editor resumes however the build ends. Runs on the
// build's worker thread only.
class EditorStopper : public PreAction
{
public:
    static constexpr int Priority = 100;

    int priority() const override;
    // False only when the build has been cancelled (the resume is queued all the same).
    bool execute(core::ProgressListener *listener, PostOperationQueue &queue) override;

private:
    // Pauses (false) or resumes (true) the editor on the GUI thread and waits for it.
    static void runOnMainThread(bool resume);
};

} // namespace build
