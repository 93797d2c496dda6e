/*
 * Counts the heap in use by replacing malloc, free, calloc, realloc, aligned_alloc and
 * posix_memalign with wrappers around the C library's internal versions. Each block adds or
 * subtracts its usable size, which can be larger than the size requested. A single running peak is
 * raised on every allocation. resetHeapPeak sets that peak to the current amount, so heapPeakSince
 * measures from a chosen base.
 */
#include <support/HeapCounter.h>

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" void *__libc_malloc(size_t size);
extern "C" void __libc_free(void *block);
extern "C" void *__libc_realloc(void *block, size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_memalign(size_t alignment, size_t size);

namespace {

// Heap in use and its peak, counted by the allocation functions below.
std::atomic<int64_t> g_heap{0};
std::atomic<int64_t> g_peak{0};

void countAllocated(void *block)
{
    if (!block)
        return;
    // After the add, `now` is the total; for example, 1000 bytes in use plus a 40-byte block gives
    // 1040.
    const int64_t now = g_heap += int64_t(malloc_usable_size(block));
    int64_t peak = g_peak.load(std::memory_order_relaxed);
    // On failure, compare_exchange_weak reloads `peak`, so the loop ends once another thread has
    // stored a higher value or this one succeeds.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void countFreed(void *block)
{
    if (block)
        g_heap -= int64_t(malloc_usable_size(block));
}

} // namespace

extern "C" void *malloc(size_t size)
{
    void *block = __libc_malloc(size);
    countAllocated(block);
    return block;
}

extern "C" void free(void *block)
{
    countFreed(block);
    __libc_free(block);
}

extern "C" void *calloc(size_t count, size_t size)
{
    void *block = __libc_calloc(count, size);
    countAllocated(block);
    return block;
}

extern "C" void *realloc(void *block, size_t size)
{
    // The old block is counted before realloc, because its usable size can no longer be read once
    // realloc has moved or freed it.
    countFreed(block);
    void *moved = __libc_realloc(block, size);
    // A failed realloc keeps the old block; one to size 0 frees it.
    countAllocated(moved ? moved : size ? block : nullptr);
    return moved;
}

extern "C" void *aligned_alloc(size_t alignment, size_t size)
{
    void *block = __libc_memalign(alignment, size);
    countAllocated(block);
    return block;
}

extern "C" int posix_memalign(void **block, size_t alignment, size_t size)
{
    *block = __libc_memalign(alignment, size);
    countAllocated(*block);
    // A null block with size 0 is reported as success; any other null result is ENOMEM.
    return *block || !size ? 0 : ENOMEM;
}

namespace bench {

int64_t heapInUse()
{
    return g_heap.load();
}

int64_t resetHeapPeak()
{
    const int64_t base = g_heap.load();
    // Any peak reached before this call is discarded.
    g_peak = base;
    return base;
}

int64_t heapPeakSince(int64_t base)
{
    return g_peak.load() - base;
}

} // namespace bench
