#include "Workers.h"

#include <korvane/testing/ThreadStart.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

using Korvane::detail::forEachRowBand;
using Korvane::detail::parallelFor;
using Korvane::detail::setWorkerThreads;
using Korvane::detail::workerThreads;

namespace {

// Something that happens once, for a thread to wait for without polling.
class Event
{
public:
    void happen()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        happened_ = true;
        changed_.notify_all();
    }

    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return happened_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool happened_ = false;
};

// Gives the processors' number back when the test ends.
class WorkersTest : public ::testing::Test
{
protected:
    void TearDown() override { setWorkerThreads(0); }
};

TEST_F(WorkersTest, EveryPieceAndRowOnce_OnAnyNumberOfThreads)
{
    for (int threads : {1, 2, 3, 8}) {
        setWorkerThreads(threads);
        EXPECT_EQ(workerThreads(), threads);
        std::vector<std::atomic<int>> runs(size_t(1000));
        parallelFor(int(runs.size()), [&runs](int i) { ++runs[size_t(i)]; });
        for (size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i].load(), 1) << threads << " threads, piece " << i;

        for (int rows : {0, 1, 31, 64, 1000}) {
            std::vector<std::atomic<int>> filled(static_cast<size_t>(rows));
            forEachRowBand(rows, [&filled](int first, int last) {
                EXPECT_LE(first, last);
                for (int y = first; y <= last; ++y)
                    ++filled[size_t(y)];
            });
            for (size_t y = 0; y < filled.size(); ++y)
                ASSERT_EQ(filled[y].load(), 1) << threads << " threads, " << rows << " rows, row " << y;
        }
    }
    setWorkerThreads(0);
    EXPECT_GE(workerThreads(), 1);
}

// More threads than any other test wants, so the pool starts some: one more starts, the system
// refuses the others, and the pieces go to the threads there are. The next call starts the rest.
TEST_F(WorkersTest, ThreadsCannotStart_EveryPieceRunsOnTheThreadsThereAre)
{
    setWorkerThreads(16);
    std::vector<std::atomic<int>> runs(size_t(1000));
    const auto runAll = [&runs] { parallelFor(int(runs.size()), [&runs](int i) { ++runs[size_t(i)]; }); };
    {
        const Korvane::testing::ScopedThreadStartFailure failing(1);
        EXPECT_NO_THROW(runAll());
    }
    EXPECT_NO_THROW(runAll());
    for (size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(runs[i].load(), 2) << "piece " << i;
}

// Callers on several threads at once, each piece calling again from inside: every call ends
// with all its pieces run, whoever ran them.
TEST_F(WorkersTest, ConcurrentAndNestedCalls_AllFinish)
{
    setWorkerThreads(4);
    std::atomic<int> inner{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 3; ++c) {
        callers.emplace_back([&inner] {
            for (int round = 0; round < 20; ++round)
                parallelFor(8, [&inner](int) { parallelFor(5, [&inner](int) { ++inner; }); });
        });
    }
    for (std::thread &caller : callers)
        caller.join();
    EXPECT_EQ(inner.load(), 3 * 20 * 8 * 5);
}

// A band that runs out of memory, on a worker or on the caller's thread: the band under way
// elsewhere finishes, the call throws once, after it, on the caller's thread, and the workers
// take the next call's bands. The caller's first band waits until a worker has run one, so
// both threads take part whatever the scheduling.
TEST_F(WorkersTest, BandThrows_CallThrowsOnceAfterItsBandsAndTheWorkersGoOn)
{
    setWorkerThreads(4);
    constexpr int Rows = 1024;
    for (const bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "a worker's band throws" : "the caller's band throws");
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> running{0};
        Event workerStarted, callerThrew;
        int thrown = 0;
        try {
            forEachRowBand(Rows, [&](int first, int) {
                const bool onCaller = std::this_thread::get_id() == caller;
                ++running;
                if (onCaller && first == 0) {
                    workerStarted.wait();
                    if (!onWorker) {
                        callerThrew.happen();
                        --running;
                        throw std::bad_alloc();
                    }
                } else if (!onCaller) {
                    workerStarted.happen();
                    if (onWorker) {
                        --running;
                        throw std::bad_alloc();
                    }
                    // Still running when the caller's band throws.
                    callerThrew.wait();
                }
                --running;
            });
        } catch (const std::bad_alloc &) {
            ++thrown;
            EXPECT_EQ(running.load(), 0) << "the call ended before the bands it had begun";
        }
        EXPECT_EQ(thrown, 1);

        std::vector<std::atomic<int>> filled(static_cast<size_t>(Rows));
        std::atomic<bool> workerFilled{false};
        Event workerRan;
        forEachRowBand(Rows, [&](int first, int last) {
            if (std::this_thread::get_id() != caller) {
                workerFilled = true;
                workerRan.happen();
            } else if (first == 0) {
                workerRan.wait();
            }
            for (int y = first; y <= last; ++y)
                ++filled[size_t(y)];
        });
        EXPECT_TRUE(workerFilled.load());
        for (size_t y = 0; y < filled.size(); ++y)
            ASSERT_EQ(filled[y].load(), 1) << "row " << y;
    }
}

// Calls nested deeper than the pool keeps records for run on their callers' threads alone.
TEST_F(WorkersTest, CallsNestedDeeperThanThePoolKeeps_AllFinish)
{
    setWorkerThreads(4);
    constexpr int Depth = 100;
    std::atomic<int> pieces{0};
    std::function<void(int)> nest = [&](int depth) {
        parallelFor(3, [&, depth](int piece) {
            ++pieces;
            if (piece == 0 && depth + 1 < Depth)
                nest(depth + 1);
        });
    };
    nest(0);
    EXPECT_EQ(pieces.load(), 3 * Depth);
}

} // namespace
