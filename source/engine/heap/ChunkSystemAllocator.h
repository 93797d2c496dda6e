#pragma once

#include <gperftools/malloc_extension.h>

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Korvane {

// Where the scalable heap takes the memory it grows by: chunks of whole huge pages (2 MiB) that
// start at a huge page, each placed beside the last where the room is free, so the heap joins free
// spans across chunks. The chunks are not offered to the system as huge pages: on a virtual
// machine whose system gathers pages into huge ones on request, faulting them in was slower than
// small pages, and the open of a big project and a picture's import slowed by a third. A system
// that gives huge pages to all memory still can to these chunks; once the heap's free memory goes
// back (`settle`), the chunks taken so far keep small pages, or that system would gather the
// pages left in use into huge ones again and give the returned memory back to the editor over the
// following minutes.
class ChunkSystemAllocator : public SysAllocator
{
public:
    // `fallback` serves what this one cannot: alignments beyond a huge page, or a chunk once
    // `Capacity` are taken, or when the system refuses the room a chunk's alignment needs.
    explicit ChunkSystemAllocator(SysAllocator *fallback);

    void *Alloc(size_t size, size_t *actual_size, size_t alignment) override;

    // Keeps the chunks taken so far to small pages; before the heap gives its free memory back.
    void settle();

    static constexpr size_t HugePage = size_t(2) << 20;
    static constexpr int Capacity = 4096;

private:
    struct Chunk
    {
        uintptr_t start;
        size_t length;
    };

    // A mapping of `length` bytes, a multiple of a huge page, at a multiple of a huge page; null
    // when the system refuses the room.
    void *mapChunk(size_t length);
    // The mapping of `length` bytes at `start` exactly, or null.
    static void *mapAt(uintptr_t start, size_t length);
    // The mapping of `length` bytes at a multiple of a huge page, or null.
    static void *mapAligned(size_t length);

    SysAllocator *fallback_;
    std::mutex mutex_;
    Chunk chunks_[Capacity] = {};
    int count_ = 0;
    // Chunks before this one keep small pages already.
    int settled_ = 0;
};

} // namespace Korvane
