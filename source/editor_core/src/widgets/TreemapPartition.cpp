/*
 * Splits a rectangle into one rectangle per weight, with areas in proportion to the weights, laid
 * in strips across the shorter side of the space still free. partition turns weights into areas
 * and keeps only those with room. layStrips grows each strip while its worst aspect ratio
 * improves, and placeStrip cuts the strip into rectangles. Each strip shrinks the free space
 * before the next one. The result has one rectangle per weight, in input order.
 */
#include <editor_core/widgets/TreemapPartition.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace widgets {
namespace {

class SquarifyStripAlgo final : public ITreemapPartitionAlgo
{
public:
    Korvane::Vector<QRectF> partition(const Korvane::Vector<double> &weights, QRectF target) const override
    {
        // Weights that get no area keep this empty rectangle at the target's top-left.
        Korvane::Vector<QRectF> rects(weights.size(), QRectF(target.topLeft(), QSizeF(0.0, 0.0)));
        const Korvane::Vector<double> areas = areasOf(weights, target.width() * target.height());
        Korvane::Vector<int> shown;
        shown.reserve(areas.size());
        // Zero areas are left out, so they never join or end a strip.
        for (int i = 0; i < int(areas.size()); ++i)
            if (areas[i] > 0.0)
                shown.append(i);
        layStrips(shown, areas, target, rects);
        return rects;
    }

private:
    // Each weight's share of `total` area; zero for weights that get no room.
    static Korvane::Vector<double> areasOf(const Korvane::Vector<double> &weights, double total)
    {
        Korvane::Vector<double> areas(weights.size(), 0.0);
        // If any weight is positive infinity, those weights share the area equally and all other
        // weights get none: {inf, 5, inf} gives {1, 0, 1} before scaling.
        const bool infinite = std::any_of(weights.begin(), weights.end(), [](double w) { return std::isinf(w) && w > 0.0; });
        double sum = 0.0;
        for (int i = 0; i < int(weights.size()); ++i) {
            const double w = weights[i];
            areas[i] = infinite ? (std::isinf(w) && w > 0.0 ? 1.0 : 0.0) : (w > 0.0 ? w : 0.0);
            sum += areas[i];
        }
        // Negative and NaN weights count as zero. A zero sum, an overflowing sum or an empty
        // target gives all zeros, so nothing is shown.
        if (!(sum > 0.0) || !std::isfinite(sum) || !(total > 0.0))
            return Korvane::Vector<double>(weights.size(), 0.0);
        // Weights {1, 3} in an area of 100 give a scale of 25 and areas {25, 75}.
        const double scale = total / sum;
        for (double &area : areas)
            area *= scale;
        return areas;
    }

    // The worst aspect ratio of a strip of `sum` area along a side of `side`, holding areas from
    // `smallest` to `largest`.
    static double worstRatio(double sum, double smallest, double largest, double side)
    {
        const double side2 = side * side;
        const double sum2 = sum * sum;
        // A strip of area 4 along a side of 2, holding one area of 4, is 2 thick: max(4·4/16,
        // 16/(4·4)) = 1, a square.
        return std::max(side2 * largest / sum2, sum2 / (side2 * smallest));
    }

    static void layStrips(const Korvane::Vector<int> &shown, const Korvane::Vector<double> &areas, QRectF free,
                          Korvane::Vector<QRectF> &rects)
    {
        int begin = 0;
        const int count = int(shown.size());
        while (begin < count) {
            // The strip runs along the shorter side: a column at the left when the free space is
            // at least as wide as it is high, otherwise a row at the top.
            const bool wide = free.width() >= free.height();
            const double side = wide ? free.height() : free.width();
            double sum = areas[shown[begin]];
            double smallest = sum;
            double largest = sum;
            int end = begin + 1;
            double worst = worstRatio(sum, smallest, largest, side);
            // Greedy in the order of shown, with no sorting: the strip takes the next area only
            // while that does not worsen its worst ratio.
            for (; end < count; ++end) {
                const double area = areas[shown[end]];
                const double next = worstRatio(sum + area, std::min(smallest, area), std::max(largest, area), side);
                if (next > worst)
                    break;
                worst = next;
                sum += area;
                smallest = std::min(smallest, area);
                largest = std::max(largest, area);
            }
            // The last strip takes what is left, so rounding never leaves a gap or overflows.
            const double free_length = wide ? free.width() : free.height();
            // Target 4×2 with areas {4, 4}: the first area makes a 2-thick column (4 / 2), because
            // adding the second would raise the ratio from 1 to 4. The second is the last strip
            // and takes the remaining 2 of width.
            const double thickness = end == count ? free_length : std::min(free_length, sum / side);
            placeStrip(shown, areas, begin, end, sum, thickness, wide, free, rects);
            // Clamped so the free space never turns negative when a strip claims more than is
            // left.
            if (wide)
                free.setLeft(std::min(free.right(), free.left() + thickness));
            else
                free.setTop(std::min(free.bottom(), free.top() + thickness));
            begin = end;
        }
    }

    // Stacks the areas of shown[begin, end) across a strip of the given thickness at the start
    // of `free`: a column at the left when `wide`, a row at the top otherwise.
    static void placeStrip(const Korvane::Vector<int> &shown, const Korvane::Vector<double> &areas, int begin, int end,
                           double sum, double thickness, bool wide, const QRectF &free, Korvane::Vector<QRectF> &rects)
    {
        const double side = wide ? free.height() : free.width();
        const double start = wide ? free.top() : free.left();
        const double stop = start + side;
        double position = start;
        for (int k = begin; k < end; ++k) {
            // The last rectangle runs to the strip's end, so the pieces always cover the full
            // side.
            const double length = k + 1 == end ? stop - position : std::min(stop - position, side * areas[shown[k]] / sum);
            rects[shown[k]] = wide ? QRectF(free.left(), position, thickness, length)
                                   : QRectF(position, free.top(), length, thickness);
            position += length;
        }
    }
};

} // namespace

std::unique_ptr<ITreemapPartitionAlgo> createSquarifyStripAlgo()
{
    return std::make_unique<SquarifyStripAlgo>();
}

} // namespace widgets
