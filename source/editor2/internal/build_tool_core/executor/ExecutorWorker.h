#pragma once

#include <editor_core/jobs/ProgressiveJob.h>

#include <memory>

namespace build {

class Executor;

// Runs one build's executor as the work of a tbb::ProgressiveJob; owns the executor.
class ExecutorWorker : public tbb::ProgressiveWorker
{
public:
    explicit ExecutorWorker(std::unique_ptr<Executor> executor);
    ~ExecutorWorker() override;

    bool runWork(core::ProgressListener *listener) override;

private:
    std::unique_ptr<Executor> executor_;
};

} // namespace build
