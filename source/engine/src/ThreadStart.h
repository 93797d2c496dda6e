#pragma once

#include <cstddef>
#include <functional>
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

// Starts a thread running `run` for the rest of the process, with a stack of `stack_bytes`
// instead of the system's default (8 MiB of address space, most of it never touched). Throws as
// startThread does, and std::bad_alloc when memory has no room for the thread's record.
void startDetachedThread(size_t stack_bytes, std::function<void()> run);

} // namespace Korvane::detail
