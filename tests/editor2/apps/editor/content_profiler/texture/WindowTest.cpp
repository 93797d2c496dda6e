/*
 * Checks the texture profiler tab over the Showcase city. A refresh reads the textures in video
 * memory into a list, which feeds a table, a treemap and count labels, and a core-assets checkbox
 * filters all three. Selection stays in step between table, treemap and the editor's global
 * runtime selection, across rebuilds, asset removal and the context menu's three signals. SetUp
 * loads the world and draws one frame before building the window; TearDown destroys the window
 * before shutting the thumbnails down.
 */
#include <content_profiler/texture/Window.h>

#include <content_profiler/texture/data/TexturesList.h>
#include <content_profiler/texture/model/TexturesModel.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/CheckBox.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using KorvaneEditor::Selection;
using Korvane::KGUID;
using GuidList = Korvane::Vector<KGUID>;

namespace {

// Drawing, with the rock material taking the core folder's white texture, so that the city
// streams a core texture too.
testsupport::ProjectFixture::Options drawingWithCoreTexture()
{
    testsupport::ProjectFixture::Options options;
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    // prepare runs on the project copy before it opens; it replaces one texture GUID string in the
    // rock material's text with another.
    options.prepare = [](const QString &project) {
        QFile file(project + QStringLiteral("/data/materials/rock.mat"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        text.replace("5c0000000000000000000000000000000000c012", "5c0000000000000000000000000000000000c002");
        // Truncate makes the rewritten text replace the whole file instead of overlaying its
        // start.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    return options;
}

// The tab over the sample's city, refreshed from video memory after one frame.
class TextureProfilerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signal spies read the requests' GUID lists, which the presenter registers in the
        // editor.
        Korvane::registerQtMetaTypes();
        ASSERT_TRUE(project_.isValid());
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
        // One frame is drawn, so textures are resident in video memory before the window is built.
        project_.iterate(1);
        thumbnails_.init(nullptr, tbb::Queue::instance(), project_.assetManager(), 64, "../.thumbnails/");
        // The window keeps a pointer to thumbnails_, which is why TearDown resets the window
        // before thumbnails_.shutdown().
        window_ = std::make_unique<tprof::Window>(project_.assetManager(), &thumbnails_, nullptr);
    }
    void TearDown() override
    {
        window_.reset();
        thumbnails_.shutdown();
        // Restores the force-streaming flag that the refresh test toggles.
        Korvane::Render::setForceStreaming(false);
    }

    // The helpers go through the table's model, so row numbers are rows as the table shows them.
    int rows() const { return window_->tableView()->model()->rowCount(); }
    KGUID guidAt(int row) const
    {
        return window_->tableView()->model()->index(row, 0).data(tprof::TexturesModel::GuidRole).value<KGUID>();
    }
    // Returns -1 when no shown row carries the GUID.
    int rowOf(const KGUID &guid) const
    {
        for (int row = 0; row < rows(); ++row)
            if (guidAt(row) == guid)
                return row;
        return -1;
    }
    void selectRows(std::initializer_list<int> rows_to_select)
    {
        QItemSelection selection;
        for (int row : rows_to_select) {
            const QModelIndex index = window_->tableView()->model()->index(row, 0);
            selection.select(index, index);
        }
        // ClearAndSelect | Rows replaces any earlier selection with whole rows.
        window_->tableView()->selectionModel()->select(selection,
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    GuidList selectedTable() const
    {
        GuidList guids;
        for (const QModelIndex &index : window_->tableView()->selectionModel()->selectedRows(0))
            guids.append(index.data(tprof::TexturesModel::GuidRole).value<KGUID>());
        return guids;
    }
    // Returns the text of the first label starting with the prefix, or an empty string if no label
    // does.
    QString label(const char *prefix) const
    {
        for (QLabel *label : window_->findChildren<QLabel *>())
            if (label->text().startsWith(QLatin1String(prefix)))
                return label->text();
        return QString();
    }
    // Counts loaded core textures in the list, the rows the "Display Core Assets" checkbox hides.
    int coreRows() const
    {
        int count = 0;
        for (int i = 0; i < window_->list().count(); ++i)
            count += window_->list().at(i).is_core && window_->list().at(i).isLoaded();
        return count;
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase"), drawingWithCoreTexture()};
    // The editor selection whose changed signal the selection tests spy on.
    Selection selection_;
    Thumbnails thumbnails_;
    std::unique_ptr<tprof::Window> window_;
};

} // namespace

TEST_F(TextureProfilerWindowTest, Refresh_FromVideoMemoryRunsNoFrameFromViewportRestoresStreaming)
{
    // The table stays empty until the first refresh().
    EXPECT_EQ(rows(), 0);
    const uint64_t frame = project_.engine()->getFrame();
    window_->refresh();
    // Reading from video memory draws no frame, so the engine's frame counter is unchanged.
    EXPECT_EQ(project_.engine()->getFrame(), frame);
    ASSERT_GT(rows(), 2);
    EXPECT_EQ(label("Textures Count"), QStringLiteral("Textures Count %1").arg(rows()));
    // The title "Total Textures Video Memory" is 27 characters; more than 28 means a value follows
    // it.
    EXPECT_TRUE(label("Total Textures Video Memory").size() > 28);
    // One treemap item per list entry.
    EXPECT_EQ(window_->scene().items().size(), size_t(window_->list().count()));

    // The location takes effect at the next refresh only.
    const int listed = rows();
    window_->setLocation(1);
    EXPECT_EQ(rows(), listed);
    EXPECT_EQ(project_.engine()->getFrame(), frame);
    // Each refresh in the new location must leave force streaming as it was, whether it was off or
    // on.
    for (bool forced : {false, true}) {
        Korvane::Render::setForceStreaming(forced);
        window_->refresh();
        EXPECT_EQ(Korvane::Render::isForceStreaming(), forced);
    }
    // The two refreshes in location 1 draw at least 60 frames between them.
    EXPECT_GE(project_.engine()->getFrame(), frame + 60);
}

// However narrow the window is made, the table keeps room for the sample's paths beside the
// other columns; a longer path keeps its file name.
TEST_F(TextureProfilerWindowTest, Show_NarrowWindow_PathsShownWhole)
{
    // 600 pixels wide, narrower than all the columns at their natural widths.
    window_->resize(600, 400);
    window_->show();
    window_->refresh();
    QCoreApplication::processEvents();
    QTableView *table = window_->tableView();
    ASSERT_GT(rows(), 2);
    // logicalIndex(0) is the column shown first, the path column.
    const int paths = table->horizontalHeader()->logicalIndex(0);
    for (int row = 0; row < rows(); ++row) {
        const QString path = table->model()->index(row, paths).data().toString();
        // Each path must fit its column with at least 8 pixels to spare.
        EXPECT_GE(table->columnWidth(paths), table->fontMetrics().horizontalAdvance(path) + 8) << path.toStdString();
    }
    EXPECT_EQ(table->textElideMode(), Qt::ElideMiddle);
}

TEST_F(TextureProfilerWindowTest, DisplayCoreAssets_FiltersTableTreemapAndCounts)
{
    window_->refresh();
    ASSERT_GT(coreRows(), 0);
    const int all = rows();
    const size_t rectangles = window_->scene().items().size();
    // Clicking the checkbox switches core assets off and removes their rows from the table, the
    // treemap and the count label.
    window_->findChild<CheckBox *>()->click();
    EXPECT_FALSE(window_->displayCoreAssets());
    EXPECT_EQ(rows(), all - coreRows());
    EXPECT_EQ(window_->scene().items().size(), rectangles - size_t(coreRows()));
    EXPECT_EQ(label("Textures Count"), QStringLiteral("Textures Count %1").arg(all - coreRows()));
    // Setting the value in code re-checks the box and brings every row back.
    window_->setDisplayCoreAssets(true);
    EXPECT_TRUE(window_->findChild<CheckBox *>()->isChecked());
    EXPECT_EQ(rows(), all);
    EXPECT_EQ(window_->scene().items().size(), rectangles);
}

TEST_F(TextureProfilerWindowTest, Selection_TableTreemapEditor)
{
    window_->refresh();
    const KGUID first = guidAt(0);
    const KGUID second = guidAt(1);

    // Table: the treemap and the editor follow, each once.
    QSignalSpy editor_changed(&selection_, &Selection::changed);
    // The treemap may emit more than once per change, so only at least one emission is required.
    QSignalSpy treemap_changed(&window_->scene().selection(), &widgets::TreemapSelectionBase::selectionChanged);
    selectRows({0});
    EXPECT_EQ(editor_changed.count(), 1);
    EXPECT_GE(treemap_changed.count(), 1);
    // For textures the treemap's selected pairs are the GUIDs themselves.
    EXPECT_EQ(window_->scene().selection().selectedPairs(), GuidList({first}));
    ASSERT_TRUE(Selection::getSelectorRuntimes());
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs(), GuidList({first}));
    EXPECT_FALSE(label("Selected Textures Count").isEmpty());

    // Editor: the table and the treemap follow.
    QSignalSpy table_changed(window_->tableView()->selectionModel(), &QItemSelectionModel::selectionChanged);
    // A runtimes selector from the editor moves the table and the treemap, with one table change.
    Selection::setSelector(KorvaneEditor::SelectorGUIDs::createRuntimesSelector({second}));
    EXPECT_EQ(table_changed.count(), 1);
    EXPECT_EQ(selectedTable(), GuidList({second}));
    EXPECT_EQ(window_->scene().selection().selectedPairs(), GuidList({second}));
    // Assets are no runtimes: nothing moves.
    Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector({first}));
    EXPECT_EQ(selectedTable(), GuidList({second}));

    // Treemap: the table and the editor follow.
    window_->scene().impl().clearSelection();
    editor_changed.clear();
    window_->scene().rects()[0]->setSelected(true);
    EXPECT_EQ(editor_changed.count(), 1);
    const KGUID rect_guid = window_->scene().items()[0].guid;
    EXPECT_EQ(selectedTable(), GuidList({rect_guid}));
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs(), GuidList({rect_guid}));
}

// A refresh or a change of "Display Core Assets" rebuilds the rows: the editor keeps what the
// user selected, and the rows still listed stay selected in the table and the treemap.
TEST_F(TextureProfilerWindowTest, Rebuild_KeepsTheEditorsSelectionAndTheRowsStillListed)
{
    window_->refresh();
    KGUID core;
    KGUID plain;
    // Keeps the last loaded core texture and the last loaded non-core texture that have valid
    // GUIDs.
    for (int i = 0; i < window_->list().count(); ++i) {
        const tprof::TextureItem &item = window_->list().at(i);
        if (item.isLoaded() && item.guid.isValid())
            (item.is_core ? core : plain) = item.guid;
    }
    ASSERT_TRUE(core.isValid() && plain.isValid());
    selectRows({rowOf(plain), rowOf(core)});
    ASSERT_TRUE(Selection::getSelectorRuntimes());
    const GuidList chosen = Selection::getSelectorRuntimes()->getGUIDs();
    const auto sorted = [](GuidList guids) {
        std::sort(guids.begin(), guids.end());
        return guids;
    };
    QSignalSpy editor_changed(&selection_, &Selection::changed);

    // The rebuild must restore the selection without emitting a change to the editor.
    window_->refresh();
    EXPECT_EQ(editor_changed.count(), 0);
    ASSERT_TRUE(Selection::getSelectorRuntimes());
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs(), chosen);
    EXPECT_EQ(sorted(selectedTable()), sorted({plain, core}));
    EXPECT_EQ(sorted(window_->scene().selection().selectedPairs()), sorted({plain, core}));
    EXPECT_EQ(label("Selected Textures Count"), QStringLiteral("Selected Textures Count 2"));

    // Hiding core assets drops the core texture from the table and the treemap, while the editor
    // keeps both GUIDs.
    window_->setDisplayCoreAssets(false);
    EXPECT_EQ(editor_changed.count(), 0);
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs(), chosen);
    EXPECT_EQ(selectedTable(), GuidList({plain}));
    EXPECT_EQ(window_->scene().selection().selectedPairs(), GuidList({plain}));
    EXPECT_EQ(label("Selected Textures Count"), QStringLiteral("Selected Textures Count 1"));
}

TEST_F(TextureProfilerWindowTest, Treemap_TextureWithoutAssetSelectsNothing)
{
    window_->refresh();
    tprof::TextureItem loose;
    loose.path = QStringLiteral("engine/loose.dds");
    loose.vram_usage = 1 << 20;
    Korvane::Vector<tprof::TextureItem> items = {loose};
    // Puts in a single treemap item that has a path and size but no GUID.
    window_->scene().setItems(items);
    selectRows({0});
    // Selecting its rect clears the table selection and leaves the editor with no selector.
    window_->scene().rects()[0]->setSelected(true);
    EXPECT_TRUE(selectedTable().empty());
    EXPECT_EQ(Selection::getSelector(), nullptr);
}

TEST_F(TextureProfilerWindowTest, ContextMenu_DistinctAssetsAndWorldEntry)
{
    window_->refresh();
    // With nothing selected there is no menu.
    EXPECT_EQ(window_->createContextMenu(), nullptr);
    selectRows({0, 1});
    const GuidList expected = {guidAt(0), guidAt(1)};
    std::unique_ptr<QMenu> menu(window_->createContextMenu());
    ASSERT_TRUE(menu);
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isEnabled());
    QSignalSpy who(window_.get(), &tprof::Window::showWhoUsesAssets);
    QSignalSpy nodes(window_.get(), &tprof::Window::showWhatNodesUseAssets);
    QSignalSpy used(window_.get(), &tprof::Window::showWhatAssetsUsed);
    // Each action emits one of the three signals once, carrying the selected GUIDs; they are
    // sorted before comparing because their order is not fixed.
    for (QAction *action : actions)
        action->trigger();
    for (QSignalSpy *spy : {&who, &nodes, &used}) {
        ASSERT_EQ(spy->count(), 1);
        GuidList got = spy->at(0).at(0).value<GuidList>();
        std::sort(got.begin(), got.end());
        GuidList want = expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }

    // Without a world the second action is disabled.
    Korvane::World::closeWorld();
    std::unique_ptr<QMenu> without_world(window_->createContextMenu());
    EXPECT_FALSE(without_world->actions()[1]->isEnabled());
}

TEST_F(TextureProfilerWindowTest, AssetRemoved_ClearsOnlyTheTableSelection)
{
    window_->refresh();
    const KGUID removed = guidAt(0);
    selectRows({0});
    QSignalSpy editor_changed(&selection_, &Selection::changed);
    const int before = window_->list().count();
    // Removing an asset drops its row and its table selection. The editor gets no change signal
    // and still holds the removed GUID.
    window_->assetRemoved(removed);
    EXPECT_LT(window_->list().count(), before);
    EXPECT_EQ(rowOf(removed), -1);
    EXPECT_TRUE(selectedTable().empty());
    EXPECT_EQ(editor_changed.count(), 0);
    ASSERT_TRUE(Selection::getSelectorRuntimes());
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs(), GuidList({removed}));

    // Unknown assets change nothing.
    window_->assetRemoved(KGUID::generate());
    window_->assetChanged(KGUID::generate());
    EXPECT_EQ(window_->list().count(), before - 1);
}
