#include <korvane/KorvaneLargeBlocks.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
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

// A freed block still mapped; a length of 0 is none.
struct KeptBlock
{
    uintptr_t start;
    size_t length;
};

// A place for a freed block kept mapped: its start (`Empty`, `Filling` while a block moves in or
// out, or the block's address) and its length, which holds while the start is the block's. Taken
// and filled by compare-and-swap, never under a lock: a child forked while another thread held a
// lock would wait for it for ever on its first large request; here a child forked in the middle
// of a move only goes without that place and its block.
struct KeptPlace
{
    std::atomic<uintptr_t> start;
    std::atomic<size_t> length;
};

KeptPlace g_kept[LargeBlocks::KeptCapacity];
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
    for (KeptPlace &place : g_kept) {
        uintptr_t expected = Empty;
        if (place.start.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
            place.length.store(length, std::memory_order_relaxed);
            g_kept_bytes.fetch_add(length, std::memory_order_relaxed);
            place.start.store(start, std::memory_order_release);
            return true;
        }
    }
    return false;
}

bool holdsABlock(uintptr_t start)
{
    return start != Empty && start != Filling;
}

// Takes the block at `start` out of `place`; none when another thread took it first.
KeptBlock claim(KeptPlace &place, uintptr_t start)
{
    if (!place.start.compare_exchange_strong(start, Filling, std::memory_order_acq_rel))
        return {0, 0};
    const KeptBlock taken{start, place.length.load(std::memory_order_relaxed)};
    g_kept_bytes.fetch_sub(taken.length, std::memory_order_relaxed);
    place.start.store(Empty, std::memory_order_release);
    return taken;
}

// Takes the kept block whose length is nearest `length`: the least to unmap or to grow. None when
// no block is kept.
KeptBlock takeKept(size_t length)
{
    const auto distance = [length](size_t kept) { return kept > length ? kept - length : length - kept; };
    for (;;) {
        KeptPlace *nearest = nullptr;
        uintptr_t nearest_start = Empty;
        size_t nearest_distance = 0;
        for (KeptPlace &place : g_kept) {
            const uintptr_t start = place.start.load(std::memory_order_acquire);
            const size_t place_distance = distance(place.length.load(std::memory_order_relaxed));
            if (holdsABlock(start) && (!nearest || place_distance < nearest_distance)) {
                nearest = &place;
                nearest_start = start;
                nearest_distance = place_distance;
            }
        }
        if (!nearest)
            return {0, 0};
        // Another thread took it first: look again among the others.
        if (const KeptBlock taken = claim(*nearest, nearest_start); taken.length != 0)
            return taken;
    }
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

// Zeros the `length` bytes of a kept block at `block` without touching its pages: the system drops
// them, and they read as zeros and take memory again only once written, as a new mapping's do (a
// calloc of a gigabyte that writes one page must not make the whole of it resident). Written over
// where the system keeps the pages (locked memory).
void clear(void *block, size_t length)
{
    if (::madvise(block, length, MADV_DONTNEED) != 0)
        std::memset(block, 0, length);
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
                clear(block, std::min(kept.length, length));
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
    bool any = false;
    for (KeptPlace &place : g_kept) {
        const uintptr_t start = place.start.load(std::memory_order_acquire);
        if (!holdsABlock(start))
            continue;
        if (const KeptBlock kept = claim(place, start); kept.length != 0) {
            ::munmap(reinterpret_cast<void *>(kept.start), kept.length);
            any = true;
        }
    }
    return any;
}

} // namespace Korvane
