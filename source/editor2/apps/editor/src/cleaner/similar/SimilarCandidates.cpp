/*
 * Indexes the fingerprints of one search so that each item's partners above the threshold are
 * found without comparing all pairs. The constructor puts the non-empty items into one class per
 * grid size, each with the distance bound derived from the threshold, and sorts each class on the
 * red sums. similarTo() narrows the item's class to a red-sum window by binary search, filters
 * that window with the summaries from summarize() through mayReach(), and confirms what is left
 * cell by cell with reaches(). After construction, every step only reads.
 */
#include "SimilarCandidates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace cleaner {

SimilarCandidates::SimilarCandidates(const Korvane::Vector<Fingerprint> &fingerprints, int threshold)
    : fingerprints_(fingerprints)
{
    const size_t n = fingerprints.size();
    summaries_.resize(n);
    // -1 stays for empty fingerprints: similarTo() returns nothing for them, and they sit in no
    // class, so they are never another item's candidate.
    size_class_of_.resize(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const Fingerprint &fingerprint = fingerprints[i];
        if (fingerprint.empty())
            continue;
        summaries_[i] = summarize(fingerprint);
        // A linear scan finds the class with this cell count; a new class computes its bound once
        // for all its members.
        int found = -1;
        for (int c = 0; c < size_classes_.size(); ++c)
            if (size_classes_[size_t(c)].cells == fingerprint.cells())
                found = c;
        if (found < 0) {
            found = int(size_classes_.size());
            size_classes_.append(SizeClass());
            size_classes_.last().cells = fingerprint.cells();
            size_classes_.last().bound = distanceBound(fingerprint.cells(), threshold);
        }
        size_class_of_[i] = found;
        size_classes_[size_t(found)].items.append(int(i));
    }
    for (SizeClass &size_class : size_classes_) {
        // items and red_sums stay parallel (red_sums[k] belongs to items[k]), so similarTo() can
        // binary-search the sums and map a position back to an item.
        std::stable_sort(size_class.items.begin(), size_class.items.end(),
                         [this](int a, int b) { return summaries_[size_t(a)].sum[0] < summaries_[size_t(b)].sum[0]; });
        size_class.red_sums.reserve(size_class.items.size());
        for (const int item : size_class.items)
            size_class.red_sums.append(summaries_[size_t(item)].sum[0]);
    }
}

int64_t SimilarCandidates::distanceBound(int cells, int threshold)
{
    // The similarity falls (never rises) as the distance grows, also in floating point, so
    // the last passing distance is found by bisection with the very formula compare() uses.
    const double wanted = double(threshold);
    int64_t low = 0;
    int64_t high = int64_t(cells) * 255;
    // A threshold above 100 fails even at distance 0; -1 then disables the whole class.
    if (!(similarityOfDistance(low, cells) >= wanted))
        return -1;
    while (low < high) {
        // The midpoint rounds up so that low = middle always moves; rounding down would loop
        // forever on a range of two. For 1024 cells and threshold 95 the range 0 to 261120 closes
        // near 13056, at exactly the last distance compare() rounds to at least 95.
        const int64_t middle = low + (high - low + 1) / 2;
        if (similarityOfDistance(middle, cells) >= wanted)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

Korvane::Vector<int> SimilarCandidates::similarTo(int i, int64_t *comparisons) const
{
    Korvane::Vector<int> found;
    const int size_class_index = size_class_of_[size_t(i)];
    if (size_class_index < 0)
        return found;
    const SizeClass &size_class = size_classes_[size_t(size_class_index)];
    if (size_class.bound < 0)
        return found;
    const Summary &own = summaries_[size_t(i)];
    // A channel's distance is at least the difference of its sums, so only red sums within [own -
    // bound, own + bound] can pass.
    const auto first = std::lower_bound(size_class.red_sums.begin(), size_class.red_sums.end(),
                                        own.sum[0] - size_class.bound);
    const auto last = std::upper_bound(first, size_class.red_sums.end(), own.sum[0] + size_class.bound);
    int64_t compared = 0;
    for (auto it = first; it != last; ++it) {
        const int j = size_class.items[size_t(it - size_class.red_sums.begin())];
        // j <= i is skipped so that each pair is reported once, from its smaller index.
        if (j <= i || !mayReach(own, summaries_[size_t(j)], size_class.bound))
            continue;
        ++compared;
        if (reaches(fingerprints_[size_t(i)], fingerprints_[size_t(j)], size_class.bound))
            found.append(j);
    }
    // The window is in red-sum order, so the result is sorted to make it ascending.
    std::sort(found.begin(), found.end());
    if (comparisons)
        *comparisons += compared;
    return found;
}

SimilarCandidates::Summary SimilarCandidates::summarize(const Fingerprint &fingerprint)
{
    Summary summary{};
    const int side = int(std::lround(std::sqrt(double(fingerprint.cells()))));
    const unsigned char *planes[3] = {fingerprint.red.begin(), fingerprint.green.begin(), fingerprint.blue.begin()};
    for (int cell = 0; cell < fingerprint.cells(); ++cell) {
        // Any partition of the cells gives a bound; a grid that is not square falls in one row.
        const int row = side > 0 ? cell / side : 0;
        const int column = side > 0 ? cell % side : 0;
        // Maps the cell onto a 4 x 4 grid of blocks: in a 32 x 32 grid, row 10 and column 31 give
        // block row 10 * 4 / 32 = 1, column 3, block 7.
        const int block = std::min(BlockSide - 1, row * BlockSide / std::max(side, 1)) * BlockSide +
                          std::min(BlockSide - 1, column * BlockSide / std::max(side, 1));
        for (int channel = 0; channel < 3; ++channel) {
            summary.sum[channel] += planes[channel][cell];
            summary.blocks[channel][block] += planes[channel][cell];
        }
    }
    return summary;
}

bool SimilarCandidates::mayReach(const Summary &a, const Summary &b, int64_t bound)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(a.sum[channel] - b.sum[channel]) > bound)
            return false;
    // Per channel, the distance of the block sums lies between that of the whole sums and the full
    // cell distance, so this test rules out more than the first one but costs more.
    for (int channel = 0; channel < 3; ++channel) {
        int64_t distance = 0;
        for (int block = 0; block < Blocks; ++block)
            distance += std::abs(a.blocks[channel][block] - b.blocks[channel][block]);
        if (distance > bound)
            return false;
    }
    return true;
}

bool SimilarCandidates::reaches(const Fingerprint &a, const Fingerprint &b, int64_t bound)
{
    const Korvane::Vector<unsigned char> *planes[3][2] = {
        {&a.red, &b.red}, {&a.green, &b.green}, {&a.blue, &b.blue}};
    // Every channel within the bound is the same as compare()'s largest channel distance being
    // within it.
    for (const auto &pair : planes) {
        const unsigned char *x = pair[0]->begin();
        const unsigned char *y = pair[1]->begin();
        const size_t cells = pair[0]->size();
        int64_t distance = 0;
        // Checked a row of cells at a time: a far pair stops early.
        for (size_t start = 0; start < cells; start += 64) {
            const size_t end = std::min(cells, start + 64);
            for (size_t k = start; k < end; ++k)
                distance += std::abs(int(x[k]) - int(y[k]));
            // The distance only grows, so exceeding the bound after any chunk settles the pair.
            if (distance > bound)
                return false;
        }
    }
    return true;
}

} // namespace cleaner
