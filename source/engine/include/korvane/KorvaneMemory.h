#pragma once

#include <cstdint>

namespace Korvane {

// The engine allocator every container goes through.
class Memory
{
public:
    // A block of at least `size` bytes, aligned for any scalar type.
    static void *allocate(uint64_t size);
    // Releases a block from allocate(); null does nothing.
    static void deallocate(void *block);
    // Resizes `block` in place when it can; true means the block now has `size` bytes at the
    // same address with its contents kept. Always false for null.
    static bool tryReallocate(void *block, uint64_t size);
    // The bytes the caller may use now (the size last asked for).
    static uint64_t getSize(const void *block);
};

} // namespace Korvane
