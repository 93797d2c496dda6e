#pragma once

#include <korvane/testing/MemoryPolicy.h>

#include <cstdint>
#include <functional>

namespace Korvane::testing {

// Runs `step` again and again, the n-th run making the n-th allocation of the engine allocator
// fail (ScopedFailingAllocation, as `shortage` says), until a run makes none fail; that last run
// is a normal one. `failedRun` is called after each run that had one fail, with the number of
// allocations that succeeded first. Returns how many runs had one fail, or -1 when `most` runs
// had, which a step that always allocates anew would make endless.
int64_t failEachAllocation(const std::function<void()> &step, const std::function<void(int64_t succeeding)> &failedRun,
                           Shortage shortage = Shortage::Once, int64_t most = 100000);

} // namespace Korvane::testing
