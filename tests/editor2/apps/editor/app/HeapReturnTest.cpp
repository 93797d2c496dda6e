#include <app/HeapReturn.h>

#include <editor_core/timers/ManualTimers.h>

#include <QObject>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Figures = Korvane::Heap::Figures;
using KorvaneEditor::HeapReturn;
using KorvaneEditor::HeapReturnPolicy;

constexpr uint64_t MiB = uint64_t(1) << 20;

struct Case
{
    std::string name;
    // The figures, one a second: in use and free, in MiB.
    std::vector<Figures> figures;
    // For each figure, whether the free memory goes back then.
    std::vector<bool> returns;
};

Figures mib(uint64_t in_use, uint64_t free)
{
    return {in_use * MiB, free * MiB};
}

} // namespace

TEST(HeapReturnPolicyTest, Figures_ReturnsOnceWorkHasEndedAndEnoughIsFree)
{
    const std::vector<Case> cases = {
        {"an import: kept while it runs, returned on the third quiet figure",
         {mib(60, 0), mib(700, 10), mib(380, 300), mib(61, 600), mib(61, 600), mib(62, 600), mib(61, 600)},
         {false, false, false, false, false, true, false}},
        {"the start's transients, once the editor rests",
         {mib(300, 70), mib(300, 70), mib(301, 70), mib(300, 70)},
         {false, false, true, false}},
        {"too little free to be worth faulting in again",
         {mib(60, 15), mib(60, 15), mib(60, 15), mib(60, 15)},
         {false, false, false, false}},
        {"work that comes back before the quiet ends keeps the memory",
         {mib(60, 200), mib(60, 200), mib(400, 0), mib(60, 300), mib(60, 300), mib(60, 300)},
         {false, false, false, false, false, true}},
        {"small changes at rest do not end the quiet stretch",
         {mib(60, 50), mib(63, 50), mib(60, 50), mib(62, 50), mib(59, 50)},
         {false, false, true, false, false}},
        {"a second work is a second stretch with a return of its own",
         {mib(60, 100), mib(60, 100), mib(60, 100), mib(300, 0), mib(60, 200), mib(60, 200), mib(60, 200)},
         {false, false, true, false, false, false, true}},
        {"free memory that stays after a return (glibc's figure) is not returned again",
         {mib(60, 40), mib(60, 40), mib(60, 40), mib(60, 40), mib(60, 40)},
         {false, false, true, false, false}},
    };
    for (const Case &c : cases) {
        HeapReturnPolicy policy;
        ASSERT_EQ(c.figures.size(), c.returns.size()) << c.name;
        for (size_t i = 0; i < c.figures.size(); ++i)
            EXPECT_EQ(policy.shouldReturn(c.figures[i]), c.returns[i]) << c.name << ", figure " << i;
    }
}

namespace {

// The heap a HeapReturn watches in a test: figures the test sets, returns counted.
struct FakeHeap
{
    static inline Figures figures = {};
    static inline int returns = 0;
    static Figures read() { return figures; }
    static void release() { ++returns; }
};

} // namespace

TEST(HeapReturnTest, Timer_AsksTheHeapEachSecondAndReturnsWhenWorkHasEnded)
{
    core::testing::ManualTimers timers;
    FakeHeap::figures = mib(900, 0);
    FakeHeap::returns = 0;
    QObject owner;
    new HeapReturn(&owner, {FakeHeap::read, FakeHeap::release});

    timers.advance(HeapReturn::IntervalMs);
    FakeHeap::figures = mib(80, 800);
    timers.advance((HeapReturnPolicy::QuietFigures - 1) * HeapReturn::IntervalMs);
    EXPECT_EQ(FakeHeap::returns, 0) << "returned before the quiet stretch was long enough";
    timers.advance(HeapReturn::IntervalMs);
    EXPECT_EQ(FakeHeap::returns, 1);
    timers.advance(10 * HeapReturn::IntervalMs);
    EXPECT_EQ(FakeHeap::returns, 1);
}
