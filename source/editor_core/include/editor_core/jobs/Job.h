#pragma once

#include <editor_core/jobs/JobInterface.h>

#include <atomic>

namespace tbb {

// A job whose work is runWork(); its result is isSuccess(). A work that throws is logged and
// counts as failed.
class Job : public JobInterface
{
public:
    void execute() final;
    void cancel() override;
    bool isCanceled() const override;
    void notifyDone(const JobPtr &self) override;

    // What runWork returned; false while it has not run, when it threw, or when it never ran.
    bool isSuccess() const;

protected:
    virtual bool runWork() = 0;

private:
    std::atomic<bool> canceled_{false};
    std::atomic<bool> success_{false};
};

} // namespace tbb
