#pragma once

#include <korvane/KorvaneTime.h>

#include <cstdint>

namespace KorvaneEditor {

// Milliseconds since `start` on the engine clock, truncated: the figure of every start-up
// phase's timing line.
inline int elapsedMs(uint64_t start)
{
    return int((Korvane::Time::get() - start) * 1000 / 1000000);
}

} // namespace KorvaneEditor
