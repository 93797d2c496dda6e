#pragma once

#include <editor_core/jobs/ProgressListener.h>
#include <editor_core/jobs/QJob.h>

#include <memory>

namespace tbb {

// The work of a ProgressiveJob: it reports through the listener and stops when setValue
// returns false. Its result becomes the job's isSuccess().
class ProgressiveWorker
{
public:
    virtual ~ProgressiveWorker() = default;
    virtual bool runWork(core::ProgressListener *listener) = 0;
};

// A job around one worker, which it owns. It is the worker's listener: progress goes out as
// signals from the worker thread (connect them queued, or with a receiver on the GUI thread),
// and a cancel makes setValue return false.
class ProgressiveJob : public QJob, public core::ProgressListener
{
    Q_OBJECT

public:
    explicit ProgressiveJob(std::unique_ptr<ProgressiveWorker> worker, QObject *parent = nullptr);
    ~ProgressiveJob() override;

    // Hands the worker back, after done(); null when it was taken already.
    std::unique_ptr<ProgressiveWorker> takeWorker();

    bool setValue(int max_value, int value) override;
    bool isInterrupted() const override;
    void setDescription(const QString &description) override;

signals:
    void progressValue(int max, int value);
    void progressDescription(QString description);

protected:
    bool runWork() override;

private:
    std::unique_ptr<ProgressiveWorker> worker_;
};

namespace testing {

// While it lives, a worker that reports progress from a job-queue thread waits until the GUI
// thread has handled that report, so whatever the report triggers there (a dialog cancelled at
// its n-th value) reaches the job before its next step. GUI thread; the GUI thread must keep
// its event loop running while jobs report.
class ProgressLockstep
{
public:
    ProgressLockstep();
    ~ProgressLockstep();
    ProgressLockstep(const ProgressLockstep &) = delete;
    ProgressLockstep &operator=(const ProgressLockstep &) = delete;
};

} // namespace testing

} // namespace tbb
