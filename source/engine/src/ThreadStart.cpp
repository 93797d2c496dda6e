/*
 * Starts threads, including detached ones made through pthreads with a chosen stack size. It also
 * lets a test scope make thread starts fail after a set number have succeeded. The scope's
 * constructor sets that count before it turns refusal on, and its destructor turns refusal off.
 */
#include "ThreadStart.h"

#include <korvane/testing/ThreadStart.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <system_error>

#include <pthread.h>

namespace Korvane {

namespace {

// Whether a test refuses starts, and how many it lets succeed first.
std::atomic<bool> g_refusing{false};
std::atomic<int64_t> g_startsLeft{0};

} // namespace

void detail::refuseThreadStartInTests()
{
    // fetch_sub returns the count from before the drop: with 2 allowed, the first two starts see 2
    // and 1 and go ahead, and the third sees 0 and throws.
    if (g_refusing.load(std::memory_order_relaxed) && g_startsLeft.fetch_sub(1) <= 0)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

void detail::startDetachedThread(size_t stack_bytes, std::function<void()> run)
{
    refuseThreadStartInTests();
    // The task goes on the heap so the new thread can take it over; if pthread_create fails, the
    // unique_ptr still frees it as the exception leaves.
    auto task = std::make_unique<std::function<void()>>(std::move(run));
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int error = pthread_create(
        &thread, &attributes,
        [](void *started) -> void * {
            const std::unique_ptr<std::function<void()>> own(static_cast<std::function<void()> *>(started));
            (*own)();
            return nullptr;
        },
        task.get());
    pthread_attr_destroy(&attributes);
    if (error != 0)
        throw std::system_error(error, std::generic_category());
    // The thread owns it now.
    task.release();
}

namespace testing {

ScopedThreadStartFailure::ScopedThreadStartFailure(int starting)
{
    g_startsLeft.store(starting);
    g_refusing.store(true);
}

ScopedThreadStartFailure::~ScopedThreadStartFailure()
{
    g_refusing.store(false);
}

} // namespace testing

} // namespace Korvane
