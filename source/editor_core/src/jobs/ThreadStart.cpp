#include <editor_core/jobs/ThreadStart.h>
#include <editor_core/testing/ThreadStart.h>

#include <QFutureInterface>
#include <QtGlobal>

#include <atomic>
#include <climits>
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
        if (!g_refusalLogged.exchange(true))
            qWarning("A thread could not start: %s", error.what());
    }
    return {};
}

QFuture<void> runInBackground(std::function<void()> work)
{
    QFutureInterface<void> promise;
    promise.reportStarted();
    const QFuture<void> future = promise.future();
    std::thread thread = startThread([work, promise]() mutable {
        work();
        promise.reportFinished();
    });
    if (thread.joinable()) {
        // Waiting is the future's: it finishes with the work, and the thread ends right after.
        thread.detach();
    } else {
        work();
        promise.reportFinished();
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
