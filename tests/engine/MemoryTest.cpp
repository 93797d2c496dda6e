#include <korvane/KorvaneMemory.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/MemoryPolicy.h>

#include <gtest/gtest.h>

#include <QtGlobal>

#include <new>
#include <thread>

using Korvane::Memory;
using Korvane::testing::ScopedFailingAllocation;
using Korvane::testing::ScopedQtMessagesTakeMemory;
using Korvane::testing::Shortage;
using Korvane::testing::ShortThreads;

namespace {

// Whether an engine allocation on the calling thread is refused.
bool refused()
{
    try {
        Memory::deallocate(Memory::allocate(16));
        return false;
    } catch (const std::bad_alloc &) {
        return true;
    }
}

bool refusedOnAnotherThread()
{
    bool result = false;
    std::thread([&result] { result = refused(); }).join();
    return result;
}

} // namespace

// A shortage reaches only the threads it names; the others allocate and are not counted.
TEST(FailingAllocation, ShortThreads_OnlyThoseNamedAreRefused)
{
    struct Case
    {
        ShortThreads threads;
        bool calling;
        bool other;
    };
    const Case cases[] = {
        {ShortThreads::All, true, true},
        {ShortThreads::Calling, true, false},
        {ShortThreads::Others, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.threads));
        const ScopedFailingAllocation failing(0, Shortage::Lasting, c.threads);
        // The first thread to allocate takes the failing allocation only when it is named.
        EXPECT_EQ(refusedOnAnotherThread(), c.other);
        EXPECT_EQ(refused(), c.calling);
        EXPECT_EQ(refused(), c.calling) << "a lasting shortage stays";
        EXPECT_EQ(ScopedFailingAllocation::isOutHere(), c.calling);
    }
    EXPECT_FALSE(refused()) << "nothing is refused once the scope ends";
    EXPECT_FALSE(ScopedFailingAllocation::isOutHere());
}

// Once on the other threads: the n-th of theirs fails, and the calling thread is never counted.
TEST(FailingAllocation, OnceOnOtherThreads_TheirNthFails)
{
    const ScopedFailingAllocation failing(2, Shortage::Once, ShortThreads::Others);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(refused());
    EXPECT_FALSE(refusedOnAnotherThread());
    EXPECT_FALSE(refusedOnAnotherThread());
    EXPECT_FALSE(failing.failed());
    EXPECT_TRUE(refusedOnAnotherThread());
    EXPECT_TRUE(failing.failed());
    EXPECT_FALSE(refusedOnAnotherThread());
}

// A Qt message on a thread whose memory is out throws, as its formatting would; elsewhere it
// goes on to the handler there was.
TEST(FailingAllocation, QtMessagesTakeMemory_ThrowOnlyWhereMemoryIsOut)
{
    static int passed = 0;
    passed = 0;
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++passed; });
    {
        const ScopedQtMessagesTakeMemory messages;
        const ScopedFailingAllocation failing(0, Shortage::Lasting, ShortThreads::Others);
        bool threw = false;
        std::thread([&threw] {
            try {
                Memory::deallocate(Memory::allocate(16));
            } catch (const std::bad_alloc &) {
                try {
                    qWarning("refused");
                } catch (const std::bad_alloc &) {
                    threw = true;
                }
            }
        }).join();
        EXPECT_TRUE(threw);
        qWarning("the calling thread still has memory");
        EXPECT_EQ(passed, 1);
    }
    qInstallMessageHandler(before);
}
