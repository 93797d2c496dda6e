#include <korvane/KorvaneLargeBlocks.h>

#include <atomic>
#include <cerrno>
#include <sys/mman.h>

namespace Korvane {

namespace {

// Every page size a system uses is a multiple of this: a block's address is a multiple of it,
// which tells most heap pointers apart without looking at the table.
constexpr uintptr_t SmallestPage = 4096;

// A slot is empty, being filled or moved, or holds a block's address.
constexpr uintptr_t Empty = 0;
constexpr uintptr_t Filling = 1;

// Zero-initialised before any code runs, as the heap may ask before any constructor has.
std::atomic<uintptr_t> g_blocks[LargeBlocks::Capacity];
std::atomic<size_t> g_sizes[LargeBlocks::Capacity];
// Slots at and above this were never used: lookups stop there.
std::atomic<int> g_slots_used{0};
// Blocks held; while there are none, no pointer is looked up.
std::atomic<int> g_count{0};
std::atomic<uint64_t> g_bytes{0};

uint64_t pagesOf(size_t size)
{
    return (uint64_t(size) + SmallestPage - 1) & ~uint64_t(SmallestPage - 1);
}

int slotOf(const void *block)
{
    const auto address = reinterpret_cast<uintptr_t>(block);
    if (!block || (address & (SmallestPage - 1)) != 0 || g_count.load(std::memory_order_acquire) == 0)
        return -1;
    const int used = g_slots_used.load(std::memory_order_acquire);
    for (int slot = 0; slot < used; ++slot) {
        if (g_blocks[slot].load(std::memory_order_acquire) == address)
            return slot;
    }
    return -1;
}

// Claims an empty slot for a block being mapped; -1 when all are taken.
int claimSlot()
{
    for (int slot = 0; slot < LargeBlocks::Capacity; ++slot) {
        uintptr_t expected = Empty;
        if (g_blocks[slot].compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
            int used = g_slots_used.load(std::memory_order_relaxed);
            while (used <= slot && !g_slots_used.compare_exchange_weak(used, slot + 1, std::memory_order_acq_rel)) {
            }
            return slot;
        }
    }
    return -1;
}

void publish(int slot, void *block, size_t size)
{
    g_sizes[slot].store(size, std::memory_order_relaxed);
    g_blocks[slot].store(reinterpret_cast<uintptr_t>(block), std::memory_order_release);
}

} // namespace

void *LargeBlocks::allocate(size_t size) noexcept
{
    const int slot = claimSlot();
    if (slot < 0)
        return nullptr;
    void *block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        g_blocks[slot].store(Empty, std::memory_order_release);
        errno = ENOMEM;
        return nullptr;
    }
    // Only advice: where the system gives no huge pages on request, the block has small ones.
    ::madvise(block, size, MADV_HUGEPAGE);
    publish(slot, block, size);
    g_bytes.fetch_add(pagesOf(size), std::memory_order_relaxed);
    g_count.fetch_add(1, std::memory_order_release);
    return block;
}

bool LargeBlocks::free(void *block) noexcept
{
    const int slot = slotOf(block);
    if (slot < 0)
        return false;
    const size_t size = g_sizes[slot].load(std::memory_order_relaxed);
    g_blocks[slot].store(Empty, std::memory_order_release);
    g_count.fetch_sub(1, std::memory_order_release);
    g_bytes.fetch_sub(pagesOf(size), std::memory_order_relaxed);
    ::munmap(block, size);
    return true;
}

bool LargeBlocks::owns(const void *block) noexcept
{
    return slotOf(block) >= 0;
}

size_t LargeBlocks::sizeOf(const void *block) noexcept
{
    const int slot = slotOf(block);
    return slot < 0 ? 0 : g_sizes[slot].load(std::memory_order_relaxed);
}

void *LargeBlocks::resize(void *block, size_t size) noexcept
{
    const int slot = slotOf(block);
    if (slot < 0 || size == 0)
        return nullptr;
    const size_t old_size = g_sizes[slot].load(std::memory_order_relaxed);
    // Hidden while it moves: once its old pages are unmapped, the system may give their address
    // to another thread's new block, which must not find this slot with this block's size.
    g_blocks[slot].store(Filling, std::memory_order_release);
    void *moved = ::mremap(block, old_size, size, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        g_blocks[slot].store(reinterpret_cast<uintptr_t>(block), std::memory_order_release);
        errno = ENOMEM;
        return nullptr;
    }
    publish(slot, moved, size);
    g_bytes.fetch_add(pagesOf(size) - pagesOf(old_size), std::memory_order_relaxed);
    return moved;
}

uint64_t LargeBlocks::bytesHeld() noexcept
{
    return g_bytes.load(std::memory_order_relaxed);
}

} // namespace Korvane
