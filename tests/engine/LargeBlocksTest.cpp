#include <korvane/KorvaneLargeBlocks.h>

#include "ForkedChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/mman.h>

using Korvane::LargeBlocks;

namespace {

constexpr size_t Size = LargeBlocks::MinimumSize;
constexpr size_t Page = 4096;

// The pages of the `length` bytes at `block` that take memory now.
size_t residentPages(const void *block, size_t length)
{
    std::vector<unsigned char> resident(length / Page);
    if (::mincore(const_cast<void *>(block), length, resident.data()) != 0)
        return SIZE_MAX;
    return size_t(std::count_if(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; }));
}

// Frees what a test took and unmaps what was kept, so a failing case leaves no block behind for
// the next.
class LargeBlocksTest : public ::testing::Test
{
protected:
    void SetUp() override { LargeBlocks::releaseKept(); }

    void *take(size_t size, LargeBlocks::Contents contents = LargeBlocks::Contents::Any)
    {
        void *block = LargeBlocks::allocate(size, contents);
        if (block)
            taken_.push_back(block);
        return block;
    }

    void forget(void *block) { taken_.erase(std::remove(taken_.begin(), taken_.end(), block), taken_.end()); }

    void TearDown() override
    {
        for (void *block : taken_)
            LargeBlocks::free(block);
        LargeBlocks::releaseKept();
    }

    std::vector<void *> taken_;
};

} // namespace

TEST_F(LargeBlocksTest, Allocate_PageAlignedBlockCountedUntilFreed)
{
    const uint64_t before = LargeBlocks::bytesHeld();
    auto *block = static_cast<unsigned char *>(take(Size + 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u);
    EXPECT_TRUE(LargeBlocks::owns(block));
    EXPECT_EQ(LargeBlocks::sizeOf(block), Size + 1);
    EXPECT_EQ(LargeBlocks::bytesHeld(), before + Size + 4096);

    forget(block);
    EXPECT_TRUE(LargeBlocks::free(block));
    EXPECT_FALSE(LargeBlocks::owns(block));
    EXPECT_EQ(LargeBlocks::bytesHeld(), before);
}

// The buffers of big work come in turn: the next one takes the pages of the last one freed, of
// whatever size, instead of the system faulting in new ones.
TEST_F(LargeBlocksTest, Free_KeptBlockServesTheNextRequestWithItsPages)
{
    struct Case
    {
        const char *name;
        size_t kept;
        size_t asked;
    };
    for (const Case &c : {Case{"the same size", Size, Size}, Case{"a smaller one, the tail unmapped", 3 * Size, Size},
                          Case{"a larger one, grown", Size, 2 * Size}}) {
        SCOPED_TRACE(c.name);
        auto *freed = static_cast<unsigned char *>(LargeBlocks::allocate(c.kept));
        ASSERT_NE(freed, nullptr);
        freed[0] = 9;
        ASSERT_TRUE(LargeBlocks::free(freed));
        EXPECT_EQ(LargeBlocks::bytesKept(), c.kept);

        auto *block = static_cast<unsigned char *>(take(c.asked));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block[0], 9);
        EXPECT_EQ(LargeBlocks::sizeOf(block), c.asked);
        EXPECT_EQ(LargeBlocks::bytesKept(), 0u);
        block[c.asked - 1] = 1;
        forget(block);
        ASSERT_TRUE(LargeBlocks::free(block));
        LargeBlocks::releaseKept();
    }
}

// calloc's blocks: a new mapping is zero, a kept one is cleared, up to a grown tail, and its pages
// take memory only once written, as a new mapping's do.
TEST_F(LargeBlocksTest, Allocate_ZeroedFromAKeptBlock_ZerosWithoutMakingItResident)
{
    auto *freed = static_cast<unsigned char *>(LargeBlocks::allocate(Size));
    ASSERT_NE(freed, nullptr);
    std::memset(freed, 0xff, Size);
    ASSERT_TRUE(LargeBlocks::free(freed));

    auto *block = static_cast<unsigned char *>(take(2 * Size, LargeBlocks::Contents::Zeroed));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(residentPages(block, 2 * Size), 0u);
    block[Size / 2] = 1;
    EXPECT_EQ(residentPages(block, 2 * Size), 1u);
    block[Size / 2] = 0;
    for (const size_t at : {size_t(0), Size / 2 - 1, Size - 1, Size, 2 * Size - 1})
        EXPECT_EQ(block[at], 0) << at;
}

TEST_F(LargeBlocksTest, Free_KeepsUpToKeptCapacityUntilReleased)
{
    std::vector<void *> blocks;
    for (int i = 0; i <= LargeBlocks::KeptCapacity; ++i)
        blocks.push_back(LargeBlocks::allocate(Size));
    for (void *block : blocks) {
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(LargeBlocks::free(block));
        EXPECT_FALSE(LargeBlocks::owns(block));
    }
    EXPECT_EQ(LargeBlocks::bytesKept(), uint64_t(LargeBlocks::KeptCapacity) * Size);

    EXPECT_TRUE(LargeBlocks::releaseKept());
    EXPECT_EQ(LargeBlocks::bytesKept(), 0u);
    EXPECT_FALSE(LargeBlocks::releaseKept());
}

// Every pointer the heap hands out must be told apart from a large block: freeing it here would
// unmap nothing and leave it to the heap.
TEST_F(LargeBlocksTest, Free_PointerNotFromAllocate_RefusedAndBlocksKept)
{
    auto *block = static_cast<unsigned char *>(take(Size));
    ASSERT_NE(block, nullptr);
    int on_stack = 0;
    void *from_heap = std::malloc(64);
    alignas(4096) static unsigned char page_aligned[4096];
    for (void *other : {static_cast<void *>(nullptr), static_cast<void *>(&on_stack), from_heap,
                        static_cast<void *>(page_aligned), static_cast<void *>(block + 4096)}) {
        EXPECT_FALSE(LargeBlocks::owns(other));
        EXPECT_FALSE(LargeBlocks::free(other));
        EXPECT_EQ(LargeBlocks::sizeOf(other), 0u);
    }
    std::free(from_heap);
    // Still found after the refusals, null's among them.
    EXPECT_TRUE(LargeBlocks::owns(block));
}

TEST_F(LargeBlocksTest, Resize_KeepsTheBytesWhetherTheBlockGrowsOrShrinks)
{
    auto *block = static_cast<unsigned char *>(take(Size));
    ASSERT_NE(block, nullptr);
    block[0] = 1;
    block[Size - 1] = 2;
    forget(block);

    auto *grown = static_cast<unsigned char *>(LargeBlocks::resize(block, 3 * Size));
    ASSERT_NE(grown, nullptr);
    taken_.push_back(grown);
    EXPECT_EQ(grown[0], 1);
    EXPECT_EQ(grown[Size - 1], 2);
    EXPECT_EQ(LargeBlocks::sizeOf(grown), 3 * Size);
    if (grown != block)
        EXPECT_FALSE(LargeBlocks::owns(block));

    forget(grown);
    auto *shrunk = static_cast<unsigned char *>(LargeBlocks::resize(grown, Size));
    ASSERT_NE(shrunk, nullptr);
    taken_.push_back(shrunk);
    EXPECT_EQ(shrunk[0], 1);
    EXPECT_EQ(shrunk[Size - 1], 2);
    EXPECT_EQ(LargeBlocks::sizeOf(shrunk), Size);
}

// The caller takes the block from its heap instead; the system's refusal reads as any malloc's.
TEST_F(LargeBlocksTest, Allocate_SystemRefusesTheRoom_NullWithENOMEMAndNothingHeld)
{
    const uint64_t before = LargeBlocks::bytesHeld();
    ASSERT_TRUE(LargeBlocks::free(LargeBlocks::allocate(Size)));
    errno = 0;
    EXPECT_EQ(take(SIZE_MAX / 2), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(LargeBlocks::bytesHeld(), before);
    // What was kept gave way before the refusal.
    EXPECT_EQ(LargeBlocks::bytesKept(), 0u);
    EXPECT_EQ(take(SIZE_MAX), nullptr);
    // The slot the refused block had claimed is free again.
    EXPECT_NE(take(Size), nullptr);

    auto *block = static_cast<unsigned char *>(take(Size));
    ASSERT_NE(block, nullptr);
    block[0] = 7;
    EXPECT_EQ(LargeBlocks::resize(block, SIZE_MAX / 2), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_TRUE(LargeBlocks::owns(block));
    EXPECT_EQ(block[0], 7);
}

TEST_F(LargeBlocksTest, Allocate_AllSlotsTaken_NullUntilOneIsFreed)
{
    // The table counts blocks, not bytes: small ones fill it without taking gigabytes.
    const size_t small = size_t(1) << 20;
    for (int i = 0; i < LargeBlocks::Capacity; ++i)
        ASSERT_NE(take(small), nullptr) << i;
    EXPECT_EQ(take(small), nullptr);
    void *last = taken_.back();
    forget(last);
    ASSERT_TRUE(LargeBlocks::free(last));
    EXPECT_NE(take(small), nullptr);
}

// Threads that take and free blocks while others free heap pointers: each block is found by the
// thread that frees it, and no heap pointer is ever taken for one.
TEST_F(LargeBlocksTest, ManyThreads_EachBlockFoundByItsOwnerAndNoOtherPointer)
{
    std::atomic<bool> mistaken{false};
    std::atomic<bool> lost{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 50; ++round) {
                auto *block = static_cast<unsigned char *>(LargeBlocks::allocate(Size));
                if (!block)
                    continue;
                block[0] = 1;
                if (!LargeBlocks::owns(block) || LargeBlocks::sizeOf(block) != Size || !LargeBlocks::free(block))
                    lost = true;
            }
        });
        threads.emplace_back([&] {
            for (int round = 0; round < 20000; ++round) {
                void *other = std::aligned_alloc(4096, 4096);
                if (LargeBlocks::owns(other) || LargeBlocks::free(nullptr))
                    mistaken = true;
                std::free(other);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_FALSE(lost);
    EXPECT_FALSE(mistaken);
}

// A block that moves as it grows leaves its old address to the system, which may give it to
// another thread's new block before the table knows where the moved one went: that block must be
// found as itself, with its own size, and freed from its own slot.
TEST_F(LargeBlocksTest, ManyThreads_BlocksThatMoveNeverMistakenForTheBlocksTakingTheirPlace)
{
    const uint64_t before = LargeBlocks::bytesHeld();
    std::atomic<bool> mistaken{false};
    std::vector<std::thread> threads;
    // More threads than most machines have cores, so that one is often stopped between the move
    // and its record.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 5000; ++round) {
                void *block = LargeBlocks::allocate(Size);
                void *moved = block ? LargeBlocks::resize(block, 2 * Size) : nullptr;
                if (!moved)
                    continue;
                if (LargeBlocks::sizeOf(moved) != 2 * Size || !LargeBlocks::free(moved))
                    mistaken = true;
            }
        });
        // Smaller than the moved blocks, so a new one fits where one of them was.
        threads.emplace_back([&] {
            for (int round = 0; round < 5000; ++round) {
                void *block = LargeBlocks::allocate(Size / 2);
                if (!block)
                    continue;
                if (LargeBlocks::sizeOf(block) != Size / 2 || !LargeBlocks::free(block))
                    mistaken = true;
                // New mappings each round, as the system hands out freed addresses again.
                LargeBlocks::releaseKept();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_FALSE(mistaken);
    EXPECT_EQ(LargeBlocks::bytesHeld(), before);
}

// A library may fork and go on in the child, at any moment: a child forked while other threads take
// and keep blocks must still get its own, never wait for them.
TEST_F(LargeBlocksTest, Fork_WhileOtherThreadsTakeAndKeepBlocks_ChildGoesOn)
{
    const auto take_and_keep = [] {
        if (void *block = LargeBlocks::allocate(Size))
            LargeBlocks::free(block);
    };
    const testsupport::ChildEnds ends = testsupport::forkWhileBusy({take_and_keep, take_and_keep}, 40, [] {
        void *block = LargeBlocks::allocate(Size);
        return block && LargeBlocks::free(block);
    });
    EXPECT_EQ(ends.stuck, 0) << "of 40 children";
    EXPECT_EQ(ends.failed, 0);
}
