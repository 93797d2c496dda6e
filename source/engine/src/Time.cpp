/*
 * Gives a microsecond count from the steady clock. While a test's FakeClock exists, it gives a
 * fake value instead, which the test sets at construction and moves forward with advance().
 */
#include <korvane/KorvaneTime.h>
#include <korvane/testing/FakeClock.h>

#include <atomic>
#include <chrono>

namespace Korvane {

namespace {
std::atomic<bool> g_fake{false};
std::atomic<uint64_t> g_fakeNow{0};
} // namespace

uint64_t Time::get()
{
    if (g_fake.load(std::memory_order_acquire))
        return g_fakeNow.load(std::memory_order_acquire);
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace testing {

FakeClock::FakeClock(uint64_t startMicroseconds)
{
    g_fakeNow.store(startMicroseconds);
    // The fake time is stored before the flag is released, so a reader that sees the flag also
    // sees the start value.
    g_fake.store(true, std::memory_order_release);
}

FakeClock::~FakeClock()
{
    g_fake.store(false, std::memory_order_release);
}

void FakeClock::advance(uint64_t microseconds)
{
    g_fakeNow.fetch_add(microseconds);
}

} // namespace testing

} // namespace Korvane
