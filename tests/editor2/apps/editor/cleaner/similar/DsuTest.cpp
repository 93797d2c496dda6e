/*
 * Checks the Dsu disjoint-set structure and carveGroups. The tests expect parents() to hold minus
 * the set size at each root and the parent index at every other element. unite picks the root of
 * the larger set, with ties going to the first argument, and find repoints every element on its
 * path to the root. plain copies Korvane vectors into std::vector so gtest can compare and print
 * them.
 */
#include <cleaner/similar/Dsu.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using cleaner::Dsu;
using Groups = std::vector<std::vector<int>>;

std::vector<int> plain(const Korvane::Vector<int> &values)
{
    return std::vector<int>(values.begin(), values.end());
}

Groups plain(const Korvane::Vector<Korvane::Vector<int>> &groups)
{
    Groups result;
    for (const Korvane::Vector<int> &group : groups)
        result.push_back(plain(group));
    return result;
}

TEST(DsuTest, UnionBySizeKeepsTheLargerRootAndTheFirstOnTies)
{
    Dsu dsu;
    dsu.reset(3);
    // Both sets have size 1, so the first argument's root becomes the root, and unite returns it.
    EXPECT_EQ(dsu.unite(0, 1), 0);
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{-2, 0, -1}));
    // Element 0's set has size 2 against 1, so 0 stays root although it is the second argument.
    EXPECT_EQ(dsu.unite(2, 0), 0);
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{-3, 0, 0}));
    // Both elements are already in one set, so nothing changes and the root is still returned.
    EXPECT_EQ(dsu.unite(1, 2), 0);
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{-3, 0, 0}));

    dsu.reset(2);
    // On a tie the first argument wins, even when it has the higher index.
    EXPECT_EQ(dsu.unite(1, 0), 1);
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{1, -2}));
    EXPECT_EQ(dsu.unite(0, 0), 1);
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{1, -2}));
}

TEST(DsuTest, FindRepointsTheWholePathToTheRoot)
{
    Dsu dsu;
    dsu.reset(4);
    dsu.unite(2, 3);
    dsu.unite(0, 1);
    dsu.unite(0, 2);
    // Both sets have size 2, so the tie keeps 0 as root, and 3 still points to 2.
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{-4, 0, 0, 2}));
    EXPECT_EQ(dsu.find(3), 0);
    EXPECT_EQ(plain(dsu.parents()), (std::vector<int>{-4, 0, 0, 0}));
}

TEST(DsuTest, GroupsHoldEveryElementOnceInAscendingOrder)
{
    Dsu dsu;
    dsu.reset(0);
    EXPECT_TRUE(dsu.groups().empty());
    dsu.reset(3);
    EXPECT_EQ(plain(dsu.groups()), (Groups{{0}, {1}, {2}}));
    dsu.reset(5);
    dsu.unite(4, 1);
    dsu.unite(3, 0);
    dsu.unite(1, 3);
    // Each group is sorted ascending, and groups are ordered by their smallest member.
    EXPECT_EQ(plain(dsu.groups()), (Groups{{0, 1, 3, 4}, {2}}));
}

TEST(DsuTest, CarvingSplitsComponentsIntoMutuallyLinkedGroups)
{
    struct Case
    {
        const char *name;
        int items;
        std::vector<std::pair<int, int>> links;
        std::vector<int> members;
        Groups groups;
    };
    const Case cases[] = {
        {"triangle", 3, {{0, 1}, {1, 2}, {0, 2}}, {0, 1, 2}, {{0, 1, 2}}},
        // The middle item has the most links and goes first; ties keep their order.
        {"path", 3, {{0, 1}, {1, 2}}, {0, 1, 2}, {{1, 0}, {2}}},
        {"ring", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {0, 1, 2, 3}, {{0, 1}, {2, 3}}},
        {"singleton", 6, {}, {5}, {{5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every link is added in both directions.
        Korvane::Vector<Korvane::Vector<int>> adjacency(size_t(c.items));
        for (const auto &[a, b] : c.links) {
            adjacency[size_t(a)].append(b);
            adjacency[size_t(b)].append(a);
        }
        // marks starts at -1 for every item and generation starts at 0; each carved group takes
        // one generation.
        Korvane::Vector<int> marks(size_t(c.items), -1);
        std::atomic<int> generation{0};
        Korvane::Vector<int> members;
        for (const int m : c.members)
            members.append(m);
        EXPECT_EQ(plain(cleaner::carveGroups(members, adjacency, marks, generation)), c.groups);
        // Each pass took a generation of its own.
        EXPECT_EQ(generation.load(), int(c.groups.size()));
    }
}

TEST(DsuDeathTest, IndicesOutsideTheSetAreProgrammingErrors)
{
    Dsu dsu;
    dsu.reset(2);
    // The death message must match the failing check's text.
    EXPECT_DEATH(dsu.find(2), "0 <= a && a < n_");
    EXPECT_DEATH(dsu.unite(0, -1), "0 <= b && b < n_");
}

} // namespace
