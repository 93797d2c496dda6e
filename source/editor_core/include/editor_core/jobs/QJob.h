#pragma once

#include <editor_core/jobs/Job.h>

#include <QObject>

namespace tbb {

// A job that tells its owner it is over: done() comes once, on the queue's thread (the GUI
// thread), after every queued signal the work emitted, also when cancelled or failed. A
// connection made right after enqueue() is never too late.
class QJob : public QObject, public Job
{
    Q_OBJECT

public:
    explicit QJob(QObject *parent = nullptr);

    void notifyDone(const JobPtr &self) override;

signals:
    void done(tbb::JobPtr job);
};

} // namespace tbb
