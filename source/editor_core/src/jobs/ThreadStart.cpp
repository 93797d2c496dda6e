#include <editor_core/jobs/ThreadStart.h>
#include <editor_core/testing/ThreadStart.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneThread.h>

#include <QFutureInterface>

#include <atomic>
#include <climits>
#include <new>
#include <system_error>

namespace tbb {

namespace {

// The starts a test still lets through; INT_MAX while no test refuses any.
std::atomic<int> g_allowedStarts{INT_MAX};
// Whether the refusals since the last thread that started have been logged: under a process cap
// every piece of work would say it again.
std::atomic<bool> g_refusalLogged{false};

bool startAllowed()
{
    int allowed = g_allowedStarts.load();
    while (allowed != INT_MAX) {
        if (allowed <= 0)
            return false;
        if (g_allowedStarts.compare_exchange_weak(allowed, allowed - 1))
            return true;
    }
    return true;
}

// Told on the stack: a thread is refused most often when memory runs short, and a line that
// asked it for more would throw in its place.
void logRefusal(const char *reason)
{
    if (!g_refusalLogged.exchange(true))
        Korvane::Log::warning("A thread could not start: %s\n", reason);
}

} // namespace

std::thread startThread(std::function<void()> work)
{
    try {
        if (!startAllowed())
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        std::thread thread(std::move(work));
        g_refusalLogged.store(false);
        return thread;
    } catch (const std::system_error &error) {
        logRefusal(error.what());
    } catch (const std::bad_alloc &) {
        // The thread's own record found no room: refused as the system refuses a stack.
        logRefusal("out of memory");
    }
    return {};
}

QFuture<void> runInBackground(std::function<void()> work)
{
    QFutureInterface<void> promise;
    promise.reportStarted();
    const QFuture<void> future = promise.future();
    // The same on a thread of its own and on the caller: what the work throws ends it there, and
    // the future finishes all the same.
    auto run = [work = std::move(work), promise]() mutable {
        Korvane::runThreadBody("Background work", work);
        // The future is finished, and its waiters woken, before Qt posts the news to its
        // watchers, which takes memory: short of it only a watcher misses the end.
        Korvane::runThreadBody("Background work: telling its watchers it finished",
                               [&promise] { promise.reportFinished(); });
    };
    std::thread thread = startThread(run);
    if (thread.joinable()) {
        // Waiting is the future's: it finishes with the work, and the thread ends right after.
        thread.detach();
    } else {
        run();
    }
    return future;
}

namespace testing {

ScopedThreadStartRefusal::ScopedThreadStartRefusal(int starting)
{
    g_allowedStarts.store(starting);
    g_refusalLogged.store(false);
}

ScopedThreadStartRefusal::~ScopedThreadStartRefusal()
{
    g_allowedStarts.store(INT_MAX);
}

} // namespace testing

} // namespace tbb
