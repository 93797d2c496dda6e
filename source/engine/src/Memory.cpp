#include <korvane/KorvaneMemory.h>
#include <korvane/testing/MemoryPolicy.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_ASAN 1
#endif

#ifdef KORVANE_ASAN
#include <sanitizer/asan_interface.h>
#define KORVANE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define KORVANE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KORVANE_POISON(address, size) ((void)(address), (void)(size))
#define KORVANE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Korvane {

namespace {

// Each block is preceded by a header that records what was asked and what is reserved, so
// tryReallocate can grow a block in place within its reserve. The slack beyond the asked
// size is poisoned under AddressSanitizer, so a container that writes past what it asked
// for is still caught.
struct alignas(16) BlockHeader
{
    uint64_t size;
    uint64_t reserved;
};
static_assert(sizeof(BlockHeader) == 16);

std::atomic<testing::ReallocatePolicy> g_policy{testing::ReallocatePolicy::Natural};
// Allocations left before the one a test makes fail; negative when none is to fail.
std::atomic<int64_t> g_failCountdown{-1};
// Whether every allocation fails from the failing one on, and whether it has come.
std::atomic<bool> g_lastingShortage{false};
std::atomic<bool> g_memoryOut{false};
// The threads a test makes short of memory, told by the thread that made the scope.
std::atomic<testing::ShortThreads> g_shortThreads{testing::ShortThreads::All};
std::atomic<std::thread::id> g_scopeThread{};

bool isShortThread()
{
    switch (g_shortThreads.load(std::memory_order_relaxed)) {
    case testing::ShortThreads::Calling:
        return std::this_thread::get_id() == g_scopeThread.load(std::memory_order_relaxed);
    case testing::ShortThreads::Others:
        return std::this_thread::get_id() != g_scopeThread.load(std::memory_order_relaxed);
    case testing::ShortThreads::All:
        break;
    }
    return true;
}

void failWhenCountedDown()
{
    const bool counting = g_memoryOut.load(std::memory_order_relaxed)
                          || g_failCountdown.load(std::memory_order_relaxed) >= 0;
    if (!counting || !isShortThread())
        return;
    if (g_memoryOut.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (g_failCountdown.load(std::memory_order_relaxed) >= 0 && g_failCountdown.fetch_sub(1) == 0) {
        if (g_lastingShortage.load())
            g_memoryOut.store(true);
        throw std::bad_alloc();
    }
}

// glibc gives each thread that asks the heap for memory an arena of its own, up to eight a
// processor, and each arena reserves 64 MiB of address space. The program's threads mostly wait,
// or work on memory they were handed, so those reserves were most of its address space (four
// fifths of the editor's once it has started), which is what a limit on it (ulimit -v) counts.
// Shared by every thread, two arenas cost no time measured in the bakes, but the threads that walk
// a project of 100,000 assets wait for each other in them: the editor built without the
// sanitizers has a scalable heap instead (cmake/KorvaneCompilerSetup.cmake), which takes none of
// these settings. They hold for every program on glibc's heap.
constexpr int HeapArenas = 2;

// Whether the user chose the number of arenas for this run; then glibc has it already.
bool userChoseArenas()
{
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    return std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "glibc.malloc.arena_max"));
}

// Set before main, so before any thread is started. Containers grow by half and release the old
// block right away; with glibc's default thresholds every round trims the heap and maps the
// pages in again, which costs more than the copy. Keep freed memory in the heap instead, as an
// engine allocator would.
const bool g_heapTuned = [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    if (!userChoseArenas())
        mallopt(M_ARENA_MAX, HeapArenas);
    return true;
}();

uint64_t reserveFor(uint64_t size)
{
    switch (g_policy.load(std::memory_order_relaxed)) {
    case testing::ReallocatePolicy::Never:
        return size;
    case testing::ReallocatePolicy::Roomy:
        return size * 4 + 64;
    case testing::ReallocatePolicy::Natural:
        break;
    }
    // Size classes: multiples of 16 up to 256, then steps of a quarter of the power of two.
    if (size <= 256)
        return (size + 15) & ~uint64_t(15);
    uint64_t power = 256;
    while (power < size / 2 + 1)
        power *= 2;
    const uint64_t step = power / 4;
    return (size + step - 1) / step * step;
}

BlockHeader *headerOf(const void *block)
{
    return reinterpret_cast<BlockHeader *>(const_cast<char *>(static_cast<const char *>(block)) - sizeof(BlockHeader));
}

} // namespace

void *Memory::allocate(uint64_t size)
{
    failWhenCountedDown();
    const uint64_t reserved = reserveFor(size);
    void *raw = std::malloc(sizeof(BlockHeader) + (reserved ? reserved : 1));
    if (!raw)
        throw std::bad_alloc();
    auto *header = static_cast<BlockHeader *>(raw);
    header->size = size;
    header->reserved = reserved;
    char *block = static_cast<char *>(raw) + sizeof(BlockHeader);
    KORVANE_POISON(block + size, reserved - size);
    return block;
}

void Memory::deallocate(void *block)
{
    if (!block)
        return;
    BlockHeader *header = headerOf(block);
    KORVANE_UNPOISON(block, header->reserved);
    std::free(header);
}

bool Memory::tryReallocate(void *block, uint64_t size)
{
    if (!block || g_policy.load(std::memory_order_relaxed) == testing::ReallocatePolicy::Never)
        return false;
    BlockHeader *header = headerOf(block);
    if (size > header->reserved)
        return false;
    char *bytes = static_cast<char *>(block);
    KORVANE_UNPOISON(bytes, header->reserved);
    KORVANE_POISON(bytes + size, header->reserved - size);
    header->size = size;
    return true;
}

uint64_t Memory::getSize(const void *block)
{
    return block ? headerOf(block)->size : 0;
}

namespace testing {

ScopedReallocatePolicy::ScopedReallocatePolicy(ReallocatePolicy policy)
    : previous_(g_policy.exchange(policy))
{
}

ScopedReallocatePolicy::~ScopedReallocatePolicy()
{
    g_policy.store(previous_);
}

ScopedFailingAllocation::ScopedFailingAllocation(int64_t succeeding, Shortage shortage, ShortThreads threads)
{
    g_lastingShortage.store(shortage == Shortage::Lasting);
    g_shortThreads.store(threads);
    g_scopeThread.store(std::this_thread::get_id());
    g_failCountdown.store(succeeding);
}

ScopedFailingAllocation::~ScopedFailingAllocation()
{
    g_failCountdown.store(-1);
    g_memoryOut.store(false);
    g_lastingShortage.store(false);
    g_shortThreads.store(ShortThreads::All);
}

bool ScopedFailingAllocation::failed() const
{
    return g_failCountdown.load() < 0;
}

bool ScopedFailingAllocation::isOutHere()
{
    return g_memoryOut.load() && isShortThread();
}

} // namespace testing

} // namespace Korvane
