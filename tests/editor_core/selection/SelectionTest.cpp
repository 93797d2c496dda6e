/*
 * Exercises the editor's global selection. While a Selection instance exists (here the fixture's),
 * static calls such as setSelector, getSelector and clear act on one current selector, which holds
 * either nodes or GUIDs of assets, runtimes or files. The tests check that only the getter
 * matching the current selector's type answers, and that the changed signal follows sets and real
 * clears. They also cover how SelectorNodes keeps order, drops duplicates and owns per-node index
 * lists, and when SelectionAction records a change as an undo step. A last test runs with no
 * Selection alive.
 */
#include <editor_core/selection/Selection.h>

#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectionUtils.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using Korvane::KGUID;
using Korvane::Node;
using Korvane::NodeDummy;
using Korvane::Ptr;
using Korvane::Vector;
using namespace KorvaneEditor;

namespace {

// Turns a node list into raw pointers so whole lists can be compared and printed by EXPECT_EQ.
std::vector<Node *> rawsOf(const Vector<Ptr<Node>> &nodes)
{
    std::vector<Node *> raws;
    for (const Ptr<Node> &node : nodes)
        raws.push_back(node.raw());
    return raws;
}

Vector<KGUID> someGUIDs()
{
    // Both GUIDs come from fixed virtual paths, so repeated calls give equal lists.
    return {KGUID::fromVirtualPath("a"), KGUID::fromVirtualPath("b")};
}

class SelectionTest : public ::testing::Test
{
protected:
    // Closes the world after each test, so nodes made in one test don't carry into the next.
    void TearDown() override { Korvane::World::closeWorld(); }

    // Constructing selection_ is what lets the static Selection calls keep a selector; the last
    // test shows a set without an instance only logs an error.
    Selection selection_;
    Undo undo_;
};

TEST_F(SelectionTest, Getters_EachSelectorType_OnlyItsOwnGetterAnswers)
{
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<Selector>()> make;
        SelectorType type;
    };
    // Each case builds a selector of one type, paired with the type its getType must report.
    const Case cases[] = {
        {"nodes", [] { return SelectorNodes::createObjectsSelector({Ptr<Node>(NodeDummy::create())}); },
         SELECTOR_NODES},
        {"assets", [] { return SelectorGUIDs::createAssetsSelector(someGUIDs()); }, SELECTOR_ASSETS},
        {"runtimes", [] { return SelectorGUIDs::createRuntimesSelector(someGUIDs()); }, SELECTOR_RUNTIMES},
        {"files", [] { return SelectorGUIDs::createFilesSelector(someGUIDs()); }, SELECTOR_FILES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Selector> selector = c.make();
        // The raw pointer is kept before the move, because the unique_ptr is empty once
        // setSelector takes it.
        const Selector *raw = selector.get();
        EXPECT_EQ(selector->getType(), c.type);
        Selection::setSelector(std::move(selector));
        EXPECT_EQ(Selection::getSelector(), raw);
        // Exactly one typed getter is non-null: the one matching the case's type.
        EXPECT_EQ(Selection::getSelectorNodes() != nullptr, c.type == SELECTOR_NODES);
        EXPECT_EQ(Selection::getSelectorAssets() != nullptr, c.type == SELECTOR_ASSETS);
        EXPECT_EQ(Selection::getSelectorRuntimes() != nullptr, c.type == SELECTOR_RUNTIMES);
        EXPECT_EQ(Selection::getSelectorFiles() != nullptr, c.type == SELECTOR_FILES);
    }
    // The loop ended on the files case, so that selector is still current.
    EXPECT_EQ(Selection::getSelectorRuntimes(), nullptr);
    EXPECT_EQ(Selection::getSelectorFiles()->getGUIDs(), someGUIDs());
}

TEST_F(SelectionTest, Changed_SetAndClear_EmittedForEveryRealChange)
{
    // The spy counts each emission of changed from here on.
    QSignalSpy changed(&selection_, &Selection::changed);
    // Clearing an empty selection is no change, so nothing is emitted.
    Selection::clear();
    EXPECT_EQ(changed.count(), 0) << "nothing was selected";
    Selection::setSelector(SelectorGUIDs::createRuntimesSelector(someGUIDs()));
    Selection::setSelector(SelectorGUIDs::createRuntimesSelector(someGUIDs()));
    EXPECT_EQ(changed.count(), 2) << "every selector set is told, the same GUIDs too";
    Selection::clear();
    // Clearing a non-empty selection is a change, which makes three emissions in all.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(Selection::getSelector(), nullptr);
}

TEST_F(SelectionTest, SelectorNodes_ExtendExcludeAndClone_KeepOrderAndOwnLists)
{
    const Ptr<Node> a = NodeDummy::create(), b = NodeDummy::create(), c = NodeDummy::create();
    // The duplicate a is dropped, and a keeps the position it was first given.
    std::unique_ptr<SelectorNodes> selector = SelectorNodes::createObjectsSelector({a, b, a});
    EXPECT_EQ(rawsOf(selector->getNodes()), (std::vector<Node *>{a.raw(), b.raw()})) << "a node is selected once";
    // A node selected without an index list reports nullptr.
    EXPECT_EQ(selector->getIndexList(a), nullptr);

    auto list = std::make_unique<IndexList>();
    IndexList *surfaces = list.get();
    // The selector takes ownership of the list. surfaces stays a raw view of it, so extending it
    // afterwards changes what the selector reports.
    selector->extend(c, std::move(list));
    // Key 0 gets 3, 1 and 3 again, giving {1, 3}: repeats collapse and the set sorts. Key 2 is
    // never added and gives an empty set.
    surfaces->extend(0, 3);
    surfaces->extend(0, 1);
    surfaces->extend(0, 3);
    surfaces->extend(1, 7);
    EXPECT_EQ(selector->getNodes().last().raw(), c.raw());
    EXPECT_EQ(selector->getIndexList(c), surfaces);
    EXPECT_EQ(surfaces->getSubObjectIndexes(0), (std::set<int>{1, 3}));
    EXPECT_EQ(surfaces->getSubObjectIndexes(2), std::set<int>());

    // The clone copies the index lists: the copy's list for c is a separate object, so adding 9 to
    // surfaces leaves it at {1, 3}.
    const std::unique_ptr<Selector> copy = selector->clone();
    const auto *copied = static_cast<const SelectorNodes *>(copy.get());
    ASSERT_NE(copied->getIndexList(c), nullptr);
    EXPECT_NE(copied->getIndexList(c), surfaces) << "the copy owns its lists";
    surfaces->extend(0, 9);
    EXPECT_EQ(copied->getIndexList(c)->getSubObjectIndexes(0), (std::set<int>{1, 3}));

    selector->exclude(a);
    // Excluding a node that is already gone is harmless and changes nothing.
    selector->exclude(a);
    EXPECT_EQ(rawsOf(selector->getNodes()), (std::vector<Node *>{b.raw(), c.raw()}));
    EXPECT_EQ(selector->getIndexList(c), surfaces) << "lists stay with their nodes";
    EXPECT_FALSE(selector->contains(a));
    // The clone still holds a, b and c, because excluding from the original leaves it untouched.
    EXPECT_EQ(copied->getNodes().size(), 3);
}

TEST_F(SelectionTest, NodesInSelectOrder_SelectedNodesInTheirOrder_NoneForOtherSelections)
{
    const Ptr<Node> a = NodeDummy::create(), b = NodeDummy::create();
    Selection::setSelector(SelectorNodes::createObjectsSelector({b, a}));
    // The nodes come back in the order given to the selector, b then a.
    EXPECT_EQ(rawsOf(utils::getNodesInSelectOrder()), (std::vector<Node *>{b.raw(), a.raw()}));
    Selection::setSelector(SelectorGUIDs::createAssetsSelector(someGUIDs()));
    // A selector of any other type yields no nodes, and so does an empty selection.
    EXPECT_TRUE(utils::getNodesInSelectOrder().empty());
    Selection::clear();
    EXPECT_TRUE(utils::getNodesInSelectOrder().empty());
}

TEST_F(SelectionTest, ApplySelection_OutsideAGroup_NoUndoStep)
{
    // Outside an Undo::begin/commit group, applySelection just sets the selector and records
    // nothing.
    SelectionAction::applySelection(SelectorGUIDs::createAssetsSelector(someGUIDs()));
    ASSERT_NE(Selection::getSelectorAssets(), nullptr);
    EXPECT_FALSE(Undo::canUndo());
    SelectionAction::applySelection(nullptr);
    EXPECT_EQ(Selection::getSelector(), nullptr) << "no selector selects nothing";
}

TEST_F(SelectionTest, ApplySelection_InAGroup_UndoneAndRedoneWithTheStep)
{
    const Ptr<Node> node = NodeDummy::create();
    // This selection is set directly before the group, so it is the state that undo must bring
    // back.
    Selection::setSelector(SelectorGUIDs::createFilesSelector(someGUIDs()));
    Undo::begin();
    // Three changes inside one group make a single step. Undo skips the nodes and empty states in
    // between and returns to the files selection.
    SelectionAction::applySelection(SelectorNodes::createObjectsSelector({node}));
    SelectionAction::applySelection(nullptr);
    SelectionAction::applySelection(SelectorGUIDs::createRuntimesSelector({KGUID::fromVirtualPath("c")}));
    Undo::commit();
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs().size(), 1);

    Undo::undo();
    ASSERT_NE(Selection::getSelectorFiles(), nullptr) << "the selection from before the step";
    EXPECT_EQ(Selection::getSelectorFiles()->getGUIDs(), someGUIDs());
    Undo::redo();
    ASSERT_NE(Selection::getSelectorRuntimes(), nullptr);
    EXPECT_EQ(Selection::getSelectorRuntimes()->getGUIDs(), Vector<KGUID>{KGUID::fromVirtualPath("c")});
    // One redo used the only step, so nothing is left to redo.
    EXPECT_FALSE(Undo::canRedo());
}

// Without the fixture no Selection exists, so the getters answer nullptr.
TEST(SelectionWithoutInstanceTest, StaticCalls_NothingSelected_SoftAssertOnSet)
{
    EXPECT_EQ(Selection::instance(), nullptr);
    EXPECT_EQ(Selection::getSelector(), nullptr);
    EXPECT_EQ(Selection::getSelectorNodes(), nullptr);
    Selection::clear();
    Korvane::testing::LogCapture log;
    // Setting without an instance logs exactly one error.
    Selection::setSelector(SelectorGUIDs::createAssetsSelector(someGUIDs()));
    ASSERT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
    // rfind with a start of 0 returning 0 is a starts-with test on the error text.
    EXPECT_EQ(log.texts(Korvane::Log::Error)[0].rfind("SOFT ASSERT: theSelection (editor_core/src/selection/", 0),
              0u);
}

} // namespace
