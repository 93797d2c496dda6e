#pragma once

#include <build_tool_core/PipelineStages.h>

#include <korvane/KorvaneVector.h>

namespace build {

// The post-operation queue of one build run: operations run newest first, once, at the end.
class PostProcessingHandler : public PostOperationQueue
{
public:
    PostProcessingHandler() = default;
    // Asserts that run() has emptied the queue.
    ~PostProcessingHandler() override;
    PostProcessingHandler(const PostProcessingHandler &) = delete;
    PostProcessingHandler &operator=(const PostProcessingHandler &) = delete;

    void add(Operation operation_fn) override;
    // Runs the operations from the last added to the first and empties the queue. Operations
    // added while it runs are dropped without running.
    void run();

private:
    Korvane::Vector<Operation> operations_;
};

} // namespace build
