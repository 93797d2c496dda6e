/*
 * Holds a union-find over the integers 0 to n-1, where parent_ stores either a parent index or, at
 * a root, minus the set's size, plus carveGroups, which splits a set of items into groups that are
 * all linked to one another. reset must come first, because find and unite assert their arguments
 * against n_. groups lists each set's members in ascending order.
 */
#include "Dsu.h"

#include <korvane/Assert.h>

#include <algorithm>

namespace cleaner {

void Dsu::reset(int n)
{
    n_ = n;
    parent_.resize(size_t(n));
    // Each element starts as its own root with size 1, stored as -1.
    std::fill(parent_.begin(), parent_.end(), -1);
}

int Dsu::find(int a)
{
    KORVANE_ASSERT_MSG(0 <= a && a < n_, "0 <= a && a < n_");
    // Two passes instead of recursion: a long chain must not exhaust the stack.
    int root = a;
    while (parent_[size_t(root)] >= 0)
        root = parent_[size_t(root)];
    // Second pass: each node on the path is pointed straight at the root. With a chain 3→2→1→0,
    // find(3) leaves 3, 2 and 1 all pointing at 0.
    while (parent_[size_t(a)] >= 0) {
        const int next = parent_[size_t(a)];
        parent_[size_t(a)] = root;
        a = next;
    }
    return root;
}

int Dsu::unite(int a, int b)
{
    KORVANE_ASSERT_MSG(0 <= a && a < n_, "0 <= a && a < n_");
    KORVANE_ASSERT_MSG(0 <= b && b < n_, "0 <= b && b < n_");
    int ra = find(a);
    int rb = find(b);
    if (ra == rb)
        return ra;
    // Union by size: ra becomes the larger set's root, and on a tie a's root stays root. Sizes 3
    // (-3) and 5 (-5) swap, so the 5-set absorbs the other and its root then holds -8.
    if (-parent_[size_t(ra)] < -parent_[size_t(rb)])
        std::swap(ra, rb);
    parent_[size_t(ra)] += parent_[size_t(rb)];
    parent_[size_t(rb)] = ra;
    return ra;
}

Korvane::Vector<Korvane::Vector<int>> Dsu::groups()
{
    Korvane::Vector<Korvane::Vector<int>> result;
    // The slot of each root's set in the result, -1 until the root is met.
    Korvane::Vector<int> slot(size_t(n_), -1);
    for (int i = 0; i < n_; ++i) {
        const int root = find(i);
        int &index = slot[size_t(root)];
        if (index < 0) {
            // Sets get slots in the order of their smallest member, and members are appended in
            // rising order.
            index = int(result.size());
            result.append(Korvane::Vector<int>());
            // Minus the root's entry is the set size, so the reserve is exact.
            result.last().reserve(size_t(-parent_[size_t(root)]));
        }
        result[size_t(index)].append(i);
    }
    return result;
}

Korvane::Vector<Korvane::Vector<int>> carveGroups(Korvane::Vector<int> members,
                                                  const Korvane::Vector<Korvane::Vector<int>> &adjacency,
                                                  Korvane::Vector<int> &marks, std::atomic<int> &generation)
{
    // Members with the most links are tried first; the stable sort keeps ties in input order.
    std::stable_sort(members.begin(), members.end(), [&adjacency](int a, int b) {
        return adjacency[size_t(a)].size() > adjacency[size_t(b)].size();
    });
    Korvane::Vector<Korvane::Vector<int>> groups;
    Korvane::Vector<int> kept;
    while (!members.empty()) {
        // A fresh generation each round means old marks never match g, so marks needs no clearing.
        const int g = generation.fetch_add(1);
        Korvane::Vector<int> group;
        kept.clear();
        for (const int m : members) {
            int linked = 0;
            for (const int other : adjacency[size_t(m)])
                linked += marks[size_t(other)] == g ? 1 : 0;
            // m joins only when it is linked to every member already in the group. The first
            // member always joins, so each round shrinks the list. With links 0-1 and 1-2, the
            // order 1, 0, 2 gives group {1, 0}; 2 is linked to 1 only and waits for the next
            // round.
            if (linked == int(group.size())) {
                group.append(m);
                marks[size_t(m)] = g;
            } else {
                kept.append(m);
            }
        }
        groups.append(std::move(group));
        std::swap(members, kept);
    }
    return groups;
}

} // namespace cleaner
