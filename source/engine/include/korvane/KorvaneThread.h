#pragma once

#include <korvane/KorvaneLog.h>

#include <exception>
#include <mutex>
#include <new>

namespace Korvane {

// The calling thread.
class Thread
{
public:
    // Sleeps `milliseconds`; 0 only gives up the rest of the time slice.
    static void sleep(int milliseconds);
};

// A plain lock, not re-entrant: the thread holding it must not lock it again. Works with
// std::lock_guard.
class Mutex
{
public:
    Mutex() = default;
    Mutex(const Mutex &) = delete;
    Mutex &operator=(const Mutex &) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

// Runs `body` where nothing may leave it: the function of a thread of its own, or one piece of
// work on a thread that goes on to the next. What it throws ends it there and is told by one
// error line beginning with `subject` ("Worker pool: a task ran out of memory"), formatted on
// the stack: running out of memory is told without asking it for any. True when the body
// returned; on false the caller ends the work as refused, so that nothing waits for it for good.
template <typename Body>
bool runThreadBody(const char *subject, Body &&body) noexcept
{
    try {
        body();
        return true;
    } catch (const std::bad_alloc &) {
        Log::error("%s ran out of memory\n", subject);
    } catch (const std::exception &error) {
        Log::error("%s failed with an exception: %s\n", subject, error.what());
    } catch (...) {
        Log::error("%s failed with an unknown exception\n", subject);
    }
    return false;
}

} // namespace Korvane
