// The release editor's heap as the program has it: these cases run without the sanitizers, whose
// own heap would take the place of the one under test.

#include <korvane/KorvaneHeap.h>
#include <korvane/KorvaneLargeBlocks.h>

#include "../ForkedChild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <new>

using Korvane::Heap;
using Korvane::LargeBlocks;

namespace {

constexpr size_t Large = LargeBlocks::MinimumSize;
constexpr size_t Small = 4096;

// Every byte of a block a test filled with `seed + index`.
bool holdsPattern(const void *block, size_t size, unsigned char seed)
{
    const auto *bytes = static_cast<const unsigned char *>(block);
    for (size_t i = 0; i < size; i += 4093) {
        if (bytes[i] != static_cast<unsigned char>(seed + i))
            return false;
    }
    return bytes[size - 1] == static_cast<unsigned char>(seed + size - 1);
}

void fillPattern(void *block, size_t size, unsigned char seed)
{
    auto *bytes = static_cast<unsigned char *>(block);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i);
}

} // namespace

TEST(ScalableHeapTest, Malloc_LargeRequestsMappedOnTheirOwnSmallOnesFromTheHeap)
{
    void *small = std::malloc(Small);
    void *just_below = std::malloc(Large - 1);
    void *large = std::malloc(Large);
    void *zeroed = std::calloc(Large / 16, 16);
    ASSERT_TRUE(small && just_below && large && zeroed);
    EXPECT_FALSE(LargeBlocks::owns(small));
    EXPECT_FALSE(LargeBlocks::owns(just_below));
    EXPECT_TRUE(LargeBlocks::owns(large));
    EXPECT_TRUE(LargeBlocks::owns(zeroed));
    EXPECT_EQ(malloc_usable_size(large), Large);
    EXPECT_GE(malloc_usable_size(small), Small);
    const auto *zero_bytes = static_cast<const unsigned char *>(zeroed);
    EXPECT_EQ(zero_bytes[0] | zero_bytes[Large / 2] | zero_bytes[Large - 1], 0);

    for (void *block : {small, just_below, large, zeroed})
        std::free(block);
    EXPECT_FALSE(LargeBlocks::owns(large));
    EXPECT_FALSE(LargeBlocks::owns(zeroed));
}

// A buffer that grows (a file read whole, a picture's bytes) crosses into a large block and back,
// keeping its bytes each way.
TEST(ScalableHeapTest, Realloc_CrossesBetweenHeapAndLargeBlocksKeepingTheBytes)
{
    void *block = std::malloc(Small);
    fillPattern(block, Small, 3);
    block = std::realloc(block, Large);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(LargeBlocks::owns(block));
    EXPECT_TRUE(holdsPattern(block, Small, 3));

    fillPattern(block, Large, 5);
    block = std::realloc(block, 3 * Large);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(LargeBlocks::owns(block));
    EXPECT_TRUE(holdsPattern(block, Large, 5));

    block = std::realloc(block, Small);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(LargeBlocks::owns(block));
    EXPECT_TRUE(holdsPattern(block, Small, 5));
    std::free(block);

    void *fresh = std::realloc(nullptr, Large);
    EXPECT_TRUE(LargeBlocks::owns(fresh));
    std::free(fresh);
}

TEST(ScalableHeapTest, AlignedRequests_PageAlignmentsMappedLargerOnesFromTheHeap)
{
    void *page_aligned = nullptr;
    ASSERT_EQ(posix_memalign(&page_aligned, 4096, Large), 0);
    EXPECT_TRUE(LargeBlocks::owns(page_aligned));
    void *huge_aligned = std::aligned_alloc(size_t(2) << 20, Large);
    ASSERT_NE(huge_aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(huge_aligned) % (size_t(2) << 20), 0u);
    EXPECT_FALSE(LargeBlocks::owns(huge_aligned));
    void *refused = nullptr;
    EXPECT_EQ(posix_memalign(&refused, 3, Large), EINVAL);
    std::free(page_aligned);
    std::free(huge_aligned);
}

TEST(ScalableHeapTest, OperatorNew_LargeArraysMappedAndEveryFormOfDeleteFreesThem)
{
    auto *array = new unsigned char[Large];
    EXPECT_TRUE(LargeBlocks::owns(array));
    delete[] array;
    EXPECT_FALSE(LargeBlocks::owns(array));

    auto sized = std::make_unique<unsigned char[]>(Large);
    EXPECT_TRUE(LargeBlocks::owns(sized.get()));
    sized.reset();

    void *nothrow = ::operator new(Large, std::nothrow);
    EXPECT_TRUE(LargeBlocks::owns(nothrow));
    ::operator delete(nothrow, Large);
    EXPECT_FALSE(LargeBlocks::owns(nothrow));

    auto *small = new int(7);
    EXPECT_FALSE(LargeBlocks::owns(small));
    delete small;
}

// A freed large block is kept for the next request, and calloc's block is zero all the same.
TEST(ScalableHeapTest, Calloc_ZeroEvenWhereAFreedBlockIsTakenAgain)
{
    Heap::releaseFree();
    void *dirty = std::malloc(Large);
    ASSERT_NE(dirty, nullptr);
    std::memset(dirty, 0xff, Large);
    std::free(dirty);
    ASSERT_EQ(LargeBlocks::bytesKept(), Large);

    auto *zeroed = static_cast<unsigned char *>(std::calloc(Large / 16, 16));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(LargeBlocks::bytesKept(), 0u);
    EXPECT_EQ(zeroed[0] | zeroed[Large / 2] | zeroed[Large - 1], 0);
    std::free(zeroed);
}

// What the editor's return of free memory reads and does: large blocks count as held while they
// live and as free once freed, and the heap's free memory goes back, the kept blocks with it.
TEST(ScalableHeapTest, Figures_CountLargeBlocksAndReleaseEmptiesTheFreeMemory)
{
    Heap::releaseFree();
    const Heap::Figures before = Heap::figures();
    void *large = std::malloc(Large);
    EXPECT_GE(Heap::figures().in_use, before.in_use + Large);
    std::free(large);
    EXPECT_GE(Heap::figures().free, before.free + Large);

    // Blocks below a large one, freed: the heap keeps their pages.
    constexpr size_t BlockSize = size_t(512) << 10;
    static void *blocks[128];
    for (void *&block : blocks) {
        block = std::malloc(BlockSize);
        std::memset(block, 1, BlockSize);
    }
    for (void *block : blocks)
        std::free(block);
    EXPECT_GE(Heap::figures().free, uint64_t(16) << 20);
    Heap::releaseFree();
    EXPECT_LT(Heap::figures().free, uint64_t(1) << 20);
    EXPECT_EQ(LargeBlocks::bytesKept(), 0u);
}

// A library that forks and goes on in the child may do so at any moment: the child's heap must
// serve it whatever the other threads were doing with large blocks and small ones at the fork.
TEST(ScalableHeapTest, Fork_WhileOtherThreadsAllocate_ChildAllocatesAndFrees)
{
    const auto allocate = [](size_t size) {
        return [size] {
            void *block = std::malloc(size);
            static_cast<volatile char *>(block)[0] = 1;
            std::free(block);
        };
    };
    const testsupport::ChildEnds ends =
        testsupport::forkWhileBusy({allocate(Large), allocate(Large), allocate(Small)}, 40, [] {
            void *large = std::malloc(Large);
            void *small = std::malloc(Small);
            const bool served = large && small && LargeBlocks::owns(large);
            std::free(small);
            std::free(large);
            return served;
        });
    EXPECT_EQ(ends.stuck, 0) << "of 40 children";
    EXPECT_EQ(ends.failed, 0);
}
