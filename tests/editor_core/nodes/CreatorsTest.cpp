/*
 * Loads the showcase city world and drives the node-creation menu. createFromMenu builds the menu,
 * triggers the entry with a given text and finds the single node that appeared by comparing the
 * world's node lists before and after. The tests check the new node's type, that creating it is
 * one undoable step, and where it is parented.
 */
#include <editor_core/nodes/Creators.h>

#include <editor_core/nodes/NodeIconProvider.h>
#include <editor_core/nodes/NodeIconStorage.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneWorld.h>

#include <testsupport/Paths.h>

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using KorvaneEditor::Selection;
using KorvaneEditor::Undo;
using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

// The creation menu over the sample world, read where it lies; nothing is saved.
class CreatorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Korvane::FileSystem::init((testsupport::examplePath("Showcase") + "/data/").toUtf8().constData()));
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
    }
    void TearDown() override
    {
        World::closeWorld();
        Korvane::FileSystem::shutdown();
    }

    // Builds the menu, triggers the item of that text and gives the one node it made.
    Ptr<Node> createFromMenu(const QString &text, bool under_selection)
    {
        QMenu menu;
        creators_.createMenu(&menu, under_selection);
        Korvane::Vector<Ptr<Node>> before;
        World::getNodes(before);
        for (QAction *action : menu.actions()) {
            if (action->text() == text)
                action->trigger();
        }
        Korvane::Vector<Ptr<Node>> after;
        World::getNodes(after);
        // Anything but exactly one new node, including no entry with that text or several matching
        // entries, gives a null pointer.
        if (after.size() != before.size() + 1)
            return {};
        for (const Ptr<Node> &node : after) {
            // Nodes are compared by raw pointer, so the result is the one node absent from the
            // earlier list.
            const auto same = [&node](const Ptr<Node> &old) { return old.raw() == node.raw(); };
            if (std::none_of(before.begin(), before.end(), same))
                return node;
        }
        return {};
    }

    Selection selection_;
    Undo undo_;
    nodes::NodeIconStorage storage_;
    // Members are built in declaration order, so storage_ exists before icons_ takes its address,
    // and icons_ exists before creators_ takes its address.
    nodes::NodeIconProvider icons_{&storage_, nullptr};
    Creators creators_{&icons_};
};

TEST_F(CreatorsTest, MenuItem_CreatesNodeInWorldAsOneUndoStep)
{
    const Ptr<Node> node = createFromMenu(QStringLiteral("Omni Light"), false);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getType(), Node::LIGHT_OMNI);
    // A non-negative index means the node is among the world's roots.
    EXPECT_GE(World::findRootNode(node), 0);
    ASSERT_TRUE(Undo::canUndo());

    const int id = node->getID();
    // One undo removes the node with this id and one redo brings the same id back, so creation is
    // a single step.
    Undo::undo();
    EXPECT_FALSE(World::isNode(id));
    Undo::redo();
    EXPECT_TRUE(World::isNode(id));
}

TEST_F(CreatorsTest, UnderSelection_NewNodeIsChildOfFirstSelected)
{
    Korvane::Vector<Ptr<Node>> roots;
    World::getRootNodes(roots);
    ASSERT_FALSE(roots.empty());
    Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector({roots[0]}));

    const Ptr<Node> child = createFromMenu(QStringLiteral("Node Dummy"), true);
    ASSERT_TRUE(child);
    // With under_selection set, the new node goes under the first selected node; without it, the
    // same entry makes a root node.
    EXPECT_EQ(child->getParent().raw(), roots[0].raw());
    const Ptr<Node> root = createFromMenu(QStringLiteral("Node Dummy"), false);
    EXPECT_FALSE(root->getParent());
}

} // namespace
