#pragma once

#include <editor_core/jobs/JobInterface.h>

namespace tbb {
class QJob;
} // namespace tbb

namespace testsupport {

// Runs a nested event loop on the GUI thread until the job reports done, or `timeout_ms` pass
// (false). Call it before returning to the event loop after enqueueing: done comes through an
// event, so it is never missed then. Holds no reference to the job, which may go at done.
bool waitForDone(tbb::QJob *job, int timeout_ms = 10000);
// The same for a job held by a shared pointer; false at once for a job without a done signal.
bool waitForDone(const tbb::JobPtr &job, int timeout_ms = 10000);

} // namespace testsupport
