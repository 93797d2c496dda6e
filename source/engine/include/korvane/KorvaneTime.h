#pragma once

#include <cstdint>

namespace Korvane {

// The engine clock.
class Time
{
public:
    // Microseconds of a steady clock (or of the test clock while one is installed).
    static uint64_t get();
};

} // namespace Korvane
