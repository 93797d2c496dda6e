#pragma once

#include <QFuture>

#include <functional>
#include <thread>

namespace tbb {

// Starts `work` on a new thread. The thread is not joinable when the system refuses one (as it does
// under a process cap or when the address space has no room for another stack) or memory has no
// room for its record; `work` has then not run, and the refusal is logged without asking memory
// for any (once until a thread starts again). Never throws. Tests refuse starts with
// testing/ThreadStart.h.
std::thread startThread(std::function<void()> work);

// Runs `work` on a thread of its own; when no thread can start, on the calling thread before
// this returns. The future finishes when the work has, also when the work threw: what it throws
// (running out of memory, above all) ends it there with an error line that needs no memory, so
// a work that can fail tells its outcome through what it captured. Throws std::bad_alloc, with
// nothing started, only when memory has no room to hand the work over.
QFuture<void> runInBackground(std::function<void()> work);

} // namespace tbb
