/*
 * Tests for the surface profiler's sort proxy and its compareSortValues helper. sortedNodes fills
 * a TreeModel with one Item per SurfaceItem, sorts a SortModel over it ascending on one column and
 * reads back the node ids. Each check shows that a column is ordered by its raw stored value, not
 * by its displayed text. The comparison test runs every pair in both directions, so the function
 * must give opposite signs for swapped arguments.
 */
#include <content_profiler/surface/SortModel.h>

#include <content_profiler/surface/model/Item.h>

#include <editor_core/models/TreeModel.h>

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using prof::Item;
using prof::SurfaceItem;

namespace {

// The node ids of the rows in the proxy's order after sorting by `column`.
Korvane::Vector<int> sortedNodes(const Korvane::Vector<SurfaceItem> &rows, int column)
{
    // Each call builds a fresh model and proxy, so one set of rows can be reused after its fields
    // change.
    core::TreeModel model;
    model.setHeader(Item::headers());
    for (const SurfaceItem &row : rows)
        model.rootItem()->pushBack(Item::fromSurfaceItem(row));
    prof::SortModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(column, Qt::AscendingOrder);
    Korvane::Vector<int> nodes;
    for (int r = 0; r < proxy.rowCount(); ++r)
        nodes.append(proxy.index(r, 0).data(Item::NODE_ID_ROLE).toInt());
    return nodes;
}

// Only the node id is set; every other field keeps SurfaceItem's default.
SurfaceItem node(int id)
{
    SurfaceItem item;
    item.node_id = id;
    return item;
}

} // namespace

TEST(SortModelTest, ColumnsSortByTheirRawValues)
{
    Korvane::Vector<SurfaceItem> rows = {node(1), node(2), node(3)};
    // Sizes by bytes: "2MB" sorts after "512KB" though its text is smaller.
    rows[0].vram_size = 2097152;
    rows[1].vram_size = 524288;
    rows[2].vram_size = 1536;
    EXPECT_EQ(sortedNodes(rows, 24), Korvane::Vector<int>({3, 2, 1}));

    // Sums above 2^31 stay positive.
    rows[0].sum_polygons = 3000000000u;
    rows[1].sum_polygons = 5;
    rows[2].sum_polygons = 2147483648u;
    EXPECT_EQ(sortedNodes(rows, 8), Korvane::Vector<int>({2, 3, 1}));

    // Lighting modes by name: "Advanced" < "Dynamic" < "Static".
    rows[0].lighting_mode = 0;
    rows[1].lighting_mode = 2;
    rows[2].lighting_mode = 1;
    EXPECT_EQ(sortedNodes(rows, 20), Korvane::Vector<int>({2, 3, 1}));

    // Only node 1 has collision set, so true sorts after false and node 1 lands last.
    rows[0].collision = true;
    EXPECT_EQ(sortedNodes(rows, 16)[2], 1);

    // The values are compared signed, so -5 comes first.
    rows[0].min_parent = -5;
    rows[1].min_parent = 12;
    rows[2].min_parent = 3;
    EXPECT_EQ(sortedNodes(rows, 13), Korvane::Vector<int>({1, 3, 2}));
}

// Each case gives the expected sign of compareSortValues(left, right). Infinity sorts before NaN
// and NaN equals NaN. An empty QVariant sorts before 0. Uppercase "B" sorts before "a", so strings
// are compared case-sensitively.
TEST(SortModelTest, CompareSortValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        QVariant left;
        QVariant right;
        int order;
    } cases[] = {
        {QVariant(9), QVariant(10), -1},
        {QVariant(-3), QVariant(-3), 0},
        {QVariant::fromValue<qulonglong>(3000000000u), QVariant::fromValue<qulonglong>(5), 1},
        {QVariant(2.5), QVariant(10.0), -1},
        {QVariant(inf), QVariant(inf), 0},
        {QVariant(inf), QVariant(nan), -1},
        {QVariant(nan), QVariant(nan), 0},
        {QVariant(false), QVariant(true), -1},
        {QVariant(true), QVariant(true), 0},
        {QVariant(QStringLiteral("b")), QVariant(QStringLiteral("a")), 1},
        {QVariant(QStringLiteral("B")), QVariant(QStringLiteral("a")), -1},
        {QVariant(QStringLiteral("x")), QVariant(QStringLiteral("x")), 0},
        {QVariant(), QVariant(0), -1},
        {QVariant(), QVariant(), 0},
    };
    for (const auto &c : cases) {
        const int order = prof::compareSortValues(c.left, c.right);
        // Only the sign is checked: (x > 0) - (x < 0) maps any result to -1, 0 or 1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.left.toString().toStdString();
        // Swapping the arguments must give the opposite sign, and 0 for equal values.
        const int back = prof::compareSortValues(c.right, c.left);
        EXPECT_EQ((back > 0) - (back < 0), -c.order) << c.left.toString().toStdString();
    }
}
