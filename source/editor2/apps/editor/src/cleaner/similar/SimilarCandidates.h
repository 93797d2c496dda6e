#pragma once

#include "Fingerprint.h"

#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace cleaner {

// Finds the fingerprints that reach a similarity threshold with one another without comparing
// every pair: the similarity falls as the largest channel distance grows, so a pair can only
// pass while each channel's distance stays within a bound, and the distance of a channel is
// never below that of its sums over the whole grid or over coarse blocks of cells. An index
// sorted on the red sums yields the few items near each one; the sums and block sums of the
// other channels rule out most of them; the rest are compared cell by cell. The pairs found
// are exactly those for which compare() reaches the threshold. Built once all fingerprints are
// there; read-only afterwards, so any number of threads may query it.
class SimilarCandidates
{
public:
    SimilarCandidates(const Korvane::Vector<Fingerprint> &fingerprints, int threshold);

    // The items j > i that reach the threshold with item i, ascending. Adds to `comparisons`
    // the pairs that had to be compared cell by cell.
    Korvane::Vector<int> similarTo(int i, int64_t *comparisons = nullptr) const;

    // The largest channel distance between fingerprints of `cells` cells that still reaches
    // the threshold; -1 when none does.
    static int64_t distanceBound(int cells, int threshold);

private:
    static constexpr int BlockSide = 4;
    static constexpr int Blocks = BlockSide * BlockSide;

    struct Summary
    {
        int64_t sum[3];
        int32_t blocks[3][Blocks];
    };
    // The items of one fingerprint size, sorted on their red sums.
    struct SizeClass
    {
        int cells = 0;
        int64_t bound = -1;
        Korvane::Vector<int64_t> red_sums;
        Korvane::Vector<int> items;
    };

    static Summary summarize(const Fingerprint &fingerprint);
    static bool mayReach(const Summary &a, const Summary &b, int64_t bound);
    static bool reaches(const Fingerprint &a, const Fingerprint &b, int64_t bound);

    const Korvane::Vector<Fingerprint> &fingerprints_;
    Korvane::Vector<Summary> summaries_;
    // Per item the index of its size class; -1 for an empty fingerprint.
    Korvane::Vector<int> size_class_of_;
    Korvane::Vector<SizeClass> size_classes_;
};

} // namespace cleaner
