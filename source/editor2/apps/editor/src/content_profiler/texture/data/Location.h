#pragma once

namespace tprof {

// Where the texture profiler takes its list from.
enum Location
{
    FIRST = 0,
    // What is resident in video memory now.
    FROM_VIDEO_MEMORY = FIRST,
    // What the editor viewport shows now: streaming is forced for the read.
    FROM_VIEWPORT = 1,
    SIZE = 2,
};

} // namespace tprof
