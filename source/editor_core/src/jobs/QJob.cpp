/*
 * Job base whose done report emits a Qt signal carrying the job.
 */
#include <editor_core/jobs/QJob.h>

namespace tbb {

QJob::QJob(QObject *parent)
    : QObject(parent)
{
}

void QJob::notifyDone(const JobPtr &self)
{
    emit done(self);
}

} // namespace tbb
