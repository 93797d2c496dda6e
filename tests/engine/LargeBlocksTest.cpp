#include <korvane/KorvaneLargeBlocks.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using Korvane::LargeBlocks;

namespace {

constexpr size_t Size = LargeBlocks::MinimumSize;

// Frees what a test took, so a failing case leaves no block behind for the next.
class LargeBlocksTest : public ::testing::Test
{
protected:
    void *take(size_t size)
    {
        void *block = LargeBlocks::allocate(size);
        if (block)
            taken_.push_back(block);
        return block;
    }

    void forget(void *block) { taken_.erase(std::remove(taken_.begin(), taken_.end(), block), taken_.end()); }

    void TearDown() override
    {
        for (void *block : taken_)
            LargeBlocks::free(block);
    }

    std::vector<void *> taken_;
};

} // namespace

TEST_F(LargeBlocksTest, Allocate_ZeroFilledPageAlignedBlockCountedUntilFreed)
{
    const uint64_t before = LargeBlocks::bytesHeld();
    auto *block = static_cast<unsigned char *>(take(Size + 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u);
    EXPECT_TRUE(LargeBlocks::owns(block));
    EXPECT_EQ(LargeBlocks::sizeOf(block), Size + 1);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[Size], 0);
    EXPECT_EQ(LargeBlocks::bytesHeld(), before + Size + 4096);

    forget(block);
    EXPECT_TRUE(LargeBlocks::free(block));
    EXPECT_FALSE(LargeBlocks::owns(block));
    EXPECT_EQ(LargeBlocks::bytesHeld(), before);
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
    EXPECT_EQ(grown[3 * Size - 1], 0);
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
    errno = 0;
    EXPECT_EQ(take(SIZE_MAX / 2), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(LargeBlocks::bytesHeld(), before);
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
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_FALSE(mistaken);
    EXPECT_EQ(LargeBlocks::bytesHeld(), before);
}
