#pragma once

#include <korvane/KorvaneVector.h>

#include <atomic>

namespace cleaner {

// A disjoint-set union over the indices 0 to n - 1: the connected components of the links
// made so far. Union by size with full path compression. No lock of its own.
class Dsu
{
public:
    // n single-element sets.
    void reset(int n);
    // The root of a's set; re-points every element on the way to it.
    int find(int a);
    // Joins the sets of a and b; the larger set's root stays root, a's on equal sizes.
    int unite(int a, int b);
    // Every set once, members ascending, sets in the order of their smallest member.
    Korvane::Vector<Korvane::Vector<int>> groups();

    // For a non-root element its parent, for a root minus its set's size.
    const Korvane::Vector<int> &parents() const { return parent_; }

private:
    int n_ = 0;
    Korvane::Vector<int> parent_;
};

// Splits one connected component into groups whose members are all linked to one another:
// members with the longest adjacency lists first (a stable sort, so ties keep their order),
// then passes that each take every remaining member linked to all members already taken.
// `marks` (one per item) and `generation` are shared by the carvings of one run: each pass
// takes a fresh generation, so marks never need clearing.
Korvane::Vector<Korvane::Vector<int>> carveGroups(Korvane::Vector<int> members,
                                                  const Korvane::Vector<Korvane::Vector<int>> &adjacency,
                                                  Korvane::Vector<int> &marks, std::atomic<int> &generation);

} // namespace cleaner
