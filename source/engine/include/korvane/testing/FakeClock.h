#pragma once

#include <cstdint>

namespace Korvane::testing {

// Replaces the engine clock while it lives: Time::get() returns a value that only advance() moves.
class FakeClock
{
public:
    explicit FakeClock(uint64_t startMicroseconds = 1'000'000);
    ~FakeClock();
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    void advance(uint64_t microseconds);
};

} // namespace Korvane::testing
