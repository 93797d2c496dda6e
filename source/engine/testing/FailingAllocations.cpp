#include <korvane/testing/FailingAllocations.h>

namespace Korvane::testing {

int64_t failEachAllocation(const std::function<void()> &step, const std::function<void(int64_t succeeding)> &failedRun,
                           Shortage shortage, int64_t most)
{
    for (int64_t succeeding = 0; succeeding < most; ++succeeding) {
        bool failed = false;
        {
            const ScopedFailingAllocation failing(succeeding, shortage);
            step();
            failed = failing.failed();
        }
        if (!failed)
            return succeeding;
        failedRun(succeeding);
    }
    return -1;
}

} // namespace Korvane::testing
