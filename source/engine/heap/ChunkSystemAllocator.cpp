#include "ChunkSystemAllocator.h"

#include <korvane/KorvaneLargeBlocks.h>

#include <sys/mman.h>

namespace Korvane {

ChunkSystemAllocator::ChunkSystemAllocator(SysAllocator *fallback)
    : fallback_(fallback)
{
}

void *ChunkSystemAllocator::mapAt(uintptr_t start, size_t length)
{
    void *wanted = reinterpret_cast<void *>(start);
    void *mapped = ::mmap(wanted, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    if (mapped != wanted) {
        ::munmap(mapped, length);
        return nullptr;
    }
    return mapped;
}

void *ChunkSystemAllocator::mapAligned(size_t length)
{
    // Mapped a huge page longer, then cut to where a huge page starts.
    void *mapped = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t start = (address + HugePage - 1) & ~uintptr_t(HugePage - 1);
    if (start > address)
        ::munmap(mapped, start - address);
    if (const size_t after = HugePage - (start - address))
        ::munmap(reinterpret_cast<void *>(start + length), after);
    return reinterpret_cast<void *>(start);
}

void *ChunkSystemAllocator::mapChunk(size_t length)
{
    // Beside the last chunk where the room is free: the heap joins free spans across chunks that
    // touch, and a chunk on its own would keep a big request from the free tail of its neighbour.
    // The system maps downwards from the top, so below it comes first.
    if (last_length_ > 0) {
        if (last_start_ > length) {
            if (void *before = mapAt(last_start_ - length, length))
                return before;
        }
        if (void *after = mapAt(last_start_ + last_length_, length))
            return after;
    }
    return mapAligned(length);
}

void *ChunkSystemAllocator::Alloc(size_t size, size_t *actual_size, size_t alignment)
{
    // The heap grows with its own lock held: nothing here asks the heap for memory.
    const std::lock_guard<std::mutex> lock(mutex_);
    const size_t length = (size + HugePage - 1) & ~(HugePage - 1);
    void *chunk = nullptr;
    if (alignment <= HugePage && length >= size) {
        chunk = mapChunk(length);
        // Freed large blocks kept for the next big request give way to the heap's own growth.
        if (!chunk && LargeBlocks::releaseKept())
            chunk = mapChunk(length);
    }
    if (!chunk)
        return fallback_->Alloc(size, actual_size, alignment);
    ::madvise(chunk, length, MADV_NOHUGEPAGE);
    last_start_ = reinterpret_cast<uintptr_t>(chunk);
    last_length_ = length;
    if (actual_size)
        *actual_size = length;
    return chunk;
}

} // namespace Korvane
