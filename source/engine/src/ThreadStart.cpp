#include "ThreadStart.h"

#include <korvane/testing/ThreadStart.h>

#include <atomic>
#include <cstdint>
#include <system_error>

namespace Korvane {

namespace {

// Whether a test refuses starts, and how many it lets succeed first.
std::atomic<bool> g_refusing{false};
std::atomic<int64_t> g_startsLeft{0};

} // namespace

void detail::refuseThreadStartInTests()
{
    if (g_refusing.load(std::memory_order_relaxed) && g_startsLeft.fetch_sub(1) <= 0)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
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
