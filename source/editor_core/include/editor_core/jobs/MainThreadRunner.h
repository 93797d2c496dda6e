#pragma once

#include <functional>

namespace core {

// Lets a worker thread run a step on the GUI thread and wait for it.
class MainThreadRunner
{
public:
    // On the GUI thread: calls `function` and returns its result. On another thread: posts it to
    // the application object, served by any event loop of the GUI thread (nested ones too), and
    // blocks until it has run, waking every `poll_ms` to see whether it should give up. It gives
    // up (returns -1, and the function never runs) when the application is closing down or the
    // job queue running the caller is being shut down before the function has started.
    static int runWait(std::function<int()> function, int poll_ms);
};

} // namespace core
