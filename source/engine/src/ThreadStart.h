#pragma once

#include <thread>
#include <utility>

namespace Korvane::detail {

// Throws std::system_error as starting a thread does when the system has no room for another,
// while a test asks for it (testing/ThreadStart.h).
void refuseThreadStartInTests();

// Starts a thread running `run`. Throws std::system_error when the system refuses one, as it
// does when the address space has no room for the thread's stack.
template <typename Run>
std::thread startThread(Run &&run)
{
    refuseThreadStartInTests();
    return std::thread(std::forward<Run>(run));
}

} // namespace Korvane::detail
