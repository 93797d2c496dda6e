#pragma once

namespace Korvane {

// The calling thread.
class Thread
{
public:
    // Sleeps `milliseconds`; 0 only gives up the rest of the time slice.
    static void sleep(int milliseconds);
};

} // namespace Korvane
