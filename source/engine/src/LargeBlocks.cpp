#include <korvane/KorvaneLargeBlocks.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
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

// A freed block still mapped; a length of 0 is an empty place.
struct KeptBlock
{
    uintptr_t start;
    size_t length;
};

// Only taken to move a block in or out of `g_kept`, never around a system call. Its constructor
// is constant, so it is ready before any code runs.
std::mutex g_kept_mutex;
KeptBlock g_kept[LargeBlocks::KeptCapacity];
std::atomic<uint64_t> g_kept_bytes{0};

// The bytes of the pages a block of `size` bytes maps.
size_t mappedLength(size_t size)
{
    return (size + SmallestPage - 1) & ~size_t(SmallestPage - 1);
}

bool fitsAMapping(size_t size)
{
    return size > 0 && size <= SIZE_MAX - SmallestPage;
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

void *mapBlock(size_t length)
{
    void *block = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

// Keeps a freed block for the next request; false when all places are taken.
bool keep(uintptr_t start, size_t length)
{
    const std::lock_guard<std::mutex> lock(g_kept_mutex);
    for (KeptBlock &kept : g_kept) {
        if (kept.length == 0) {
            kept = {start, length};
            g_kept_bytes.fetch_add(length, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

// Takes the kept block whose length is nearest `length`: the least to unmap or to grow. An empty
// block (length 0) when none is kept.
KeptBlock takeKept(size_t length)
{
    const std::lock_guard<std::mutex> lock(g_kept_mutex);
    const auto distance = [length](const KeptBlock &kept) {
        return kept.length > length ? kept.length - length : length - kept.length;
    };
    KeptBlock *nearest = nullptr;
    for (KeptBlock &kept : g_kept) {
        if (kept.length != 0 && (!nearest || distance(kept) < distance(*nearest)))
            nearest = &kept;
    }
    if (!nearest)
        return {0, 0};
    const KeptBlock taken = *nearest;
    *nearest = {0, 0};
    g_kept_bytes.fetch_sub(taken.length, std::memory_order_relaxed);
    return taken;
}

// `kept` brought to `length` bytes: its tail unmapped, or grown in place of a new mapping (the
// pages it has stay, only the new ones are faulted in). Null, with `kept` unmapped, when the
// system refuses the room to grow.
void *fit(const KeptBlock &kept, size_t length)
{
    auto *start = reinterpret_cast<unsigned char *>(kept.start);
    if (kept.length > length)
        ::munmap(start + length, kept.length - length);
    if (kept.length >= length)
        return start;
    void *grown = ::mremap(start, kept.length, length, MREMAP_MAYMOVE);
    if (grown != MAP_FAILED)
        return grown;
    ::munmap(start, kept.length);
    return nullptr;
}

// A mapping for a new block of `size` bytes: a kept one where there is one, or a new one, which
// the system fills with zeros.
void *obtain(size_t size, LargeBlocks::Contents contents)
{
    const size_t length = mappedLength(size);
    const KeptBlock kept = takeKept(length);
    if (kept.length != 0) {
        if (void *block = fit(kept, length)) {
            if (contents == LargeBlocks::Contents::Zeroed)
                std::memset(block, 0, std::min(kept.length, length));
            return block;
        }
    }
    void *block = mapBlock(length);
    if (!block && LargeBlocks::releaseKept())
        block = mapBlock(length);
    return block;
}

} // namespace

void *LargeBlocks::allocate(size_t size, Contents contents) noexcept
{
    if (!fitsAMapping(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    const int slot = claimSlot();
    if (slot < 0)
        return nullptr;
    void *block = obtain(size, contents);
    if (!block) {
        g_blocks[slot].store(Empty, std::memory_order_release);
        errno = ENOMEM;
        return nullptr;
    }
    publish(slot, block, size);
    g_bytes.fetch_add(mappedLength(size), std::memory_order_relaxed);
    g_count.fetch_add(1, std::memory_order_release);
    return block;
}

bool LargeBlocks::free(void *block) noexcept
{
    const int slot = slotOf(block);
    if (slot < 0)
        return false;
    const size_t length = mappedLength(g_sizes[slot].load(std::memory_order_relaxed));
    g_blocks[slot].store(Empty, std::memory_order_release);
    g_count.fetch_sub(1, std::memory_order_release);
    g_bytes.fetch_sub(length, std::memory_order_relaxed);
    if (!keep(reinterpret_cast<uintptr_t>(block), length))
        ::munmap(block, length);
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
    if (!fitsAMapping(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    const size_t old_length = mappedLength(g_sizes[slot].load(std::memory_order_relaxed));
    const size_t length = mappedLength(size);
    // Hidden while it moves: once its old pages are unmapped, the system may give their address
    // to another thread's new block, which must not find this slot with this block's size.
    g_blocks[slot].store(Filling, std::memory_order_release);
    void *moved = ::mremap(block, old_length, length, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED && releaseKept())
        moved = ::mremap(block, old_length, length, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        g_blocks[slot].store(reinterpret_cast<uintptr_t>(block), std::memory_order_release);
        errno = ENOMEM;
        return nullptr;
    }
    publish(slot, moved, size);
    g_bytes.fetch_add(length - old_length, std::memory_order_relaxed);
    return moved;
}

uint64_t LargeBlocks::bytesHeld() noexcept
{
    return g_bytes.load(std::memory_order_relaxed);
}

uint64_t LargeBlocks::bytesKept() noexcept
{
    return g_kept_bytes.load(std::memory_order_relaxed);
}

bool LargeBlocks::releaseKept() noexcept
{
    KeptBlock released[KeptCapacity] = {};
    {
        const std::lock_guard<std::mutex> lock(g_kept_mutex);
        std::swap(released, g_kept);
        g_kept_bytes.store(0, std::memory_order_relaxed);
    }
    bool any = false;
    for (const KeptBlock &kept : released) {
        if (kept.length != 0) {
            ::munmap(reinterpret_cast<void *>(kept.start), kept.length);
            any = true;
        }
    }
    return any;
}

} // namespace Korvane
