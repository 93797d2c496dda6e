/*
 * Integration tests for the surfaces tab. Each fixture loads a sample project and world, starts
 * thumbnails and builds a SurfaceProfiler. It then drives the tab through its location combo box,
 * tree selection, treemap and filter, and checks the proxy's rows, the count labels, the editor's
 * Selection and the tree's scroll bar. SurfaceProfilerFixtureTest loads the profiler world and
 * starts in the world listing. Selection is checked in three directions: tree to editor, editor to
 * tree and treemap, and treemap to editor and tree. Other tests check that a refresh clears the
 * tab's own selections without changing the editor's.
 */
#include <content_profiler/surface/SurfaceProfiler.h>

#include <content_profiler/surface/SortModel.h>
#include <content_profiler/surface/Treemap.h>
#include <content_profiler/surface/model/Item.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/BitMaskDialog.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

using KorvaneEditor::Selection;
using KorvaneEditor::SelectorNodes;
using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;
using prof::Item;
using prof::SurfaceProfiler;
using Pairs = prof::Treemap::Pairs;

namespace {

// A surfaces tab over a sample project with the editor's selection and thumbnails.
class SurfaceProfilerTest : public ::testing::Test
{
protected:
    // Project and world are parameters so the derived fixture can load its own pair. The world is
    // kept as a raw pointer, so the string passed in must outlive the fixture, as literals do.
    explicit SurfaceProfilerTest(const char *project = "Showcase", const char *world = "levels/city.world")
        : project_(QString::fromLatin1(project))
        , world_(world)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        ASSERT_TRUE(World::loadWorld(world_));
        // Thumbnails are initialised before the profiler is given a pointer to them. TearDown
        // releases the profiler first and only then shuts thumbnails down.
        thumbnails_.init(nullptr, tbb::Queue::instance(), project_.assetManager(), 64, "../.thumbnails/");
        profiler_ = std::make_unique<SurfaceProfiler>(project_.assetManager(), &thumbnails_);
    }
    void TearDown() override
    {
        profiler_.reset();
        thumbnails_.shutdown();
    }

    // The location box is found by the text of its first entry. Index 0 is From Viewport and index
    // 1 the world listing; the result is null if no box matches.
    ComboBox *location() const
    {
        for (ComboBox *box : profiler_->findChildren<ComboBox *>())
            if (box->itemText(0) == QLatin1String("From Viewport"))
                return box;
        return nullptr;
    }
    // Changing the index refreshes the tab: tests read rows right after this call without calling
    // update().
    void fromWorld() { location()->setCurrentIndex(1); }

    // Returns the first label whose text starts with the prefix, or an empty string. The count
    // labels read as "Name: n".
    QString label(const char *prefix) const
    {
        for (QLabel *label : profiler_->findChildren<QLabel *>())
            if (label->text().startsWith(QLatin1String(prefix)))
                return label->text();
        return QString();
    }

    // Rows are counted on the sort proxy, in the order the tree view shows them.
    int rows() const { return profiler_->sortModel()->rowCount(); }
    // A row is keyed by its node id and surface index, both read from column 0 through their item
    // roles.
    std::pair<int, int> keyAt(int row) const
    {
        const QModelIndex index = profiler_->sortModel()->index(row, 0);
        return {index.data(Item::NODE_ID_ROLE).toInt(), index.data(Item::SURFACE_INDEX_ROLE).toInt()};
    }
    // The proxy row of a key; -1 when it is not listed.
    int rowOf(std::pair<int, int> key) const
    {
        for (int row = 0; row < rows(); ++row)
            if (keyAt(row) == key)
                return row;
        return -1;
    }
    // Keys of the rows selected in the tree. They go into a set, so order and duplicates do not
    // affect comparisons.
    std::set<std::pair<int, int>> selectedKeys() const
    {
        std::set<std::pair<int, int>> keys;
        for (const QModelIndex &index : profiler_->treeView()->selectionModel()->selectedRows(0))
            keys.insert({index.data(Item::NODE_ID_ROLE).toInt(), index.data(Item::SURFACE_INDEX_ROLE).toInt()});
        return keys;
    }
    // All keys are selected in one ClearAndSelect call, so the tab sees a single selection change;
    // TreeToEditor counts exactly one.
    void selectRows(std::initializer_list<std::pair<int, int>> keys)
    {
        QItemSelection selection;
        for (const auto &key : keys) {
            const QModelIndex index = profiler_->sortModel()->index(rowOf(key), 0);
            selection.select(index, index);
        }
        profiler_->treeView()->selectionModel()->select(selection,
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Looks a node up by name in the loaded world; the name must exist there.
    static int nodeId(const char *name) { return World::getNodeByName(name)->getID(); }

    testsupport::ProjectFixture project_;
    const char *world_;
    // Tests spy on its changed signal to count how often the tab alters the editor's selection.
    Selection selection_;
    Thumbnails thumbnails_;
    std::unique_ptr<SurfaceProfiler> profiler_;
};

// Loads the profiler world and switches to the world listing in SetUp, so every test starts with
// more than 30 rows.
class SurfaceProfilerFixtureTest : public SurfaceProfilerTest
{
protected:
    SurfaceProfilerFixtureTest()
        : SurfaceProfilerTest("profiler", "levels/profiler.world")
    {
    }
    void SetUp() override
    {
        SurfaceProfilerTest::SetUp();
        fromWorld();
        ASSERT_GT(rows(), 30);
    }
};

} // namespace

// At construction the box already holds data 1, yet nothing is listed and the labels are empty
// until update() runs. With the world closed, update() still sets every count label, to zero.
TEST_F(SurfaceProfilerTest, Refresh_NothingAtConstructionAndZeroCountsWithoutWorld)
{
    EXPECT_EQ(location()->currentData().toInt(), 1);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(label("Surfaces").isEmpty());

    World::closeWorld();
    profiler_->update();
    EXPECT_EQ(label("Surfaces"), QStringLiteral("Surfaces: 0"));
    EXPECT_EQ(label("Meshes"), QStringLiteral("Meshes: 0"));
    EXPECT_EQ(label("Nodes"), QStringLiteral("Nodes: 0"));
    EXPECT_EQ(label("Materials"), QStringLiteral("Materials: 0"));
}

TEST_F(SurfaceProfilerTest, Refresh_TwoNodesOfOneMeshAndLocationSwitches)
{
    // Keeps only wall_a and wall_b, two nodes sharing one mesh of three surfaces. That gives 6
    // rows, one per node and surface, and 6 treemap items.
    Korvane::Vector<Ptr<Node>> roots;
    World::getRootNodes(roots);
    for (const Ptr<Node> &node : roots)
        if (node->getName() != std::string("wall_a") && node->getName() != std::string("wall_b"))
            World::removeNode(node);

    fromWorld();
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(label("Surfaces"), QStringLiteral("Surfaces: 3"));
    EXPECT_EQ(label("Meshes"), QStringLiteral("Meshes: 1"));
    EXPECT_EQ(label("Nodes"), QStringLiteral("Nodes: 2"));
    EXPECT_EQ(profiler_->treemap()->scene().items().size(), 6u);

    // Nothing was drawn: back in "From Viewport" the refresh lists nothing.
    location()->setCurrentIndex(0);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(label("Surfaces"), QStringLiteral("Surfaces: 0"));
    // Switching back relists the 6 world rows without an explicit update().
    location()->setCurrentIndex(1);
    EXPECT_EQ(rows(), 6);
}

// A header sort set before update() must survive it: column 4 stays the sort indicator and the
// values still descend.
TEST_F(SurfaceProfilerTest, Refresh_KeepsTheHeaderSort)
{
    fromWorld();
    profiler_->treeView()->sortByColumn(4, Qt::DescendingOrder);
    profiler_->update();
    EXPECT_EQ(profiler_->treeView()->header()->sortIndicatorSection(), 4);
    // Neighbouring rows are compared by their sort-role values, not by their display text.
    for (int row = 1; row < rows(); ++row)
        EXPECT_GE(profiler_->sortModel()->index(row - 1, 4).data(Item::SORT_ROLE).toInt(),
                  profiler_->sortModel()->index(row, 4).data(Item::SORT_ROLE).toInt());
}

// Selecting tree rows replaces the editor selection in one change that names one node. A row
// inside a reference nested two deep selects the outer reference node as a whole. Rows of one mesh
// node select that node with their surface indexes.
TEST_F(SurfaceProfilerFixtureTest, TreeToEditor)
{
    const int static_a = nodeId("static_a");
    const int inner = nodeId("inner_box");
    const int outer_ref = nodeId("outer_ref");

    const struct
    {
        const char *what;
        std::initializer_list<std::pair<int, int>> rows;
        int node;
        std::set<int> surfaces;  // empty: the node as a whole
    } cases[] = {
        {"inside a reference of depth 2", {{inner, 1}}, outer_ref, {}},
        {"several rows of one node", {{static_a, 0}, {static_a, 2}}, static_a, {0, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy changed(&selection_, &Selection::changed);
        selectRows(c.rows);
        EXPECT_EQ(changed.count(), 1);
        const SelectorNodes *selector = Selection::getSelectorNodes();
        ASSERT_TRUE(selector);
        ASSERT_EQ(selector->getNodes().size(), 1u);
        EXPECT_EQ(selector->getNodes()[0]->getID(), c.node);
        // A null index list stands for the whole node, so it is compared as an empty set.
        const KorvaneEditor::IndexList *list = selector->getIndexList(selector->getNodes()[0]);
        EXPECT_EQ(list ? list->getSubObjectIndexes(0) : std::set<int>(), c.surfaces);
        // The treemap follows, the tree keeps what the user chose.
        EXPECT_FALSE(profiler_->treemap()->selectedPairs().empty());
        EXPECT_EQ(selectedKeys().size(), c.rows.size());
    }

    // Clearing the tree leaves an empty node selector rather than none, and also clears the
    // treemap.
    profiler_->treeView()->clearSelection();
    ASSERT_TRUE(Selection::getSelectorNodes());
    EXPECT_TRUE(Selection::getSelectorNodes()->isEmpty());
    EXPECT_TRUE(profiler_->treemap()->selectedPairs().empty());
}

// A row whose node was removed from the world is skipped, so only static_a reaches the editor
// selection.
TEST_F(SurfaceProfilerFixtureTest, TreeToEditor_DeletedNodeSkipped)
{
    const int static_a = nodeId("static_a");
    const int big = nodeId("big");
    World::removeNode(World::getNodeByID(big));
    selectRows({{big, 0}, {static_a, 1}});
    const SelectorNodes *selector = Selection::getSelectorNodes();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->getNodes().size(), 1u);
    EXPECT_EQ(selector->getNodes()[0]->getID(), static_a);
}

// Editor selections flow into the tree and treemap. A decal node selects its one row with one tree
// change. Surface indexes 1 and 2 select those rows. An asset selection leaves the tab alone. A
// mesh node without surface indexes clears both tree and treemap.
TEST_F(SurfaceProfilerFixtureTest, EditorToTreeAndTreemap)
{
    const int decal = nodeId("decal");
    const int static_a = nodeId("static_a");
    // Builds an object selector holding the given nodes, with no surface indexes.
    auto nodes = [](std::initializer_list<int> ids) {
        auto selector = SelectorNodes::createObjectsSelector({});
        for (int id : ids)
            selector->extend(World::getNodeByID(id));
        return selector;
    };

    // A decal: its one row.
    QSignalSpy tree_changed(profiler_->treeView()->selectionModel(), &QItemSelectionModel::selectionChanged);
    KorvaneEditor::SelectionAction::applySelection(nodes({decal}));
    EXPECT_EQ(selectedKeys(), (std::set<std::pair<int, int>>{{decal, 0}}));
    EXPECT_EQ(tree_changed.count(), 1);
    EXPECT_EQ(profiler_->treemap()->selectedPairs().size(), 2u);

    // Surfaces of a mesh node.
    auto surfaces = nodes({});
    // Surfaces are added under key 0, the same key TreeToEditor reads back with
    // getSubObjectIndexes(0).
    auto list = std::make_unique<KorvaneEditor::IndexList>();
    list->extend(0, 1);
    list->extend(0, 2);
    surfaces->extend(World::getNodeByID(static_a), std::move(list));
    KorvaneEditor::SelectionAction::applySelection(std::move(surfaces));
    EXPECT_EQ(selectedKeys(), (std::set<std::pair<int, int>>{{static_a, 1}, {static_a, 2}}));

    // Assets: the tab keeps its selection.
    Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector({Korvane::KGUID::generate()}));
    EXPECT_EQ(selectedKeys().size(), 2u);

    // A mesh node as a whole clears the tab's selections.
    KorvaneEditor::SelectionAction::applySelection(nodes({static_a}));
    EXPECT_TRUE(selectedKeys().empty());
    EXPECT_TRUE(profiler_->treemap()->selectedPairs().empty());
}

TEST_F(SurfaceProfilerFixtureTest, TreemapToEditorAndTree)
{
    const int static_b = nodeId("static_b");
    QSignalSpy changed(&selection_, &Selection::changed);
    profiler_->treemap()->selectPairs({{static_b, 2}});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(selectedKeys(), (std::set<std::pair<int, int>>{{static_b, 2}}));
    const SelectorNodes *selector = Selection::getSelectorNodes();
    ASSERT_TRUE(selector && selector->getNodes().size() == 1u);
    EXPECT_EQ(selector->getNodes()[0]->getID(), static_b);
}

// Only selections from outside the tree scroll it. Choosing a row in the tree leaves the bar at 0.
// Choosing its rectangle in the treemap, or its surface in the editor, moves the bar to bring the
// row into view.
TEST_F(SurfaceProfilerFixtureTest, Scrolling_TreemapAndEditorScrollTheTreeTheTreeItselfDoesNot)
{
    // At 200 pixels high the tree shows only a few rows, so the scroll bar has room to move.
    profiler_->resize(600, 200);
    profiler_->show();
    QScrollBar *bar = profiler_->treeView()->verticalScrollBar();
    // The lowest row that has a rectangle (rows without polygons have none).
    std::pair<int, int> last;
    const auto &scene = profiler_->treemap()->scene();
    // Walks up from the bottom until a row has a non-null rectangle in the scene; last keeps its
    // default value until one is found.
    for (int row = rows() - 1; row >= 0 && last == std::pair<int, int>(); --row) {
        for (int i = 0; i < int(scene.items().size()); ++i)
            if (scene.rects()[i] && std::make_pair(scene.items()[i].node_id, scene.items()[i].surface_index) == keyAt(row))
                last = keyAt(row);
    }
    // The row must lie beyond row 20, so reaching it needs the bar to move.
    ASSERT_GT(rowOf(last), 20);
    ASSERT_GT(bar->maximum(), 0);

    selectRows({last});
    EXPECT_EQ(bar->value(), 0);

    profiler_->treeView()->clearSelection();
    profiler_->treemap()->selectPairs({last});
    EXPECT_GT(bar->value(), 0);

    // The bar is reset so the editor's selection has to scroll it again by itself.
    bar->setValue(0);
    auto selector = SelectorNodes::createObjectsSelector({});
    auto list = std::make_unique<KorvaneEditor::IndexList>();
    list->extend(0, last.second);
    selector->extend(World::getNodeByID(last.first), std::move(list));
    KorvaneEditor::SelectionAction::applySelection(std::move(selector));
    EXPECT_GT(bar->value(), 0);
}

// In both treemap layouts, update() drops the rows and rectangles the tab had selected without
// emitting another editor change, and the editor still holds static_a.
TEST_F(SurfaceProfilerFixtureTest, Refresh_WithSelectedRowsAndRectangles)
{
    const int static_a = nodeId("static_a");
    for (bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed);
        if (collapsed)
            profiler_->treemap()->findChild<QAbstractButton *>()->click();
        selectRows({{static_a, 0}, {static_a, 1}});
        QSignalSpy changed(&selection_, &Selection::changed);
        // The rows selected just above are dropped here. The treemap selection that follows
        // produces the one change counted, and the second update adds none.
        profiler_->update();
        profiler_->treemap()->selectPairs({{static_a, 0}});
        EXPECT_EQ(changed.count(), 1);
        profiler_->update();
        // The editor keeps what it had; the new rows and rectangles start unselected.
        EXPECT_EQ(changed.count(), 1);
        ASSERT_TRUE(Selection::getSelectorNodes());
        EXPECT_TRUE(Selection::getSelectorNodes()->contains(World::getNodeByID(static_a)));
        EXPECT_TRUE(selectedKeys().empty());
        EXPECT_TRUE(profiler_->treemap()->selectedPairs().empty());
    }
}

// Switching on the master mask action, or mask 0 at its default value, keeps every row. Only after
// mask 0 is set to 0 and its action toggled off and on does the row count fall.
TEST_F(SurfaceProfilerFixtureTest, MasksRefresh)
{
    const int before = rows();
    profiler_->filter().maskAction()->setChecked(true);
    EXPECT_EQ(rows(), before);
    profiler_->filter().maskActions()[0]->setChecked(true);
    EXPECT_EQ(rows(), before);
    profiler_->filter().maskDialogs()[0]->setValue(0);
    profiler_->filter().maskActions()[0]->setChecked(false);
    profiler_->filter().maskActions()[0]->setChecked(true);
    EXPECT_LT(rows(), before);
}

// Under the editor's style sheet the 16-pixel button must show its icon, not only a menu arrow
// with a sliver of the icon beside it: drawn with and without the icon, it differs in at least
// half as many pixels as the icon covers.
TEST_F(SurfaceProfilerTest, FilterButton_UnderTheEditorStyle_ShowsItsIcon)
{
    // The style sheet is read from the Qt resource system and applied to the whole tab.
    QFile sheet(QStringLiteral(":/qdarkstyle/style.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    profiler_->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QToolButton *button = nullptr;
    // The filter button is the tool button that has a menu and opens it instantly; if several
    // match, the last one found wins.
    for (QToolButton *candidate : profiler_->findChildren<QToolButton *>())
        if (candidate->menu() && candidate->popupMode() == QToolButton::InstantPopup)
            button = candidate;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(16, 16));
    const QIcon icon = button->icon();
    ASSERT_FALSE(icon.isNull());

    // The button is grabbed with and without its icon; the pixels that differ are what the icon
    // adds on screen.
    const QImage with_icon = button->grab().toImage();
    button->setIcon(QIcon());
    const QImage without_icon = button->grab().toImage();
    button->setIcon(icon);
    ASSERT_EQ(with_icon.size(), without_icon.size());
    int shown = 0;
    for (int y = 0; y < with_icon.height(); ++y)
        for (int x = 0; x < with_icon.width(); ++x)
            shown += with_icon.pixel(x, y) != without_icon.pixel(x, y) ? 1 : 0;
    // Covered pixels are those with non-zero alpha in the icon drawn at the button's size.
    const QImage drawing = icon.pixmap(button->size()).toImage();
    int covered = 0;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            covered += qAlpha(drawing.pixel(x, y)) > 0 ? 1 : 0;
    ASSERT_GT(covered, 0);
    EXPECT_GE(shown * 2, covered) << shown << " of " << covered;
}
