/*
 * Checks the squarify strip partition against its contract, using a randomized property test over
 * many weight lists and targets, fixed degenerate lists, and a case with infinite weights. Each
 * test gets the algorithm from the factory and calls partition with a weight list and a target
 * rectangle. The helpers inside and zeroAt judge each returned rectangle, inside with a small
 * absolute tolerance and zeroAt exactly.
 */
#include <editor_core/widgets/TreemapPartition.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Absolute rather than relative slack: random targets have sides from 0.05 to 3, so every compared
// area stays below 9.
constexpr double Tolerance = 1e-9;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// True when r lies within target up to Tolerance on each edge and has no negative size; an empty
// rectangle at the corner passes too.
bool inside(const QRectF &r, const QRectF &target)
{
    return r.left() >= target.left() - Tolerance && r.top() >= target.top() - Tolerance
        && r.right() <= target.right() + Tolerance && r.bottom() <= target.bottom() + Tolerance && r.width() >= 0.0
        && r.height() >= 0.0;
}

// Exact comparison: an item with no positive weight must be an empty rectangle placed exactly on
// the target's top-left corner, not merely a tiny one.
bool zeroAt(const QRectF &r, const QPointF &at)
{
    return r.width() == 0.0 && r.height() == 0.0 && r.topLeft() == at;
}

// Random weight lists, some with zero, negative and NaN entries, laid out in random targets:
// one rectangle per weight in order, each inside the target, areas proportional to the
// positive weights, nothing for the others, no two rectangles overlapping.
TEST(TreemapPartitionTest, SquarifyStripsKeepCountOrderAndProportions)
{
    const auto algo = widgets::createSquarifyStripAlgo();
    // A fixed seed makes every run reproducible, so the run and item numbers in a failure message
    // point to the same data next time.
    std::mt19937 random(20261213u);
    std::uniform_real_distribution<double> weight(0.0, 100.0);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> count(0, 60);
    std::uniform_real_distribution<double> side(0.05, 3.0);
    for (int run = 0; run < 500; ++run) {
        Korvane::Vector<double> weights;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            const int k = kind(random);
            // Kinds 0, 1 and 2 (three in ten) give zero, negative and NaN weights; the rest add
            // 1e-3 so a positive draw is never exactly zero.
            weights.append(k == 0 ? 0.0 : k == 1 ? -weight(random) : k == 2 ? NaN : weight(random) + 1e-3);
        }
        const QRectF target(side(random), side(random), side(random), side(random));
        const Korvane::Vector<QRectF> rects = algo->partition(weights, target);
        ASSERT_EQ(rects.size(), weights.size());
        // Only positive weights count toward the total; NaN fails w > 0.0 and adds nothing, so the
        // total stays finite.
        double sum = 0.0;
        for (double w : weights)
            sum += w > 0.0 ? w : 0.0;
        for (int i = 0; i < n; ++i) {
            const QRectF &r = rects[i];
            EXPECT_TRUE(inside(r, target)) << "run " << run << " item " << i;
            if (weights[i] > 0.0) {
                // Example: target 2 x 1 and weights {3, -1, 1} give sum 4, so item 0 expects area
                // 1.5 and item 2 expects 0.5.
                const double expected = target.width() * target.height() * weights[i] / sum;
                EXPECT_NEAR(r.width() * r.height(), expected, Tolerance) << "run " << run << " item " << i;
            } else {
                EXPECT_TRUE(zeroAt(r, target.topLeft())) << "run " << run << " item " << i;
            }
        }
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const QRectF overlap = rects[i].intersected(rects[j]);
                // Compares the overlap's area rather than emptiness, so rectangles that share an
                // edge or touch within rounding still pass.
                EXPECT_LE(overlap.width() * overlap.height(), Tolerance) << "run " << run << " " << i << "/" << j;
            }
    }
}

TEST(TreemapPartitionTest, DegenerateWeightLists)
{
    const auto algo = widgets::createSquarifyStripAlgo();
    const QRectF target(0.25, 0.5, 2.0, 1.0);
    // An empty weight list yields an empty result, not one rectangle for the whole target.
    EXPECT_TRUE(algo->partition({}, target).empty());

    for (const Korvane::Vector<double> &weights :
         {Korvane::Vector<double>{0.0, 0.0}, Korvane::Vector<double>{-1.0, NaN, 0.0}, Korvane::Vector<double>{-Inf}}) {
        const Korvane::Vector<QRectF> rects = algo->partition(weights, target);
        ASSERT_EQ(rects.size(), weights.size());
        for (const QRectF &r : rects)
            EXPECT_TRUE(zeroAt(r, target.topLeft()));
    }

    // A single positive weight among non-positive ones takes the whole target, compared with
    // operator== and not within Tolerance.
    const Korvane::Vector<QRectF> one = algo->partition({0.0, 5.0, NaN}, target);
    EXPECT_EQ(one[1], target);
    EXPECT_TRUE(zeroAt(one[0], target.topLeft()));
    EXPECT_TRUE(zeroAt(one[2], target.topLeft()));
}

// Infinite weights share the target equally; finite ones get nothing beside them.
TEST(TreemapPartitionTest, InfiniteWeightsShareTheTarget)
{
    const auto algo = widgets::createSquarifyStripAlgo();
    const QRectF target(0.0, 0.0, 1.0, 1.0);
    // With two infinite weights the unit square splits 0.5 and 0.5, and the finite 3.0 ends up
    // like a non-positive weight.
    const Korvane::Vector<QRectF> rects = algo->partition({Inf, 3.0, Inf, NaN}, target);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_NEAR(rects[0].width() * rects[0].height(), 0.5, Tolerance);
    EXPECT_NEAR(rects[2].width() * rects[2].height(), 0.5, Tolerance);
    EXPECT_TRUE(zeroAt(rects[1], target.topLeft()));
    EXPECT_TRUE(zeroAt(rects[3], target.topLeft()));
}

} // namespace
