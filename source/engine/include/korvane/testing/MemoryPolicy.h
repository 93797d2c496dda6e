#pragma once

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

} // namespace Korvane::testing
