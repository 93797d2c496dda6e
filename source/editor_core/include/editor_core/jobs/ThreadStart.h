#pragma once

#include <QFuture>

#include <functional>
#include <thread>

namespace tbb {

// Starts `work` on a new thread. The thread is not joinable when the system refuses one (as it
// does under a process cap or when the address space has no room for another stack); `work` has
// then not run, and the refusal is logged (once until a thread starts again). Tests refuse
// starts with testing/ThreadStart.h.
std::thread startThread(std::function<void()> work);

// Runs `work` on a thread of its own; when no thread can start, on the calling thread before
// this returns. The future finishes when the work has. `work` must not throw.
QFuture<void> runInBackground(std::function<void()> work);

} // namespace tbb
