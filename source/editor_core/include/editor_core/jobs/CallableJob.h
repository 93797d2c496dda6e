#pragma once

#include <editor_core/jobs/QJob.h>

#include <functional>

namespace tbb {

// A job that runs one function once; it succeeds when the function returns.
class CallableJob : public QJob
{
    Q_OBJECT

public:
    explicit CallableJob(std::function<void()> callable, QObject *parent = nullptr);

protected:
    bool runWork() override;

private:
    std::function<void()> callable_;
};

} // namespace tbb
