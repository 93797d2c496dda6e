/*
 * Adapts one build's Executor, which must be non-null and is owned for the worker's lifetime, to a
 * progressive job: runWork passes the listener straight to the executor's run and returns its
 * result.
 */
#include "ExecutorWorker.h"

#include <build_tool_core/executor/Executor.h>

#include <korvane/Assert.h>

#include <utility>

namespace build {

ExecutorWorker::ExecutorWorker(std::unique_ptr<Executor> executor)
    : executor_(std::move(executor))
{
    KORVANE_ASSERT(executor_);
}

ExecutorWorker::~ExecutorWorker() = default;

bool ExecutorWorker::runWork(core::ProgressListener *listener)
{
    return executor_->run(listener);
}

} // namespace build
