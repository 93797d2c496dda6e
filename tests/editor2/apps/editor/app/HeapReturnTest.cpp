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
constexpr int Quiet = HeapReturnPolicy::QuietFigures;

// The same figures for `seconds` figures in a row, one a second.
struct Stretch
{
    Figures figures;
    int seconds;
};

struct Case
{
    std::string name;
    std::vector<Stretch> stretches;
    // The figures (counted from 0) on which the free memory goes back.
    std::vector<int> returns;
};

// In use and free, in MiB, with no work marked.
Figures idle(uint64_t in_use, uint64_t free)
{
    return {in_use * MiB, free * MiB, 0};
}

// The same while a job or a bake runs.
Figures working(uint64_t in_use, uint64_t free)
{
    return {in_use * MiB, free * MiB, 1};
}

// What the editor holds wobbling by a few MiB for `seconds` figures, as it does at rest.
std::vector<Stretch> wobbling(int seconds)
{
    std::vector<Stretch> stretches;
    for (int second = 0; second < seconds; ++second)
        stretches.push_back({idle(60 + uint64_t(second % 2) * 3, 50), 1});
    return stretches;
}

} // namespace

TEST(HeapReturnPolicyTest, Figures_ReturnsOnceWorkHasBeenOverLongerThanAPauseAndEnoughIsFree)
{
    // Pictures moved in one after another: each import, then a pause as long as the policy allows.
    const Stretch import = {working(700, 300), 5};
    const Stretch pause = {idle(61, 600), Quiet - 1};
    const std::vector<Case> cases = {
        {"an import that leaves its picture open: kept while it runs, returned once over, the "
         "picture's blocks still held",
         {{working(900, 10), 3}, {working(400, 300), 2}, {idle(316, 600), Quiet + 3}},
         {5 + Quiet - 1}},
        {"imports a pause apart take each other's buffers: one return, after the last",
         {import, pause, import, pause, import, {idle(61, 600), Quiet + 2}},
         {3 * 5 + 2 * (Quiet - 1) + Quiet - 1}},
        {"a step that holds its buffers for long is still work",
         {{working(700, 300), 4 * Quiet}, {idle(61, 600), Quiet}},
         {4 * Quiet + Quiet - 1}},
        {"work the editor does not mark: memory that moves keeps the figures from agreeing",
         {{idle(60, 200), 2}, {idle(400, 0), 1}, {idle(60, 300), Quiet}},
         {3 + Quiet - 1}},
        {"the start's transients, once the editor rests", {{idle(300, 70), Quiet + 2}}, {Quiet - 1}},
        {"small changes at rest do not end the quiet stretch", wobbling(Quiet + 2), {Quiet - 1}},
        {"too little free to be worth faulting in again", {{idle(60, 15), Quiet + 2}}, {}},
        {"a second work is a second stretch with a return of its own",
         {{idle(60, 100), Quiet}, {working(300, 0), 2}, {idle(60, 200), Quiet}},
         {Quiet - 1, Quiet + 2 + Quiet - 1}},
        {"free memory that stays after a return (glibc's figure) is not returned again",
         {{idle(60, 40), 2 * Quiet}},
         {Quiet - 1}},
    };
    for (const Case &c : cases) {
        HeapReturnPolicy policy;
        std::vector<int> returns;
        int figure = 0;
        for (const Stretch &stretch : c.stretches) {
            for (int second = 0; second < stretch.seconds; ++second, ++figure) {
                if (policy.shouldReturn(stretch.figures))
                    returns.push_back(figure);
            }
        }
        EXPECT_EQ(returns, c.returns) << c.name;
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
    FakeHeap::figures = working(900, 0);
    FakeHeap::returns = 0;
    QObject owner;
    new HeapReturn(&owner, {FakeHeap::read, FakeHeap::release});

    timers.advance(HeapReturn::IntervalMs);
    FakeHeap::figures = idle(80, 800);
    timers.advance((HeapReturnPolicy::QuietFigures - 1) * HeapReturn::IntervalMs);
    EXPECT_EQ(FakeHeap::returns, 0) << "returned before the quiet stretch was long enough";
    timers.advance(HeapReturn::IntervalMs);
    EXPECT_EQ(FakeHeap::returns, 1);
    timers.advance(10 * HeapReturn::IntervalMs);
    EXPECT_EQ(FakeHeap::returns, 1);
}
