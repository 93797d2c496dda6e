/*
 * Waits in a nested event loop until a job emits `done` or the timeout fires, returning true only
 * for `done`.
 */
#include <testsupport/Jobs.h>

#include <editor_core/jobs/QJob.h>

#include <QEventLoop>
#include <QTimer>

namespace testsupport {

bool waitForDone(tbb::QJob *job, int timeout_ms)
{
    QEventLoop loop;
    QObject::connect(job, &tbb::QJob::done, &loop, [&loop] { loop.exit(0); });
    QTimer::singleShot(timeout_ms, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

bool waitForDone(const tbb::JobPtr &job, int timeout_ms)
{
    // A job that is not a QJob has no `done` signal to wait on, so it reports false.
    auto *qjob = dynamic_cast<tbb::QJob *>(job.get());
    return qjob && waitForDone(qjob, timeout_ms);
}

} // namespace testsupport
