/*
 * Tests the world presenter, which fills a tree model with the open world's nodes. It keeps that
 * model, the view's selection and the editor selection in step with the engine, the editor logic
 * signals and the undo history. The fixture builds on the sample editor fixture and points the
 * global editor at its own logic. It initialises the world controls, builds the presenter over
 * in-memory settings and an engine loop that does nothing, opens the city world and emits the
 * world-init signal itself. TearDown takes these down in reverse order: the presenter first, then
 * the world, then the global pointer.
 */
#include <editor_core/world_presenter/Presenter.h>

#include "../asset_browser/ShowcaseEditor.h"

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/nodes/NodeIconProvider.h>
#include <editor_core/nodes/NodeIconStorage.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/CreateNodesAction.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/world/IEngineLoop.h>
#include <editor_core/world/IWorldSettings.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneWorld.h>

#include <QCoreApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

namespace {

// Keeps the presenter's saved state in memory; created nodes are never selected, and the setter
// for that option ignores its argument.
class WorldSettings final : public world::IWorldSettings
{
public:
    QByteArray getState() const override { return state; }
    void setState(const QByteArray &value) override { state = value; }
    bool isSelectCreatedNodes() const override { return false; }
    void setSelectCreatedNodes(bool) override {}

    QByteArray state;
};

// An engine loop that never reports itself stopped and ignores stop and release requests.
class EngineLoop final : public world::IEngineLoop
{
public:
    void stopUpdate() override {}
    bool isStopped() const override { return false; }
    void releaseUpdate() override {}
};

// Sorted, so the comparisons do not depend on the order in which the selection model lists its
// indexes.
QStringList texts(const QModelIndexList &indexes)
{
    QStringList result;
    for (const QModelIndex &index : indexes)
        result.append(index.data().toString());
    result.sort();
    return result;
}

// The Nodes window over the sample's city world, with the undo history and the world controls
// as the editor has them.
class WorldPresenterTest : public editortest::ShowcaseEditor
{
protected:
    void SetUp() override
    {
        ShowcaseEditor::SetUp();
        // A fatal failure in the base setup leaves nothing to build on, so the rest of the setup
        // is skipped.
        if (HasFatalFailure())
            return;
        // Set before the presenter is built and cleared in TearDown, so the global points at this
        // logic only while the test runs.
        depr::g.editor = &logic_;
        controls_.init();
        presenter_ = std::make_unique<world::Presenter>(settings_, &view_, nullptr, loop_, &logic_, project_.assetManager(),
                                                        &node_icons_, nullptr);
        // The world is open before the init signal is emitted by hand, so the presenter fills its
        // model from a loaded world.
        ASSERT_TRUE(controls_.openWorld(editortest::showcaseGuid("a050")));
        emit logic_.onWorldInit();
    }

    void TearDown() override
    {
        // The presenter goes first, while the world and the logic it follows still exist.
        presenter_.reset();
        World::closeWorld();
        depr::g.editor = nullptr;
        ShowcaseEditor::TearDown();
    }

    // Texts of the top-level rows only, in model order.
    QStringList rootTexts() const
    {
        QStringList result;
        for (int row = 0; row < presenter_->model()->rowCount(); ++row)
            result.append(presenter_->model()->index(row, 0).data().toString());
        return result;
    }

    // Returns the first item anywhere in the tree whose text equals the name exactly, or an
    // invalid index when there is none.
    QModelIndex indexOf(const char *name) const
    {
        const QModelIndexList found = presenter_->model()->match(presenter_->model()->index(0, 0), Qt::DisplayRole,
                                                                 QString::fromUtf8(name), 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    QStringList selectedTexts() const { return texts(presenter_->view()->selectionModel()->selectedIndexes()); }

    WorldSettings settings_;
    EngineLoop loop_;
    EditorLogic logic_;
    KorvaneEditor::Undo undo_;
    WorldControls controls_;
    nodes::NodeIconStorage icon_storage_;
    // Declared after icon_storage_ because it is given that member's address, and members are
    // built in declaration order.
    nodes::NodeIconProvider node_icons_{&icon_storage_, nullptr};
    std::unique_ptr<world::Presenter> presenter_;
};

TEST_F(WorldPresenterTest, Tree_ShowsTheOpenWorldsNodes_UntilTheWorldShutsDown)
{
    // The presenter's view is registered with the window manager under this name.
    EXPECT_EQ(KorvaneEditor::WindowManager::find(QStringLiteral("nodes_w")), presenter_->view());
    Korvane::Vector<Ptr<Node>> roots;
    World::getRootNodes(roots);
    // The top-level rows follow the engine's root nodes in order, each with the node's name and
    // ID.
    ASSERT_EQ(presenter_->model()->rowCount(), int(roots.size()));
    for (int row = 0; row < int(roots.size()); ++row) {
        const QModelIndex index = presenter_->model()->index(row, 0);
        EXPECT_EQ(index.data().toString(), QString::fromUtf8(roots[size_t(row)]->getName()));
        EXPECT_EQ(index.data(world::Presenter::NodeIdRole).toInt(), roots[size_t(row)]->getID());
    }
    // Icons are compared by cache key, so each item must carry the storage's icon for its node's
    // type.
    EXPECT_EQ(indexOf("tree").data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              icon_storage_.typeIcon(Node::OBJECT_MESH_STATIC).cacheKey());
    EXPECT_EQ(indexOf("sun").data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              icon_storage_.typeIcon(Node::LIGHT_WORLD).cacheKey());

    // The engine node is renamed directly and the rename signal is emitted by hand; the item then
    // shows the new name.
    World::getNodeByName("tree")->setName("oak");
    emit logic_.onNodeRenamed(103);
    EXPECT_TRUE(indexOf("oak").isValid());

    // The shutdown signal empties the model.
    emit logic_.onWorldShutdown();
    EXPECT_EQ(presenter_->model()->rowCount(), 0);
}

TEST_F(WorldPresenterTest, Selection_FollowsTheViewAndTheViewFollowsTheSelection)
{
    // Selecting a row in the view replaces the editor selection with that node.
    presenter_->view()->selectionModel()->select(indexOf("tree"), QItemSelectionModel::ClearAndSelect);
    const KorvaneEditor::SelectorNodes *nodes = KorvaneEditor::Selection::getSelectorNodes();
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->getNodes().size(), 1u);
    EXPECT_STREQ(nodes->getNodes().first()->getName(), "tree");

    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector(
        Korvane::Vector<Ptr<Node>>({World::getNodeByName("ground"), World::getNodeByName("wall_a")})));
    EXPECT_EQ(selectedTexts(), QStringList({"ground", "wall_a"}));
    // The view following the selection does not send it back.
    EXPECT_EQ(KorvaneEditor::Selection::getSelectorNodes()->getNodes().size(), 2u);

    KorvaneEditor::Selection::clear();
    EXPECT_TRUE(selectedTexts().isEmpty());
}

TEST_F(WorldPresenterTest, BatchRename_RenamesTheSelectedNodes)
{
    presenter_->view()->selectionModel()->select(indexOf("sun"), QItemSelectionModel::ClearAndSelect);
    QSignalSpy renamed(&logic_, &EditorLogic::onNodeRenamed);
    // The rename function gets each selected node's current name and returns the new one, so sun
    // becomes sun_1, followed by one rename signal.
    presenter_->batchRenameTriggered([](const char *name) { return Korvane::String((std::string(name) + "_1").c_str()); });
    EXPECT_TRUE(World::getNodeByName("sun_1"));
    EXPECT_TRUE(indexOf("sun_1").isValid());
    EXPECT_EQ(renamed.size(), 1);
}

TEST_F(WorldPresenterTest, BatchRename_OneUndoStep_WorldMarkedUndoneRedoneAndSavedWithTheNewNames)
{
    QItemSelection both(indexOf("sun"), indexOf("sun"));
    both.select(indexOf("tree"), indexOf("tree"));
    presenter_->view()->selectionModel()->select(both, QItemSelectionModel::ClearAndSelect);
    // The counter rises with each call, so sun, renamed first, ends in 1 and tree ends in 2.
    int number = 1;
    const auto prefixed = [&number](const char *name) {
        return Korvane::String(("old_" + std::string(name) + "_" + std::to_string(number++)).c_str());
    };

    presenter_->batchRenameTriggered(prefixed);
    EXPECT_TRUE(indexOf("old_sun_1").isValid());
    EXPECT_TRUE(indexOf("old_tree_2").isValid());
    EXPECT_TRUE(controls_.isWorldDirty());

    // Opening the world in SetUp made no undo step, so this undo empties the history and brings
    // back the world as opened.
    KorvaneEditor::Undo::undo();
    EXPECT_FALSE(KorvaneEditor::Undo::canUndo()) << "one step for both";
    EXPECT_TRUE(World::getNodeByName("sun") && World::getNodeByName("tree"));
    EXPECT_TRUE(indexOf("sun").isValid() && indexOf("tree").isValid());
    EXPECT_FALSE(controls_.isWorldDirty()) << "back to the world as opened";

    KorvaneEditor::Undo::redo();
    EXPECT_TRUE(indexOf("old_sun_1").isValid());
    EXPECT_TRUE(controls_.isWorldDirty());
    // The redone names are the ones written to the file, and the old tree name is gone from it.
    ASSERT_TRUE(controls_.saveWorld(false));
    QFile saved(project_.dataPath() + "levels/city.world");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("name=\"old_sun_1\"") && text.contains("name=\"old_tree_2\""));
    EXPECT_FALSE(text.contains("name=\"tree\""));

    // Names that stay as they are make no step.
    presenter_->batchRenameTriggered([](const char *name) { return Korvane::String(name); });
    // Had the rename to unchanged names made a step, this undo would take that step back and sun
    // would not be found.
    KorvaneEditor::Undo::undo();
    EXPECT_TRUE(indexOf("sun").isValid()) << "the undo took back the rename, not an empty step";
}

TEST_F(WorldPresenterTest, Tree_FollowsTheStepsOfTheHistory_ExpandedNodesStayExpanded)
{
    // Made by the engine in the world, as a tool makes it, and shown by the step.
    const Ptr<Node> leaf = Korvane::NodeDummy::create();
    leaf->setName("leaf");
    World::removeNode(leaf);
    // hidden is expanded before the step, to check that the model update keeps it expanded.
    presenter_->view()->expand(indexOf("hidden"));
    ASSERT_TRUE(presenter_->view()->isExpanded(indexOf("hidden")));

    KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::CreateNodesAction>(Korvane::Vector<Ptr<Node>>{leaf}));
    EXPECT_TRUE(indexOf("leaf").isValid());
    EXPECT_TRUE(presenter_->view()->isExpanded(indexOf("hidden")));
    KorvaneEditor::Undo::undo();
    EXPECT_FALSE(indexOf("leaf").isValid());
    KorvaneEditor::Undo::redo();
    // After the redo the node is back as a top-level row.
    EXPECT_TRUE(rootTexts().contains("leaf"));
}

TEST_F(WorldPresenterTest, WindowAndContextMenu_ToggleAndAskForTheCreationItems)
{
    view_.show();
    // Processing events lets the view, once shown, report itself visible.
    QCoreApplication::processEvents();
    EXPECT_TRUE(presenter_->isWindowVisible());
    presenter_->hideWindow();
    EXPECT_FALSE(presenter_->isWindowVisible());
    presenter_->showWindow();
    EXPECT_TRUE(presenter_->isWindowVisible());

    std::vector<std::pair<QMenu *, bool>> fill;
    QObject::connect(presenter_.get(), &world::Presenter::fillNodeCreationMenu, presenter_.get(),
                     [&fill](QMenu *menu, bool in_world_window) { fill.emplace_back(menu, in_world_window); });
    QSignalSpy batch(presenter_.get(), &world::Presenter::batchRenameRequest);
    // Building the menu asks once for creation items, passing the first action's submenu and true
    // for the world window.
    std::unique_ptr<QMenu> menu(presenter_->createContextMenu());
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill.front().first, menu->actions().first()->menu());
    EXPECT_TRUE(fill.front().second);
    // The menu's last action asks for a batch rename.
    menu->actions().last()->trigger();
    EXPECT_EQ(batch.size(), 1);
}

} // namespace
