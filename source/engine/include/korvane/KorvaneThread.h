#pragma once

#include <mutex>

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

} // namespace Korvane
