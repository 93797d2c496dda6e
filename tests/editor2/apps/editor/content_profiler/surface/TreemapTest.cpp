/*
 * Tests for the Treemap panel and its scene. The fixture sets the panel up for mode 1 with
 * polygons, column 4, as the weight. Rows built by row() are passed to setItems, and the scene's
 * items, weight and layout groups are read back. With the combine box checked, rows with the same
 * mesh, surface index and weight value share one rectangle. membersOf maps a shown pair to its
 * head followed by the rows it stands for, and representativesOf maps rows to their rectangle.
 * Selection through selectPairs is checked with the same maps.
 */
#include <content_profiler/surface/Treemap.h>

#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using prof::SurfaceItem;
using prof::Treemap;
using Pair = Treemap::Pair;
using Pairs = Treemap::Pairs;

namespace {

// Builds a KGUID from its text through setString.
Korvane::KGUID guid(const char *hex)
{
    Korvane::KGUID g;
    g.setString(hex);
    return g;
}

const Korvane::KGUID MeshA = guid("5c0000000000000000000000000000000000a001");
const Korvane::KGUID MeshB = guid("5c0000000000000000000000000000000000a002");

SurfaceItem row(int node, int surface, const Korvane::KGUID &mesh, int polygons)
{
    SurfaceItem item;
    item.node_id = node;
    item.surface_index = surface;
    item.mesh_guid = mesh;
    item.polygons = polygons;
    // Viewport polygons are ten times the node id, so rows with equal polygons still differ under
    // column 5.
    item.viewport_polygons = node * 10;
    return item;
}

Pairs sorted(Pairs pairs)
{
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Pairs in the order the scene lays them out, one per rectangle.
Pairs shownPairs(const Treemap &treemap)
{
    Pairs pairs;
    for (const SurfaceItem &item : treemap.scene().items())
        pairs.append({item.node_id, item.surface_index});
    return pairs;
}

// A panel as the surfaces tab sets it up for "From Viewport", weighted by polygons.
class TreemapTest : public ::testing::Test
{
protected:
    // Mode 1 fills the metric list, and column 4 makes polygons the weight for every test unless
    // it picks another metric.
    TreemapTest()
    {
        treemap_.fillSortList(1);
        selectMetric(4);
    }

    // The combo boxes are found by child order: the first sets the grouping, the second the
    // metric.
    ComboBox *groupBox() const { return treemap_.findChildren<ComboBox *>()[0]; }
    ComboBox *sortBox() const { return treemap_.findChildren<ComboBox *>()[1]; }
    CheckBox *combineBox() const { return treemap_.findChild<CheckBox *>(); }

    void selectMetric(int column) { sortBox()->setCurrentIndex(sortBox()->findData(column)); }
    void collapse(bool on)
    {
        if (combineBox()->isChecked() != on)
            combineBox()->click();
    }

    Treemap treemap_{nullptr};
};

} // namespace

// Mode 1 offers 17 metrics, from Mesh Instances (column 3) to column 28. Mode 2 offers seven, in
// the listed column order, starting with Polygons Per Surface. Mode 0 offers none.
TEST(TreemapColumnsTest, SortableColumnsPerMode)
{
    const auto viewport = Treemap::sortableColumns(1);
    ASSERT_EQ(viewport.size(), 17u);
    EXPECT_EQ(viewport[0].first, QStringLiteral("Mesh Instances"));
    EXPECT_EQ(viewport[0].second, 3);
    EXPECT_EQ(viewport[16].second, 28);

    const auto world = Treemap::sortableColumns(2);
    const int world_columns[] = {4, 9, 10, 11, 12, 13, 14};
    ASSERT_EQ(world.size(), 7u);
    EXPECT_EQ(world[0].first, QStringLiteral("Polygons Per Surface"));
    for (int i = 0; i < int(world.size()); ++i)
        EXPECT_EQ(world[i].second, world_columns[i]);
    EXPECT_TRUE(Treemap::sortableColumns(0).empty());
}

// Each fillSortList call resets the choice to its first entry and makes it the weight. In mode 1
// that is 7 mesh instances. After min visibility (2.5) is picked, mode 2 starts over at polygons
// (40).
TEST_F(TreemapTest, FillSortList_FirstEntryBecomesTheWeightOnEveryModeChange)
{
    SurfaceItem item = row(3, 0, MeshA, 40);
    item.mesh_instances = 7;
    item.min_visibility = 2.5;

    treemap_.fillSortList(1);
    EXPECT_EQ(sortBox()->count(), 17);
    EXPECT_EQ(sortBox()->currentIndex(), 0);
    EXPECT_EQ(treemap_.scene().weight()(item), 7.0);

    // "Min Visibility" is offered in both modes, yet the world list starts over at its first entry.
    selectMetric(9);
    EXPECT_EQ(treemap_.scene().weight()(item), 2.5);
    treemap_.fillSortList(2);
    EXPECT_EQ(sortBox()->count(), 7);
    EXPECT_EQ(sortBox()->currentIndex(), 0);
    EXPECT_EQ(treemap_.scene().weight()(item), 40.0);
}

// An entry with no column, or one naming a non-metric column, leaves the weight on polygons (10)
// and both rows shown. Group indexes 3 and -1 are ignored. select_group is called by name through
// QMetaObject.
TEST_F(TreemapTest, BadChoices_KeepWeightAndGrouping)
{
    treemap_.setItems({row(1, 0, MeshA, 10), row(2, 0, MeshB, 20)});
    sortBox()->addItem(QStringLiteral("no metric"));
    sortBox()->addItem(QStringLiteral("name column"), 1);
    sortBox()->setCurrentIndex(sortBox()->count() - 2);
    sortBox()->setCurrentIndex(sortBox()->count() - 1);
    EXPECT_EQ(treemap_.scene().weight()(row(1, 0, MeshA, 10)), 10.0);
    EXPECT_EQ(treemap_.scene().items().size(), 2u);

    QMetaObject::invokeMethod(&treemap_, "select_group", Q_ARG(int, 3));
    QMetaObject::invokeMethod(&treemap_, "select_group", Q_ARG(int, -1));
    // One group entry per row, both still 0.
    EXPECT_EQ(treemap_.scene().layout().groups, Korvane::Vector<int>({0, 0}));
}

// Three rows of one mesh, surface 0 and 10 polygons fold into one rectangle. membersOf gives the
// head first and then all three rows, 4 pairs in all, and each row maps back to the head.
TEST_F(TreemapTest, Collapsed_SameMeshSurfaceAndValueShareOneRectangle)
{
    treemap_.setItems({row(1, 0, MeshA, 10), row(2, 0, MeshA, 10), row(3, 0, MeshA, 10)});
    collapse(true);

    ASSERT_EQ(treemap_.scene().items().size(), 1u);
    const Pair head = shownPairs(treemap_)[0];
    const Pairs all = {{1, 0}, {2, 0}, {3, 0}};
    const Pairs members = treemap_.membersOf({head});
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], head);
    EXPECT_EQ(sorted(Pairs(members.begin() + 1, members.end())), all);
    for (const Pair &pair : all)
        EXPECT_EQ(treemap_.representativesOf({pair}), Pairs({head}));
    EXPECT_EQ(treemap_.representativesOf(all), Pairs({head}));

    // Selecting any row selects the rectangle, and the rectangle stands for all three rows.
    QSignalSpy changed(&treemap_, &Treemap::selectionChanged);
    // selectedPairs starts with the head, so the test drops the first entry and compares the rest
    // with the three rows.
    treemap_.selectPairs({{2, 0}});
    EXPECT_GE(changed.count(), 1);
    const Pairs selected = treemap_.selectedPairs();
    EXPECT_EQ(sorted(Pairs(selected.begin() + 1, selected.end())), all);
}

// Changing only the weight, the surface index or the mesh keeps two rectangles, and row (1, 0)
// stays its own representative.
TEST_F(TreemapTest, Collapsed_RowsThatDifferStayApart)
{
    const struct
    {
        const char *what;
        SurfaceItem other;
    } cases[] = {
        {"value", row(2, 0, MeshA, 11)},
        {"surface index", row(2, 1, MeshA, 10)},
        {"mesh", row(2, 0, MeshB, 10)},
    };
    collapse(true);
    for (const auto &c : cases) {
        treemap_.setItems({row(1, 0, MeshA, 10), c.other});
        EXPECT_EQ(treemap_.scene().items().size(), 2u) << c.what;
        EXPECT_EQ(treemap_.representativesOf({{1, 0}}), Pairs({{1, 0}})) << c.what;
    }
}

// The weight-5 row comes first. Among the weight-10 rows the expected order puts the MeshA rows
// (3, 0) and (5, 2) before the MeshB rows (2, 0) and (1, 1), each mesh ordered by surface index.
TEST_F(TreemapTest, Collapsed_ShownOrderIsMetricThenGuidBytesThenIndex)
{
    collapse(true);
    treemap_.setItems({row(1, 1, MeshB, 10), row(2, 0, MeshB, 10), row(3, 0, MeshA, 10), row(4, 0, MeshA, 5),
                       row(5, 2, MeshA, 10)});
    EXPECT_EQ(shownPairs(treemap_), Pairs({{4, 0}, {3, 0}, {5, 2}, {2, 0}, {1, 1}}));

    // Switched off, every row is laid out in the order the collapsed sort left.
    collapse(false);
    EXPECT_EQ(shownPairs(treemap_), Pairs({{4, 0}, {3, 0}, {5, 2}, {2, 0}, {1, 1}}));
}

// Grouping keeps the two rectangles, and membersOf for rows 1 and 2 still gives 4 entries
// together. Switching to viewport polygons, where the rows differ, splits them into three
// rectangles; switching back merges them again.
TEST_F(TreemapTest, GroupByKeepsCollapseAndSortByCollapsesAnew)
{
    // Equal polygons, different viewport polygons (10 x node).
    treemap_.setItems({row(1, 0, MeshA, 10), row(2, 0, MeshA, 10), row(3, 0, MeshB, 10)});
    collapse(true);
    ASSERT_EQ(treemap_.scene().items().size(), 2u);

    groupBox()->setCurrentIndex(1);
    EXPECT_EQ(treemap_.scene().items().size(), 2u);
    EXPECT_EQ(treemap_.membersOf({{1, 0}}).size() + treemap_.membersOf({{2, 0}}).size(), 4u);

    selectMetric(5);
    EXPECT_EQ(treemap_.scene().items().size(), 3u);
    selectMetric(4);
    EXPECT_EQ(treemap_.scene().items().size(), 2u);
}

// Without collapsing, membersOf returns its input followed by each pair's single member, so each
// pair appears twice. representativesOf returns the pair itself.
TEST_F(TreemapTest, Plain_MapsAreIdentities)
{
    treemap_.setItems({row(1, 0, MeshA, 10), row(2, 0, MeshA, 10)});
    EXPECT_EQ(treemap_.scene().items().size(), 2u);
    EXPECT_EQ(treemap_.membersOf({{1, 0}, {2, 0}}), Pairs({{1, 0}, {2, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(treemap_.representativesOf({{2, 0}}), Pairs({{2, 0}}));
}

// With no rows, membersOf echoes its input and representativesOf gives (-1, -1) for a pair it
// cannot find, in both layouts.
TEST_F(TreemapTest, NoRows_EmptySceneAndMapsInBothLayouts)
{
    for (bool on : {false, true}) {
        collapse(on);
        treemap_.setItems({});
        EXPECT_TRUE(treemap_.scene().items().empty());
        EXPECT_EQ(treemap_.membersOf({{1, 0}}), Pairs({{1, 0}}));
        EXPECT_EQ(treemap_.representativesOf({{1, 0}}), Pairs({{-1, -1}}));
    }
}

// Weighting by max visibility, column 10. The finite row (1.0) comes first. The two infinite rows
// compare equal and merge. The three NaN rows keep separate rectangles and come last.
TEST_F(TreemapTest, Collapsed_NanRowsStayApartInfiniteRowsMerge)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    selectMetric(10);
    collapse(true);

    Korvane::Vector<SurfaceItem> rows;
    for (int node = 1; node <= 6; ++node) {
        SurfaceItem item = row(node, 0, MeshA, 10);
        item.max_visibility = node <= 3 ? nan : (node <= 5 ? inf : 1.0);
        rows.append(item);
    }
    treemap_.setItems(rows);
    // The finite row first, then the two infinite rows as one, then the three NaN rows apart.
    const Pairs shown = shownPairs(treemap_);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], Pair(6, 0));
    // The head plus its two infinite members.
    EXPECT_EQ(treemap_.membersOf({shown[1]}).size(), 3u);
    for (int i = 2; i < 5; ++i) {
        EXPECT_LE(shown[i].first, 3);
        EXPECT_EQ(treemap_.representativesOf({shown[i]}), Pairs({shown[i]}));
    }
}
