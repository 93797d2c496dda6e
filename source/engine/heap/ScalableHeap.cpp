// The release editor's heap: the C and C++ allocation functions of the whole program, Qt's and the
// libraries' included, defined here in the program so that they take the place of the system's.
// Requests of `LargeBlocks::MinimumSize` bytes and more are mapped from the system on their own
// (korvane/KorvaneLargeBlocks.h); all others go to the scalable heap of libtcmalloc-minimal4,
// whose caches for each thread let the threads that walk a big project allocate without waiting
// for each other, growing by chunks placed side by side (ChunkSystemAllocator.h). That heap keeps
// the pages of what is freed for the next request and never gives its address space back; what
// it and the large blocks keep free is given back when the editor asks
// (`Korvane::Heap::releaseFree`), once big work has ended.

#include "ChunkSystemAllocator.h"

#include <korvane/KorvaneHeap.h>
#include <korvane/KorvaneLargeBlocks.h>

#include <gperftools/malloc_extension.h>
#include <gperftools/malloc_extension_c.h>
#include <gperftools/tcmalloc.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

using Korvane::LargeBlocks;

constexpr size_t Page = 4096;

bool isLarge(size_t size)
{
    return size >= LargeBlocks::MinimumSize;
}

// A large block for `size` bytes at `alignment`, or null to let the heap serve it: the request
// is small, asks for more than a page's alignment (or an alignment the heap refuses), or could
// not be mapped (the heap may still have room).
void *largeBlock(size_t size, size_t alignment = sizeof(void *),
                 LargeBlocks::Contents contents = LargeBlocks::Contents::Any)
{
    const bool page_aligns = alignment <= Page && alignment % sizeof(void *) == 0 && (alignment & (alignment - 1)) == 0;
    return isLarge(size) && page_aligns ? LargeBlocks::allocate(size, contents) : nullptr;
}

// Every allocation and free of the program passes through the functions below, millions in the
// open of a big project: the heap's own requests go straight on without a frame, and only a large
// request, or a page-aligned block that may be a large one, calls out of line.

// Large blocks start at a page; few of the heap's own blocks do.
bool mayBeLarge(const void *block)
{
    return (reinterpret_cast<uintptr_t>(block) & (Page - 1)) == 0;
}

template <auto HeapAllocate, typename... Args>
[[gnu::noinline]] void *allocateLarge(size_t size, size_t alignment, Args... args)
{
    if (void *block = largeBlock(size, alignment))
        return block;
    return HeapAllocate(size, args...);
}

// `size` bytes at `alignment` from wherever that size belongs; `HeapAllocate(size, args...)` is
// the heap's form of the call.
template <auto HeapAllocate, typename... Args>
void *allocate(size_t size, size_t alignment, Args... args)
{
    if (__builtin_expect(isLarge(size), false))
        return allocateLarge<HeapAllocate>(size, alignment, args...);
    return HeapAllocate(size, args...);
}

template <auto HeapFree, typename... Args>
[[gnu::noinline]] void freeAligned(void *block, Args... args)
{
    if (!LargeBlocks::free(block))
        HeapFree(block, args...);
}

// Frees `block` wherever it came from; `HeapFree(block, args...)` is the heap's form of the call.
template <auto HeapFree, typename... Args>
void release(void *block, Args... args)
{
    if (__builtin_expect(mayBeLarge(block), false))
        freeAligned<HeapFree>(block, args...);
    else
        HeapFree(block, args...);
}

// Moves `block` into a new one of `size` bytes from wherever that size belongs.
void *reallocate(void *block, size_t size)
{
    if (mayBeLarge(block) && LargeBlocks::owns(block)) {
        if (isLarge(size))
            return LargeBlocks::resize(block, size);
        void *smaller = tc_malloc(size);
        if (smaller) {
            std::memcpy(smaller, block, size);
            LargeBlocks::free(block);
        }
        return smaller;
    }
    if (void *larger = largeBlock(size)) {
        std::memcpy(larger, block, std::min(tc_malloc_size(block), size));
        tc_free(block);
        return larger;
    }
    return tc_realloc(block, size);
}

size_t numericProperty(const char *name)
{
    size_t value = 0;
    MallocExtension_GetNumericProperty(name, &value);
    return value;
}

Korvane::Heap::Figures scalableHeapFigures()
{
    return {numericProperty("generic.current_allocated_bytes") + LargeBlocks::bytesHeld(),
            numericProperty("tcmalloc.pageheap_free_bytes") + LargeBlocks::bytesKept()};
}

// Made before main and never destroyed: the heap may grow until the program's last moment.
Korvane::ChunkSystemAllocator &systemAllocator()
{
    alignas(Korvane::ChunkSystemAllocator) static unsigned char storage[sizeof(Korvane::ChunkSystemAllocator)];
    static auto *const allocator =
        new (storage) Korvane::ChunkSystemAllocator(MallocExtension::instance()->GetSystemAllocator());
    return *allocator;
}

void releaseScalableHeap()
{
    LargeBlocks::releaseKept();
    MallocExtension_ReleaseFreeMemory();
}

const Korvane::Heap::Backend ScalableHeap{scalableHeapFigures, releaseScalableHeap};

const bool g_installed = [] {
    MallocExtension::instance()->SetSystemAllocator(&systemAllocator());
    Korvane::Heap::install(ScalableHeap);
    return true;
}();

} // namespace

extern "C" {

void *malloc(size_t size) noexcept
{
    return allocate<tc_malloc>(size, sizeof(void *));
}

void free(void *block) noexcept
{
    release<tc_free>(block);
}

void *calloc(size_t count, size_t size) noexcept
{
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (void *block = largeBlock(total, sizeof(void *), LargeBlocks::Contents::Zeroed))
        return block;
    return tc_calloc(count, size);
}

void *realloc(void *block, size_t size) noexcept
{
    return block ? reallocate(block, size) : malloc(size);
}

void *memalign(size_t alignment, size_t size) noexcept
{
    if (void *block = largeBlock(size, alignment))
        return block;
    return tc_memalign(alignment, size);
}

void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void **result, size_t alignment, size_t size) noexcept
{
    if (void *block = largeBlock(size, alignment)) {
        *result = block;
        return 0;
    }
    return tc_posix_memalign(result, alignment, size);
}

void *valloc(size_t size) noexcept
{
    return memalign(Page, size);
}

void *pvalloc(size_t size) noexcept
{
    return allocate<tc_pvalloc>(size, Page);
}

size_t malloc_usable_size(void *block) noexcept
{
    return LargeBlocks::owns(block) ? LargeBlocks::sizeOf(block) : tc_malloc_size(block);
}

} // extern "C"

// The C++ allocation functions, for the same reasons. A block the heap serves goes back to it by
// the heap's own deletion, which knows the forms of new it answers.

void *operator new(size_t size)
{
    return allocate<tc_new>(size, sizeof(void *));
}

void *operator new[](size_t size)
{
    return allocate<tc_newarray>(size, sizeof(void *));
}

void *operator new(size_t size, const std::nothrow_t &nothrow) noexcept
{
    return allocate<tc_new_nothrow, const std::nothrow_t &>(size, sizeof(void *), nothrow);
}

void *operator new[](size_t size, const std::nothrow_t &nothrow) noexcept
{
    return allocate<tc_newarray_nothrow, const std::nothrow_t &>(size, sizeof(void *), nothrow);
}

void *operator new(size_t size, std::align_val_t alignment)
{
    return allocate<tc_new_aligned>(size, size_t(alignment), alignment);
}

void *operator new[](size_t size, std::align_val_t alignment)
{
    return allocate<tc_newarray_aligned>(size, size_t(alignment), alignment);
}

void *operator new(size_t size, std::align_val_t alignment, const std::nothrow_t &nothrow) noexcept
{
    return allocate<tc_new_aligned_nothrow, std::align_val_t, const std::nothrow_t &>(size, size_t(alignment),
                                                                                     alignment, nothrow);
}

void *operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t &nothrow) noexcept
{
    return allocate<tc_newarray_aligned_nothrow, std::align_val_t, const std::nothrow_t &>(size, size_t(alignment),
                                                                                          alignment, nothrow);
}

void operator delete(void *block) noexcept
{
    release<tc_delete>(block);
}

void operator delete[](void *block) noexcept
{
    release<tc_deletearray>(block);
}

void operator delete(void *block, const std::nothrow_t &nothrow) noexcept
{
    release<tc_delete_nothrow, const std::nothrow_t &>(block, nothrow);
}

void operator delete[](void *block, const std::nothrow_t &nothrow) noexcept
{
    release<tc_deletearray_nothrow, const std::nothrow_t &>(block, nothrow);
}

void operator delete(void *block, size_t size) noexcept
{
    release<tc_delete_sized>(block, size);
}

void operator delete[](void *block, size_t size) noexcept
{
    release<tc_deletearray_sized>(block, size);
}

void operator delete(void *block, std::align_val_t alignment) noexcept
{
    release<tc_delete_aligned>(block, alignment);
}

void operator delete[](void *block, std::align_val_t alignment) noexcept
{
    release<tc_deletearray_aligned>(block, alignment);
}

void operator delete(void *block, std::align_val_t alignment, const std::nothrow_t &nothrow) noexcept
{
    release<tc_delete_aligned_nothrow, std::align_val_t, const std::nothrow_t &>(block, alignment, nothrow);
}

void operator delete[](void *block, std::align_val_t alignment, const std::nothrow_t &nothrow) noexcept
{
    release<tc_deletearray_aligned_nothrow, std::align_val_t, const std::nothrow_t &>(block, alignment, nothrow);
}

void operator delete(void *block, size_t size, std::align_val_t alignment) noexcept
{
    release<tc_delete_sized_aligned>(block, size, alignment);
}

void operator delete[](void *block, size_t size, std::align_val_t alignment) noexcept
{
    release<tc_deletearray_sized_aligned>(block, size, alignment);
}
