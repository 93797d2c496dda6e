#pragma once

#include <gperftools/malloc_extension.h>

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Korvane {

// Where the scalable heap takes the memory it grows by: chunks of whole huge pages (2 MiB) that
// start at a huge page, each placed beside the last where the room is free, so the heap joins free
// spans across chunks. The chunks keep small pages, whatever the system's setting: on a virtual
// machine, huge pages faulted in for the heap made the open of a big project a fifth slower where
// the system gives them to all memory, and a third slower where it gives them on request and the
// heap asked; and a system that gathers pages into huge ones would, after the heap's free memory
// went back, gather the pages left in use again and give the returned memory back to the editor
// over the following minutes.
class ChunkSystemAllocator : public SysAllocator
{
public:
    // `fallback` serves what this one cannot: alignments beyond a huge page, or when the system
    // refuses the room a chunk's alignment needs.
    explicit ChunkSystemAllocator(SysAllocator *fallback);

    void *Alloc(size_t size, size_t *actual_size, size_t alignment) override;

    static constexpr size_t HugePage = size_t(2) << 20;

private:
    // A mapping of `length` bytes, a multiple of a huge page, at a multiple of a huge page; null
    // when the system refuses the room.
    void *mapChunk(size_t length);
    // The mapping of `length` bytes at `start` exactly, or null.
    static void *mapAt(uintptr_t start, size_t length);
    // The mapping of `length` bytes at a multiple of a huge page, or null.
    static void *mapAligned(size_t length);

    SysAllocator *fallback_;
    std::mutex mutex_;
    // The chunk taken last; empty (length 0) before the first.
    uintptr_t last_start_ = 0;
    size_t last_length_ = 0;
};

} // namespace Korvane
