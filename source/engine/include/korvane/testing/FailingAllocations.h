#pragma once

#include <korvane/testing/MemoryPolicy.h>

#include <QtGlobal>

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

// While it lives, a Qt message made on a thread whose memory is out for good
// (ScopedFailingAllocation::isOutHere) throws std::bad_alloc, as formatting it takes the heap
// there; the other messages go on to the handler there was. So a test of a refusal's report
// fails when the report asks for the memory that ran out.
class ScopedQtMessagesTakeMemory
{
public:
    ScopedQtMessagesTakeMemory();
    ~ScopedQtMessagesTakeMemory();
    ScopedQtMessagesTakeMemory(const ScopedQtMessagesTakeMemory &) = delete;
    ScopedQtMessagesTakeMemory &operator=(const ScopedQtMessagesTakeMemory &) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace Korvane::testing
