#pragma once

#include <cstddef>
#include <cstdint>

namespace Korvane {

// Blocks of memory too large to keep in a heap: each is mapped from the system on its own, so
// its pages and its address space go back when the work that used it has ended, and no later
// block must fit into the hole it leaves. The editor's scalable heap passes every request of at
// least `MinimumSize` here (source/engine/heap/); a heap keeps what it is given, so a picture
// import's buffers of a quarter of a gigabyte stayed resident, and the page a small block took
// from beside one kept the next such buffer from fitting.
//
// Big work takes such buffers in turn (a picture's pixels, then their converted copy, then the
// next copy), so the last few freed blocks stay mapped, and the next request takes one of them
// with its pages already faulted in: mapping each afresh made the system fault in and zero a
// quarter of a gigabyte every time, twice the kernel time of an import. What is kept goes back
// with the heap's free memory once the work has ended (`releaseKept`), or at once when the system
// refuses room for something else.
//
// Safe on any thread; nothing here allocates or takes a lock, so the heap may call it from inside
// malloc, and a child forked at any moment goes on using it.
class LargeBlocks
{
public:
    // The smallest request that is mapped on its own, as glibc's heap has it: the engine's
    // container growth, the pictures of a few megapixels and a bake's textures of 16-32 MiB stay
    // in the heap, which gives their room to the next one. Below this, a bake whose blocks of
    // either kind come and go needed a heap and blocks at their peaks side by side, 100 MiB more
    // address space than one heap.
    static constexpr size_t MinimumSize = size_t(64) << 20;

    // What a new block holds: whatever a kept block held before, or zeros (calloc's), its pages
    // taking memory only once written, as a new mapping's.
    enum class Contents
    {
        Any,
        Zeroed,
    };

    // A block of `size` bytes, page aligned, a kept one where there is one; null when the system
    // refuses the room or `Capacity` blocks are taken already (the caller takes the block from its
    // heap).
    static void *allocate(size_t size, Contents contents = Contents::Any) noexcept;
    // Keeps `block` mapped for the next request, or unmaps it once `KeptCapacity` are kept, when
    // it came from `allocate`; false, doing nothing, for any other pointer (null included), which
    // then belongs to the heap.
    static bool free(void *block) noexcept;
    // Whether `block` came from `allocate` and is not freed yet.
    static bool owns(const void *block) noexcept;
    // The bytes asked for `block`, which `owns`.
    static size_t sizeOf(const void *block) noexcept;
    // Moves `block`, which `owns`, to a size of `size` bytes, keeping its bytes up to the smaller
    // size without copying them: the new address, or null with `block` untouched when the system
    // refuses the room.
    static void *resize(void *block, size_t size) noexcept;
    // What the blocks in use hold, mapped pages included.
    static uint64_t bytesHeld() noexcept;
    // What the freed blocks kept for the next requests hold.
    static uint64_t bytesKept() noexcept;
    // Unmaps the kept blocks; true when there were any.
    static bool releaseKept() noexcept;

    // How many blocks can be in use at once: 16 GiB at the smallest size.
    static constexpr int Capacity = 256;
    // How many freed blocks stay mapped: the buffers one big job takes in turn, and a few such
    // jobs at once.
    static constexpr int KeptCapacity = 4;
};

} // namespace Korvane
