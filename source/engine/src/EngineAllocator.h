#pragma once

#include <korvane/KorvaneMemory.h>

#include <cstddef>

namespace Korvane::detail {

// Puts a standard container's storage in the engine allocator, so a buffer sized by a file or a
// user's choice is refused like every other engine block when memory runs out (and a test can
// make it so: testing/MemoryPolicy.h).
template <typename T>
struct EngineAllocator
{
    using value_type = T;

    EngineAllocator() = default;
    template <typename U>
    EngineAllocator(const EngineAllocator<U> &) noexcept
    {
    }

    T *allocate(size_t count) { return static_cast<T *>(Memory::allocate(uint64_t(count) * sizeof(T))); }
    void deallocate(T *block, size_t) noexcept { Memory::deallocate(block); }

    template <typename U>
    bool operator==(const EngineAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const EngineAllocator<U> &) const noexcept
    {
        return false;
    }
};

} // namespace Korvane::detail
