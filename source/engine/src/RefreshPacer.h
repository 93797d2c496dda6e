#pragma once

#include <algorithm>
#include <chrono>

namespace Korvane::detail {

using RefreshClock = std::chrono::steady_clock;
constexpr RefreshClock::duration RefreshPeriod = std::chrono::microseconds(16667);

// When a frame finished at `now` is shown, `next_refresh` being the earliest refresh after the
// frame before it; moves `next_refresh` on to the refresh after this frame. Frames are paced as a
// swap chain holding one pending frame paces them: a frame waits only while the frame before it
// still waits for its refresh, so the first frame after a pause, or after a frame that took
// longer than a refresh, is shown at once.
inline RefreshClock::time_point presentFrame(RefreshClock::time_point now, RefreshClock::time_point &next_refresh)
{
    const RefreshClock::time_point shown = std::max(now, next_refresh);
    next_refresh = shown + RefreshPeriod;
    return shown;
}

} // namespace Korvane::detail
