/*
 * Checks how the treemap scene turns items into grouped rectangles through its grouping and
 * partition algorithms. A RecordingPartition captures every partition call, so tests see how many
 * calls a layout makes, with which weights and into which target. Keyed grouping partitions the
 * group weights first and then each group's items. The last test plugs a GUID-keyed item type into
 * the same templates through its own traits.
 */
#include "TreemapTestItems.h"

#include <core_base/widgets/TreemapScene.h>

#include <korvane/KorvaneHashMap.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using widgets::TreemapLayout;
using widgets::TreemapScene;

// The layout works in this unit square. RecordingPartition hands each weight the whole target, so
// a rectangle equal to it shows the target passed through unchanged.
const QRectF Unit(0.0, 0.0, 1.0, 1.0);

class TreemapGroupingTest : public ::testing::Test
{
protected:
    // The weight function and items are set first and the log is cleared after them, so only the
    // partitions caused by installing algo are counted. Callers install a grouping beforehand, so
    // setItems has one to lay out with.
    TreemapLayout run(std::unique_ptr<widgets::ITreemapGroupAlgo<Tile>> algo, Korvane::Vector<Tile> tiles)
    {
        scene_.setWeightFunction(tileWeight);
        scene_.setItems(std::move(tiles));
        calls_->clear();
        scene_.setGroupAlgo(std::move(algo));
        return scene_.layout();
    }

    // Shared with the partition the scene owns, so the test can still read the calls after handing
    // the partition over.
    std::shared_ptr<std::vector<RecordingPartition::Call>> calls_ = std::make_shared<std::vector<RecordingPartition::Call>>();
    TreemapScene<Tile> scene_{nullptr, std::make_unique<RecordingPartition>(calls_)};
};

TEST_F(TreemapGroupingTest, NoItemsPartitionOnceWithAnEmptyList)
{
    scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
    for (bool keyed : {false, true}) {
        const TreemapLayout layout = keyed ? run(std::make_unique<GroupByInitial>(), {})
                                           : run(std::make_unique<widgets::GroupByDefault<Tile>>(), {});
        EXPECT_TRUE(layout.rects.empty());
        EXPECT_TRUE(layout.groups.empty());
        // Even an empty item list yields one partition call, for either grouping.
        ASSERT_EQ(calls_->size(), 1u) << keyed;
        EXPECT_TRUE(calls_->at(0).weights.empty());
        EXPECT_EQ(calls_->at(0).target, Unit);
    }
}

TEST_F(TreemapGroupingTest, OneItem)
{
    scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
    const Korvane::Vector<Tile> one{{1, "a", {}, 4.0}};
    TreemapLayout layout = run(std::make_unique<widgets::GroupByDefault<Tile>>(), one);
    ASSERT_EQ(calls_->size(), 1u);
    EXPECT_EQ(calls_->at(0).weights, std::vector<double>{4.0});
    EXPECT_EQ(layout.rects[0], Unit);
    EXPECT_EQ(layout.groups[0], 0);

    // With a key, the first call splits the single group's summed weight and the second splits its
    // items inside the target the first call gave.
    layout = run(std::make_unique<GroupByInitial>(), one);
    ASSERT_EQ(calls_->size(), 2u);
    EXPECT_EQ(calls_->at(0).weights, std::vector<double>{4.0});
    EXPECT_EQ(calls_->at(1).weights, std::vector<double>{4.0});
    EXPECT_EQ(calls_->at(1).target, Unit);
    EXPECT_EQ(layout.groups[0], 0);
}

// One key: one group in item order; zero weights reach the partition unchanged; the group's
// weight is summed from 0.0 in ascending item order (here 1e16 + 1 rounds back to 1e16).
TEST_F(TreemapGroupingTest, OneKeyKeepsOrderZerosAndTheAscendingSum)
{
    scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
    TreemapLayout layout = run(std::make_unique<GroupByInitial>(), {{1, "a1", {}, 1e16}, {2, "a2", {}, 1.0}, {3, "a3", {}, -1e16}});
    ASSERT_EQ(calls_->size(), 2u);
    EXPECT_EQ(calls_->at(0).weights, std::vector<double>{0.0});
    EXPECT_EQ(calls_->at(1).weights, (std::vector<double>{1e16, 1.0, -1e16}));
    EXPECT_EQ(layout.groups, (Korvane::Vector<int>{0, 0, 0}));

    layout = run(std::make_unique<GroupByInitial>(), {{1, "a", {}, 0.0}, {2, "b", {}, 0.0}, {3, "a", {}, 0.0}});
    ASSERT_EQ(calls_->size(), 3u);
    // Keys a and b make two groups of zero weight, and the next two calls each lay out one group.
    EXPECT_EQ(calls_->at(0).weights, (std::vector<double>{0.0, 0.0}));
    for (size_t c = 1; c < 3; ++c)
        for (double w : calls_->at(c).weights)
            EXPECT_EQ(w, 0.0);
    EXPECT_EQ(layout.groups[0], layout.groups[2]);
    EXPECT_NE(layout.groups[0], layout.groups[1]);
}

// Groups follow the slots of a table reserved for the item count, and every item lands in its
// group's rectangle.
TEST_F(TreemapGroupingTest, GroupsComeInTheTablesSlotOrder)
{
    scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
    const Korvane::Vector<Tile> tiles{{1, "d", {}, 1.0}, {2, "a", {}, 1.0}, {3, "c", {}, 1.0},
                                     {4, "a", {}, 1.0}, {5, "b", {}, 1.0}, {6, "d", {}, 1.0}};
    Korvane::HashMap<QString, int> table;
    // Mirrors the grouping's table with the same reservation and the same insertion order, so
    // keys() gives the expected group order.
    table.reserve(tiles.size());
    for (const Tile &tile : tiles)
        table[tile.name];
    const Korvane::Vector<QString> slot_order = table.keys();

    const TreemapLayout layout = run(std::make_unique<GroupByInitial>(), tiles);
    // makeGroups gives the item indexes of each group, and group g must hold only items named
    // slot_order[g].
    const auto groups = GroupByInitial().makeGroups(scene_);
    ASSERT_EQ(groups.size(), slot_order.size());
    for (int g = 0; g < int(groups.size()); ++g) {
        for (int index : groups[g])
            EXPECT_EQ(tiles[index].name, slot_order[g]);
    }
    // The group numbers in the layout index the same slot order.
    for (int i = 0; i < int(tiles.size()); ++i)
        EXPECT_EQ(slot_order[layout.groups[i]], tiles[i].name);
}

// An item type with a path label and a GUID key plugs into the templates as they are.
struct Picture
{
    QString path;
    Korvane::KGUID guid;
    long long pixels = 0;
};

} // namespace

// The label is the path, and the GUID serves as both thumbnail id and selection key, so selection
// works in GUIDs.
template <>
struct widgets::TreemapItemTraits<Picture>
{
    using Key = Korvane::KGUID;
    static const QString &label(const Picture &p) { return p.path; }
    static const Korvane::KGUID &thumbnailGuid(const Picture &p) { return p.guid; }
    static const Korvane::KGUID &key(const Picture &p) { return p.guid; }
};

namespace {

class GroupByPixels : public widgets::GroupByKey<Picture, long long>
{
public:
    // Pictures with equal pixel counts fall into one group.
    long long key(const Picture &p) const override { return p.pixels; }
};

TEST(TreemapGroupingOtherItemsTest, GuidKeyedItemsLayOutAndSelect)
{
    TreemapScene<Picture> scene(nullptr);
    scene.setGroupAlgo(std::make_unique<GroupByPixels>());
    scene.setWeightFunction([](const Picture &p) { return double(p.pixels); });
    scene.setItems({{"textures/a.png", testGuid(1), 4096}, {"textures/b.png", testGuid(2), 1024}, {"textures/c.png", testGuid(3), 4096}});
    // Pictures a and c share 4096 pixels, so they share a group apart from b.
    EXPECT_EQ(scene.layout().groups[0], scene.layout().groups[2]);
    EXPECT_NE(scene.layout().groups[0], scene.layout().groups[1]);
    // Selecting by GUID gives back exactly that GUID.
    scene.selection().selectPairs({testGuid(2)});
    EXPECT_EQ(scene.selection().selectedPairs(), Korvane::Vector<Korvane::KGUID>{testGuid(2)});
}

} // namespace
