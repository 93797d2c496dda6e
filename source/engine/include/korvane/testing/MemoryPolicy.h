#pragma once

#include <cstdint>

namespace Korvane::testing {

// How the allocator treats in-place growth, so tests reach both paths of every container.
enum class ReallocatePolicy {
    Natural, // blocks are rounded up to a size class; growth within it succeeds in place
    Never,   // tryReallocate always fails
    Roomy,   // every block reserves four times its size, so most growth succeeds in place
};

// Sets the policy for the lifetime of the scope and restores the previous one.
class ScopedReallocatePolicy
{
public:
    explicit ScopedReallocatePolicy(ReallocatePolicy policy);
    ~ScopedReallocatePolicy();
    ScopedReallocatePolicy(const ScopedReallocatePolicy &) = delete;
    ScopedReallocatePolicy &operator=(const ScopedReallocatePolicy &) = delete;

private:
    ReallocatePolicy previous_;
};

// How long memory stays out once the failing allocation has come.
enum class Shortage {
    Once,    // the allocations after it succeed again, as when the failing one was a large block
    Lasting, // every allocation after it fails too, so the paths that catch it must need none
};

// Whose allocations run short: memory often runs out on one thread only, a worker's or a
// saver's, while the thread that waits for it goes on.
enum class ShortThreads {
    All,
    Calling, // only the thread that made the scope
    Others,  // every thread but the one that made the scope
};

// Makes blocks of the engine allocator fail as when memory runs out, so tests reach the paths
// that catch it: the allocation after `succeeding` more have succeeded throws std::bad_alloc,
// and the ones after it as `shortage` says. Only allocations on `threads` are counted and
// refused. No allocation fails once the scope ends.
class ScopedFailingAllocation
{
public:
    explicit ScopedFailingAllocation(int64_t succeeding, Shortage shortage = Shortage::Once,
                                     ShortThreads threads = ShortThreads::All);
    ~ScopedFailingAllocation();
    ScopedFailingAllocation(const ScopedFailingAllocation &) = delete;
    ScopedFailingAllocation &operator=(const ScopedFailingAllocation &) = delete;

    // Whether the failing allocation has come.
    bool failed() const;

    // Whether memory is out for good on the calling thread: a lasting shortage has come and
    // reaches this thread. For test doubles of what takes memory outside the engine allocator.
    static bool isOutHere();
};

} // namespace Korvane::testing
