/*
 * Checks the treemap groupings for surface rows. One keys a row by its surface name up to the
 * first underscore; the other groups rows by mesh and surface index. Both are laid out through a
 * TreemapScene weighted by polygon count. layout.groups holds one group index per input row, in
 * input order, so the tests compare rows' indices with each other instead of fixed numbers.
 */
#include <content_profiler/surface/model/TreemapGroupings.h>

#include <core_base/widgets/TreemapScene.h>

#include <korvane/KorvaneHashMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using prof::SurfaceItem;

namespace {

// Builds a KGUID from its string form.
Korvane::KGUID guid(const char *hex)
{
    Korvane::KGUID g;
    g.setString(hex);
    return g;
}

const Korvane::KGUID MeshA = guid("5c0000000000000000000000000000000000a001");
const Korvane::KGUID MeshB = guid("5c0000000000000000000000000000000000a002");

// Every row weighs 10 polygons, so weights never decide which group a row lands in.
SurfaceItem row(int node, int surface, const Korvane::KGUID &mesh, const QString &name = QString())
{
    SurfaceItem item;
    item.node_id = node;
    item.surface_index = surface;
    item.mesh_guid = mesh;
    item.surface_name = name;
    item.polygons = 10;
    return item;
}

class SurfaceGroupingTest : public ::testing::Test
{
protected:
    SurfaceGroupingTest()
    {
        scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<SurfaceItem>>());
        scene_.setWeightFunction([](const SurfaceItem &item) { return double(item.polygons); });
    }

    // The returned reference points into scene_; the next layOut() call lays it out again, so read
    // it before calling again.
    const widgets::TreemapLayout &layOut(std::unique_ptr<prof::SurfaceGroupAlgo> algo, Korvane::Vector<SurfaceItem> rows)
    {
        scene_.setItems(std::move(rows));
        scene_.setGroupAlgo(std::move(algo));
        return scene_.layout();
    }

    widgets::TreemapScene<SurfaceItem> scene_{nullptr};
};

TEST(SurfaceGroupingKeyTest, PrefixUpToTheFirstUnderscore)
{
    const prof::GroupByPrefix prefix;
    // "_x" and "" both give the empty key, "a__b" stops at the first underscore, and case is
    // preserved.
    const std::pair<const char *, const char *> cases[] = {
        {"wall_brick_01", "wall"}, {"floor", "floor"}, {"_x", ""}, {"", ""}, {"Wall_a", "Wall"}, {"a__b", "a"},
    };
    for (const auto &[name, key] : cases)
        EXPECT_EQ(prefix.key(row(1, 0, MeshA, name)), QString(key)) << name;
    EXPECT_EQ(prefix.key(row(1, 0, MeshA, "_x")), prefix.key(row(1, 0, MeshA, QString())));
}

TEST_F(SurfaceGroupingTest, ByPrefixTwoGroupsInSlotOrder)
{
    const auto &layout = layOut(prof::createGroupByPrefix(),
                                {row(1, 0, MeshA, "wall_brick_01"), row(2, 0, MeshA, "wall_brick_02"), row(3, 0, MeshB, "floor")});
    EXPECT_EQ(layout.groups[0], layout.groups[1]);
    EXPECT_NE(layout.groups[0], layout.groups[2]);
    // A hash map with the grouping's capacity and key insertion order ("wall" first, then
    // "floor"), so its keys() order matches the group slots.
    Korvane::HashMap<QString, int> table;
    table.reserve(3);
    table[QStringLiteral("wall")];
    table[QStringLiteral("floor")];
    EXPECT_EQ(table.keys()[layout.groups[0]], QStringLiteral("wall"));

    const auto &underscores = layOut(prof::createGroupByPrefix(),
                                     {row(1, 0, MeshA, "_x"), row(2, 0, MeshA, ""), row(3, 0, MeshA, "x")});
    EXPECT_EQ(underscores.groups[0], underscores.groups[1]);
    EXPECT_NE(underscores.groups[0], underscores.groups[2]);
}

TEST_F(SurfaceGroupingTest, BySurfaceMeshFileAndIndex)
{
    // One surface index on two meshes: two groups; one mesh surface on several nodes: one group.
    const auto &layout = layOut(prof::createGroupBySurface(),
                                {row(1, 2, MeshA), row(2, 2, MeshB), row(3, 2, MeshA), row(4, 2, MeshA), row(5, 3, MeshA)});
    EXPECT_NE(layout.groups[0], layout.groups[1]);
    EXPECT_EQ(layout.groups[0], layout.groups[2]);
    EXPECT_EQ(layout.groups[0], layout.groups[3]);
    EXPECT_NE(layout.groups[0], layout.groups[4]);
    EXPECT_NE(layout.groups[1], layout.groups[4]);
}

// The rows' keys are (node id, surface index): the treemap selects the rows the tree names.
TEST_F(SurfaceGroupingTest, SelectionByNodeAndSurface)
{
    layOut(prof::createGroupBySurface(), {row(7, 0, MeshA, "a"), row(7, 1, MeshA, "b"), row(8, 0, MeshB, "c")});
    // The pair (9, 0) names no row and is dropped. selectedPairs() is sorted before comparing
    // because its order is not fixed.
    scene_.selection().selectPairs({{7, 1}, {8, 0}, {9, 0}});
    Korvane::Vector<std::pair<int, int>> pairs = scene_.selection().selectedPairs();
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (Korvane::Vector<std::pair<int, int>>{{7, 1}, {8, 0}}));
    // A rect's text is its row's surface name; rect 1 belongs to the row named "b".
    EXPECT_EQ(scene_.rects()[1]->text(), "b");
}

} // namespace
