/*
 * Checks how the treemap scene turns a layout into scene rectangles, icons and a keyed selection.
 * The fixture wires a thumbnail service into a provider that the scene reads, so emitting on the
 * service reaches the rectangles. Tests then feed items, weights or a FixedLayout and read
 * rects(), iconIndex() and the selection back. Unit-square layout coordinates are scaled by 1000
 * into scene units, and rectangles that are too small, NaN or infinite leave a null slot.
 * Selection is checked both through selectPairs and through rectangles selected by hand, including
 * during relayouts that remove selected rectangles.
 */
#include "TreemapTestItems.h"

#include <core_base/widgets/TreemapScene.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using widgets::TreemapLayout;
using widgets::TreemapScene;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

QIcon filled(Qt::GlobalColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Numbers the tiles from 1, so tile n has id n, name tile_n and testGuid(n), in the order of the
// weights.
Korvane::Vector<Tile> tiles(std::initializer_list<double> weights)
{
    Korvane::Vector<Tile> out;
    int id = 0;
    for (double weight : weights) {
        ++id;
        out.append({id, QStringLiteral("tile_%1").arg(id), testGuid(id), weight});
    }
    return out;
}

class TreemapSceneTest : public ::testing::Test
{
protected:
    // Binds the provider to the service first, so the scene, already built with the provider, gets
    // thumbnails and updates through it.
    TreemapSceneTest()
    {
        provider_.init(&service_);
        scene_.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
        scene_.setWeightFunction(tileWeight);
    }

    // Counts the graphics items actually in the scene, which leaves out the null slots of rects().
    int rectCount() const { return scene_.impl().items().size(); }

    // Members are built in declaration order and destroyed in reverse, so the service outlives the
    // provider and the provider outlives the scene.
    Thumbnails service_;
    ThumbnailProvider provider_;
    TreemapScene<Tile> scene_{&provider_};
};

TEST_F(TreemapSceneTest, NoItems)
{
    // The scene area stays 1000 by 1000 even with nothing to show.
    EXPECT_EQ(scene_.impl().sceneRect(), QRectF(0, 0, 1000, 1000));
    EXPECT_EQ(rectCount(), 0);
    EXPECT_TRUE(scene_.rects().empty());
    EXPECT_TRUE(scene_.iconIndex().isEmpty());
    EXPECT_TRUE(scene_.selection().selectedPairs().empty());
    QSignalSpy changed(&scene_.selection(), &widgets::TreemapSelectionBase::selectionChanged);
    // Keys that match no item still produce one change signal.
    scene_.selection().selectPairs({1, 2});
    EXPECT_EQ(changed.count(), 1);
}

// A zero-size item keeps its slot, null, with no icon and no selection; the others keep their
// indexes. NaN and infinite weights give no rectangle either (infinite ones take the whole area).
TEST_F(TreemapSceneTest, DegenerateWeightsGetNoRectangle)
{
    scene_.setItems(tiles({1.0, 0.0, 2.0, NaN, -3.0}));
    ASSERT_EQ(scene_.rects().size(), 5u);
    EXPECT_TRUE(scene_.rects()[0] && scene_.rects()[2]);
    // Weights 0, NaN and -3 leave null slots.
    EXPECT_FALSE(scene_.rects()[1] || scene_.rects()[3] || scene_.rects()[4]);
    EXPECT_EQ(rectCount(), 2);
    // The index maps a thumbnail GUID to the positions of the items that use it, and an item
    // without a rectangle is left out.
    EXPECT_FALSE(scene_.iconIndex().contains(testGuid(2)));
    EXPECT_EQ(scene_.iconIndex().value(testGuid(3)), Korvane::Vector<int>{2});
    EXPECT_EQ(scene_.rects()[2]->text(), "tile_3");

    scene_.selection().selectPairs({2});
    EXPECT_TRUE(scene_.impl().selectedItems().isEmpty());
    // Keys without a rectangle are ignored, so only 3 stays selected.
    scene_.selection().selectPairs({3, 2});
    EXPECT_EQ(scene_.selection().selectedPairs(), Korvane::Vector<int>{3});

    // With infinite weights, the two infinite items still get rectangles and the finite one gets
    // none.
    scene_.setItems(tiles({Inf, 5.0, Inf}));
    EXPECT_TRUE(scene_.rects()[0] && scene_.rects()[2]);
    EXPECT_FALSE(scene_.rects()[1]);
}

TEST(TreemapSceneRectTest, ThresholdInSceneUnits)
{
    const double t = widgets::TreemapMinRectSize;
    // The constant is compared exactly, so any change to it fails here.
    EXPECT_EQ(t, 9.999999974752427e-7);
    struct Case
    {
        double width, height;
        bool kept;
    };
    // The threshold applies to the magnitude of the size: -t is kept, and a size just under t in
    // either dimension is dropped, as are NaN, zero and infinite sizes.
    const Case cases[] = {
        {t, t, true},
        {std::nextafter(t, 0.0), 1.0, false},
        {1.0, std::nextafter(t, 0.0), false},
        {-t, 1.0, true},
        {NaN, 1.0, false},
        {1.0, NaN, false},
        {0.0, 1.0, false},
        {Inf, 1.0, false},
    };
    for (const Case &c : cases) {
        // Sizes are divided by 1000 so that scaling brings them back to scene units, and the
        // origin (0.001, 0.002) should land at (1, 2).
        const std::optional<QRectF> rect = widgets::treemapSceneRect(QRectF(0.001, 0.002, c.width / 1000.0, c.height / 1000.0));
        EXPECT_EQ(rect.has_value(), c.kept) << c.width << " x " << c.height;
        if (rect && c.kept) {
            EXPECT_DOUBLE_EQ(rect->x(), 1.0);
            EXPECT_DOUBLE_EQ(rect->y(), 2.0);
            EXPECT_DOUBLE_EQ(rect->width(), c.width);
        }
    }
    // A NaN position rejects the rectangle even when its size is fine.
    EXPECT_FALSE(widgets::treemapSceneRect(QRectF(NaN, 0.0, 0.5, 0.5)));
}

TEST_F(TreemapSceneTest, NegativeLayoutSizeIsKept)
{
    scene_.setItems(tiles({1.0, 1.0}));
    TreemapLayout layout;
    layout.rects = {QRectF(0.5, 0.5, -0.25, 0.25), QRectF(0.0, 0.0, NaN, 0.5)};
    layout.groups = {0, 0};
    scene_.setGroupAlgo(std::make_unique<FixedLayout>(layout));
    ASSERT_TRUE(scene_.rects()[0]);
    // A negative width passes through scaled, with 0.5 becoming 500 and -0.25 becoming -250, while
    // the NaN width drops the second rectangle.
    EXPECT_EQ(scene_.rects()[0]->rect(), QRectF(500, 500, -250, 250));
    EXPECT_FALSE(scene_.rects()[1]);
}

TEST_F(TreemapSceneTest, LateThumbnailReachesEveryRectangleOfItsGuid)
{
    Korvane::Vector<Tile> items = tiles({1.0, 1.0, 1.0});
    items[2].guid = items[0].guid;
    scene_.setItems(items);
    // Items 0 and 2 share a GUID, so both positions are listed under it.
    EXPECT_EQ(scene_.iconIndex().value(items[0].guid), (Korvane::Vector<int>{0, 2}));
    const QIcon red = filled(Qt::red);
    // Emitting on the service stands for a thumbnail that arrives after layout.
    emit service_.updateThumbnail(items[0].guid, red);
    EXPECT_EQ(scene_.rects()[0]->icon().cacheKey(), red.cacheKey());
    EXPECT_EQ(scene_.rects()[2]->icon().cacheKey(), red.cacheKey());
    // Item 1 has its own GUID, so its icon is untouched.
    EXPECT_NE(scene_.rects()[1]->icon().cacheKey(), red.cacheKey());
    // A relayout asks the provider again, which asks the service, so a changed asset gets a
    // new thumbnail: the rectangle shows the provider's answer.
    scene_.relayout();
    EXPECT_EQ(scene_.rects()[2]->icon().cacheKey(), provider_.requestIcon(items[2].guid).cacheKey());
}

TEST_F(TreemapSceneTest, SameGroupSameColours)
{
    scene_.setItems(tiles({1.0, 1.0, 1.0, 1.0}));
    TreemapLayout layout;
    layout.rects = {QRectF(0, 0, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5), QRectF(0.5, 0.5, 0.5, 0.5)};
    // Group 13 gets the same colour as group 1, so colours repeat across group numbers, and within
    // a group the normal and selection colours differ.
    layout.groups = {0, 1, 0, 13};
    scene_.setGroupAlgo(std::make_unique<FixedLayout>(layout));
    const auto &r = scene_.rects();
    EXPECT_EQ(r[0]->normalColor(), r[2]->normalColor());
    EXPECT_EQ(r[0]->selectionColor(), r[2]->selectionColor());
    EXPECT_NE(r[0]->normalColor(), r[1]->normalColor());
    EXPECT_EQ(r[1]->normalColor(), r[3]->normalColor());
    EXPECT_NE(r[0]->normalColor(), r[0]->selectionColor());
}

// Of two items with one key the later is selected; either rectangle selected by hand gives it.
TEST_F(TreemapSceneTest, DuplicateKeysSelectTheLaterItem)
{
    Korvane::Vector<Tile> items = tiles({1.0, 1.0, 1.0});
    items[2].id = items[0].id;
    scene_.setItems(items);
    scene_.selection().selectPairs({1});
    EXPECT_FALSE(scene_.rects()[0]->isSelected());
    EXPECT_TRUE(scene_.rects()[2]->isSelected());
    scene_.impl().clearSelection();
    // Selecting the earlier rectangle by hand reports the shared key once.
    scene_.rects()[0]->setSelected(true);
    EXPECT_EQ(scene_.selection().selectedPairs(), Korvane::Vector<int>{1});
}

TEST_F(TreemapSceneTest, SelectPairsAnnouncesOnceAndRestoresBlocking)
{
    scene_.setItems(tiles({1.0, 2.0, 3.0}));
    QSignalSpy changed(&scene_.selection(), &widgets::TreemapSelectionBase::selectionChanged);
    // Key 99 matches nothing, and the three real keys select three rectangles under a single
    // announcement.
    scene_.selection().selectPairs({1, 2, 3, 99});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scene_.impl().selectedItems().size(), 3);
    EXPECT_FALSE(scene_.impl().signalsBlocked());
    changed.clear();
    scene_.selection().selectPairs({2});
    // Going from three selected rectangles to one emits twice here.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(scene_.selection().selectedPairs(), Korvane::Vector<int>{2});

    scene_.impl().blockSignals(true);
    scene_.selection().selectPairs({3});
    // A block the caller set stays set after selectPairs.
    EXPECT_TRUE(scene_.impl().signalsBlocked());
    scene_.impl().blockSignals(false);

    const QList<QGraphicsItem *> three{scene_.rects()[0], scene_.rects()[1], scene_.rects()[2]};
    for (QGraphicsItem *item : three)
        item->setSelected(true);
    // Rectangles selected by hand give their keys too.
    EXPECT_EQ(scene_.selection().selectedPairs().size(), 3u);
}

// A relayout from a new grouping or weight reports the rectangles that go; the last report
// names none, and nothing stays selected.
TEST_F(TreemapSceneTest, RelayoutLeavesNothingSelected)
{
    scene_.setItems(tiles({1.0, 2.0, 3.0}));
    Korvane::Vector<Korvane::Vector<int>> reports;
    QObject::connect(&scene_.selection(), &widgets::TreemapSelectionBase::selectionChanged,
                     [&] { reports.append(scene_.selection().selectedPairs()); });
    scene_.selection().selectPairs({1, 3});
    reports.clear();
    // Changing the weight function relays out the scene and removes the selected rectangles.
    scene_.setWeightFunction([](const Tile &tile) { return 10.0 - tile.weight; });
    EXPECT_TRUE(scene_.impl().selectedItems().isEmpty());
    ASSERT_FALSE(reports.empty());
    // The first report comes after one of the two selected rectangles has gone, so one key
    // remains.
    EXPECT_EQ(reports.first().size(), 1u);
    EXPECT_TRUE(reports.last().empty());

    scene_.selection().selectPairs({2});
    // Changing the grouping clears the selection in the same way.
    scene_.setGroupAlgo(std::make_unique<GroupByInitial>());
    EXPECT_TRUE(scene_.impl().selectedItems().isEmpty());
    EXPECT_TRUE(reports.last().empty());
}

// New items while rectangles are selected: Qt reports each selected rectangle that goes while
// the index still names the old items, which are gone. The selection answers no keys then (and
// under the address sanitizer reads nothing freed or out of range).
TEST_F(TreemapSceneTest, NewItemsWhileSelectedReadNoStaleIndex)
{
    scene_.setItems(tiles({1.0, 2.0, 3.0, 4.0, 5.0}));
    scene_.selection().selectPairs({1, 2, 3, 4, 5});
    Korvane::Vector<Korvane::Vector<int>> reports;
    QObject::connect(&scene_.selection(), &widgets::TreemapSelectionBase::selectionChanged,
                     [&] { reports.append(scene_.selection().selectedPairs()); });
    Korvane::Vector<Tile> fewer = tiles({7.0});
    fewer[0].id = 70;
    // Five selected rectangles go at once, replaced by a single tile with key 70.
    scene_.setItems(fewer);
    EXPECT_GE(reports.size(), 1u);
    for (const auto &report : reports)
        EXPECT_TRUE(report.empty());
    EXPECT_TRUE(scene_.selection().selectedPairs().empty());
    scene_.selection().selectPairs({70});
    // The new item can be selected by its own key afterwards.
    EXPECT_EQ(scene_.selection().selectedPairs(), Korvane::Vector<int>{70});
}

TEST(TreemapSceneLifetimeTest, OtherReceiversOfTheProviderOutliveTheScene)
{
    ThumbnailProvider provider;
    int heard = 0;
    // A receiver independent of the scene shows that the scene's own connection leaves other
    // receivers in place.
    QObject::connect(&provider, &ThumbnailProvider::updateThumbnail, [&] { ++heard; });
    {
        TreemapScene<Tile> scene(&provider);
        scene.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
        scene.setWeightFunction(tileWeight);
        scene.setItems(tiles({1.0}));
        emit provider.updateThumbnail(testGuid(1), filled(Qt::red));
        EXPECT_EQ(heard, 1);
    }
    // After the scene is destroyed, the provider still reaches the other receiver.
    emit provider.updateThumbnail(testGuid(1), filled(Qt::blue));
    EXPECT_EQ(heard, 2);
}

TEST(TreemapSceneLifetimeTest, WorksWithoutAProvider)
{
    TreemapScene<Tile> scene(nullptr);
    scene.setGroupAlgo(std::make_unique<widgets::GroupByDefault<Tile>>());
    scene.setWeightFunction(tileWeight);
    scene.setItems(tiles({1.0, 2.0}));
    EXPECT_EQ(scene.impl().items().size(), 2);
    // Without a provider, rectangles have null icons and no GUID is indexed.
    EXPECT_TRUE(scene.rects()[0]->icon().isNull());
    EXPECT_TRUE(scene.iconIndex().isEmpty());
}

} // namespace
