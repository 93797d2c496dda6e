/*
 * Tests of the undo history. The tests call Undo's static functions while a fixture holds an Undo
 * instance, and with no instance apply only runs the action. The first fixture gives LoggingAction
 * a shared log, so each test compares the exact order of applies and undos with an expected list,
 * along with canUndo, canRedo, isGroupOpen, the changed and worldModified signals and worldState.
 * The second fixture loads the Showcase sample world and snapshots it as text with describeWorld.
 * It then checks that each node action gives back that exact text after undo, and the changed text
 * after redo. A begin opens a group that closes only at its matching outermost commit, and group
 * closes its group even when the function throws.
 */
#include <editor_core/undo/Undo.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/CreateNodesAction.h>
#include <editor_core/undo/RemoveNodesAction.h>
#include <editor_core/undo/RenameNodesAction.h>
#include <editor_core/undo/ReparentNodesAction.h>
#include <editor_core/undo/SetNodeTransformAction.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <iomanip>
#include <new>
#include <sstream>
#include <string>
#include <vector>

using Korvane::Node;
using Korvane::Ptr;
using Korvane::Vector;
using Korvane::World;
using namespace KorvaneEditor;
namespace Math = Korvane::Math;

namespace {

// Writes what it is asked to do into a shared log.
class LoggingAction final : public Action
{
public:
    // The log is held by reference, so it must outlive the action. The world flag is all that
    // modifiesWorld reports, which lets a test build steps that leave the world alone, like a
    // selection change.
    LoggingAction(std::vector<std::string> &log, std::string name, bool world = true)
        : log_(log)
        , name_(std::move(name))
        , world_(world)
    {
    }

    // Each call appends one entry, so the log shows both order and count, and a redo shows up as
    // another apply.
    void apply() override { log_.push_back("apply " + name_); }
    void undo() override { log_.push_back("undo " + name_); }
    bool modifiesWorld() const override { return world_; }

private:
    std::vector<std::string> &log_;
    std::string name_;
    bool world_;
};

// undo_ is the instance the static Undo calls record into; without one nothing is recorded, as the
// test without an instance shows. Each test starts with a fresh history and an empty log.
class UndoTest : public ::testing::Test
{
protected:
    // Undo::apply runs the new action at once and records it as its own step, or adds it to the
    // group that is open.
    void apply(const char *name, bool world = true)
    {
        Undo::apply(std::make_unique<LoggingAction>(log_, name, world));
    }

    Undo undo_;
    std::vector<std::string> log_;
};

// The third undo finds nothing to undo: it adds nothing to the log and emits no changed. The later
// redo applies a again.
TEST_F(UndoTest, Apply_OutsideAGroup_EachItsOwnStep)
{
    QSignalSpy changed(&undo_, &Undo::changed);
    apply("a");
    apply("b");
    EXPECT_EQ(changed.count(), 2);
    Undo::undo();
    EXPECT_TRUE(Undo::canUndo());
    Undo::undo();
    EXPECT_FALSE(Undo::canUndo());
    Undo::undo();
    Undo::redo();
    EXPECT_EQ(log_, (std::vector<std::string>{"apply a", "apply b", "undo b", "undo a", "apply a"}));
    EXPECT_TRUE(Undo::canRedo());

    apply("c");
    EXPECT_FALSE(Undo::canRedo()) << "a new step drops what could be redone";
    // Six changes: apply a, apply b, two undos that took effect, one redo and apply c; the undo
    // that found nothing counts for none.
    EXPECT_EQ(changed.count(), 6);
}

// The inner begin and commit only nest, so a, b, c and d make one step. Undo takes them back in
// reverse order and redo applies them forward.
TEST_F(UndoTest, Groups_Nested_OneStepAtTheOutermostCommit)
{
    Undo::begin();
    apply("a");
    Undo::begin();
    apply("b");
    apply("c");
    Undo::commit();
    EXPECT_TRUE(Undo::isGroupOpen());
    EXPECT_FALSE(Undo::canUndo()) << "nothing to undo while a group is open";
    apply("d");
    Undo::commit();
    EXPECT_FALSE(Undo::isGroupOpen());

    log_.clear();
    Undo::undo();
    EXPECT_EQ(log_, (std::vector<std::string>{"undo d", "undo c", "undo b", "undo a"}));
    EXPECT_FALSE(Undo::canUndo());
    log_.clear();
    Undo::redo();
    EXPECT_EQ(log_, (std::vector<std::string>{"apply a", "apply b", "apply c", "apply d"}));

    // The spy is made only now, so it counts just what the empty begin and commit emit.
    QSignalSpy changed(&undo_, &Undo::changed);
    Undo::begin();
    Undo::commit();
    EXPECT_EQ(changed.count(), 0) << "an empty group makes no step";
}

// Steps that run out of memory half-way: what they applied is one step that undo takes back, and
// the history goes on with steps of their own.
TEST_F(UndoTest, Group_StepsThrow_ClosedWithWhatWasApplied)
{
    // Undo::group lets the bad_alloc pass out to EXPECT_THROW but leaves no group open.
    EXPECT_THROW(Undo::group([this] {
                     apply("a");
                     apply("b");
                     throw std::bad_alloc();
                 }),
                 std::bad_alloc);
    EXPECT_FALSE(Undo::isGroupOpen());
    apply("c");
    // The first undo takes back c; the second takes back a and b together, b first.
    Undo::undo();
    Undo::undo();
    EXPECT_EQ(log_, (std::vector<std::string>{"apply a", "apply b", "apply c", "undo c", "undo b", "undo a"}));
    EXPECT_FALSE(Undo::canUndo());
}

// A commit with no group open and an undo inside a group each log one soft assertion and change
// nothing else. So the group still commits a as one step.
TEST_F(UndoTest, Misuse_CommitWithoutBeginOrUndoInAGroup_SoftAssertions)
{
    Korvane::testing::LogCapture log;
    Undo::commit();
    Undo::begin();
    apply("a");
    Undo::undo();
    Undo::commit();
    const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
    ASSERT_EQ(errors.size(), 2u);
    // An rfind starting at position 0 can only match at the start, so this is a prefix test; it
    // stops before the line number so that number may change.
    EXPECT_EQ(errors[0].rfind("SOFT ASSERT: theUndo && theUndo->group_depth_ > 0 (editor_core/src/undo/Undo.cpp:", 0),
              0u);
    EXPECT_EQ(errors[1].rfind("SOFT ASSERT: theUndo && theUndo->group_depth_ == 0 (editor_core/src/undo/Undo.cpp:", 0),
              0u);
    EXPECT_EQ(log_, std::vector<std::string>{"apply a"});
    EXPECT_TRUE(Undo::canUndo());
}

// A step whose actions all report modifiesWorld false emits nothing, on apply or on undo. The
// group with one world action has emitted once by its commit, and its undo and redo emit once
// each: 1 + 2 = 3.
TEST_F(UndoTest, WorldModified_OnlyForStepsThatChangeTheWorld)
{
    QSignalSpy modified(&undo_, &Undo::worldModified);
    apply("selection", false);
    EXPECT_EQ(modified.count(), 0);
    Undo::undo();
    EXPECT_EQ(modified.count(), 0);
    Undo::begin();
    apply("selection", false);
    apply("move");
    Undo::commit();
    EXPECT_EQ(modified.count(), 1);
    Undo::undo();
    Undo::redo();
    EXPECT_EQ(modified.count(), 3);
}

// reset forgets the history and the open group without undoing anything, so b stays applied in the
// log. c then starts a new history of one step.
TEST_F(UndoTest, Reset_DropsStepsAndTheOpenGroup)
{
    apply("a");
    Undo::begin();
    apply("b");
    Undo::reset();
    EXPECT_FALSE(Undo::isGroupOpen());
    EXPECT_FALSE(Undo::canUndo());
    EXPECT_FALSE(Undo::canRedo());
    apply("c");
    Undo::undo();
    EXPECT_EQ(log_, (std::vector<std::string>{"apply a", "apply b", "apply c", "undo c"}));
}

// worldState changes with each action that reports modifiesWorld, even inside an open group, and
// stays for the others. Undo and redo bring back the value the state had before.
TEST_F(UndoTest, WorldState_NamedByTheLatestWorldStep_BackToTheSameNameByUndoAndRedo)
{
    const uint64_t start = Undo::worldState();
    apply("selection", false);
    EXPECT_EQ(Undo::worldState(), start) << "a selection leaves the world as it was";
    apply("a");
    const uint64_t after_a = Undo::worldState();
    EXPECT_NE(after_a, start);
    Undo::begin();
    apply("selection", false);
    EXPECT_EQ(Undo::worldState(), after_a);
    apply("b");
    const uint64_t in_group = Undo::worldState();
    EXPECT_NE(in_group, after_a) << "the open group changed the world already";
    Undo::commit();
    EXPECT_EQ(Undo::worldState(), in_group);

    Undo::undo();
    EXPECT_EQ(Undo::worldState(), after_a);
    Undo::undo();
    Undo::undo();
    EXPECT_EQ(Undo::worldState(), start);
    Undo::redo();
    Undo::redo();
    EXPECT_EQ(Undo::worldState(), after_a);

    apply("c");
    const uint64_t after_c = Undo::worldState();
    // The group's step was dropped from the redo list when c was applied, yet c gets a value not
    // used before.
    EXPECT_NE(after_c, in_group) << "a new step never takes the name of one dropped";
    Undo::reset();
    EXPECT_EQ(Undo::worldState(), after_c) << "forgetting the history changes no world";
    apply("d");
    Undo::undo();
    EXPECT_EQ(Undo::worldState(), after_c);
}

// With no Undo alive, apply still runs the action, but nothing becomes undoable and worldState
// reads 0.
TEST(UndoWithoutInstanceTest, Apply_RunsTheActionAndRecordsNothing)
{
    std::vector<std::string> log;
    Undo::apply(std::make_unique<LoggingAction>(log, "a"));
    EXPECT_EQ(log, std::vector<std::string>{"apply a"});
    EXPECT_FALSE(Undo::canUndo());
    EXPECT_EQ(Undo::worldState(), 0u);
}

// What makes two states of the world the same: every node with its id, name, place and
// transform, in order.
std::string describeWorld()
{
    std::ostringstream out;
    // Seventeen significant digits are enough to print each double so that two different values
    // never print alike. So a transform that differs only in its last bits still compares unequal.
    out << std::setprecision(17);
    Vector<Ptr<Node>> nodes;
    World::getNodes(nodes);
    for (const Ptr<Node> &node : nodes) {
        const Ptr<Node> parent = node->getParent();
        // A root has no parent, so it is printed as in 0 at its index among the roots; a child is
        // printed at its index under its parent. A node put back at another index therefore
        // changes the text.
        out << node->getID() << ' ' << node->getName() << " in " << (parent ? parent->getID() : 0) << " at "
            << (parent ? parent->findChild(node) : World::findRootNode(node)) << ':';
        for (double value : node->getTransform().m)
            out << ' ' << value;
        out << '\n';
    }
    return out.str();
}

// The sample world, read where it lies; nothing is saved.
class NodeActionsTest : public ::testing::Test
{
protected:
    // The file system is rooted at the Showcase example's data folder and the world is read from
    // there. original_ is the state that each undo is compared with.
    void SetUp() override
    {
        ASSERT_TRUE(Korvane::FileSystem::init((testsupport::examplePath("Showcase") + "/data/").toUtf8().constData()));
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        original_ = describeWorld();
    }

    // Undoes SetUp in reverse order: the world is closed first, then the file system.
    void TearDown() override
    {
        World::closeWorld();
        Korvane::FileSystem::shutdown();
    }

    // Looks the node up by name on each call, so after a removal it gives an empty pointer.
    static Ptr<Node> node(const char *name) { return World::getNodeByName(name); }

    // Undo and redo the latest step twice, checking the world each time.
    void expectUndoRedo(const std::string &changed)
    {
        // Two rounds show that undo and redo can be repeated, not just run once. The caller passes
        // the state right after its step, and original_ must already hold the state from before
        // it.
        for (int round = 0; round < 2; ++round) {
            Undo::undo();
            EXPECT_EQ(describeWorld(), original_) << "undo, round " << round;
            Undo::redo();
            EXPECT_EQ(describeWorld(), changed) << "redo, round " << round;
        }
    }

    Selection selection_;
    // As in UndoTest, undo_ is the instance the static Undo calls record into; selection_ is built
    // with it for each test.
    Undo undo_;
    std::string original_;
};

TEST_F(NodeActionsTest, RemoveNodes_ParentsChildrenAndSiblings_PutBackExactly)
{
    const Ptr<Node> box = node("hidden_box");
    // The list mixes parents with their children and siblings and ends with an empty pointer,
    // which the action passes over.
    Undo::apply(std::make_unique<RemoveNodesAction>(
        Vector<Ptr<Node>>{node("wall_a"), node("wall_b"), box, node("hidden"), node("sun"), Ptr<Node>()}));
    EXPECT_FALSE(node("wall_b"));
    EXPECT_FALSE(World::isNode(112));
    EXPECT_TRUE(box) << "the action keeps removed nodes";
    EXPECT_FALSE(box->getParent()) << "taken from its parent before the parent went";
    // The state taken right after the removal is what each redo must give back.
    expectUndoRedo(describeWorld());
}

TEST_F(NodeActionsTest, CreateNodes_MadeByTheEngine_TakenOutAndBackWithTheirIds)
{
    const Ptr<Node> mesh = Korvane::ObjectMeshStatic::create("meshes/box.mesh");
    const Ptr<Node> pile = World::loadNode("nodes/rock_pile.node");
    const Ptr<Node> child = Korvane::NodeDummy::create();
    child->setParent(node("tree"));
    // Engine-made nodes are already in the world, so the snapshot taken after apply serves as the
    // state to return to.
    Undo::apply(std::make_unique<CreateNodesAction>(Vector<Ptr<Node>>{mesh, pile, child}));
    const std::string created = describeWorld();
    original_ = created;

    Undo::undo();
    EXPECT_FALSE(mesh->isInWorld());
    // The loaded pile's child leaves the world with it, so a whole loaded hierarchy is taken out.
    EXPECT_FALSE(World::isNode(pile->getChild(0)->getID()));
    EXPECT_EQ(node("tree")->getNumChildren(), 0);
    Undo::redo();
    EXPECT_EQ(describeWorld(), created);
    // Redo brings back the same object under its old id, not a new node.
    EXPECT_EQ(World::getNodeByID(mesh->getID()).raw(), mesh.raw());
}

TEST_F(NodeActionsTest, CreateNodes_NodeOutOfTheWorld_JoinsAsRoot)
{
    const Ptr<Node> loose = Korvane::NodeDummy::create();
    World::removeNode(loose);
    const std::string before = describeWorld();
    // A node that is out of the world when the action is applied is added as a root, and undo
    // takes it out again.
    Undo::apply(std::make_unique<CreateNodesAction>(Vector<Ptr<Node>>{loose}));
    EXPECT_EQ(World::findRootNode(loose), 12);
    Undo::undo();
    EXPECT_EQ(describeWorld(), before);
}

TEST_F(NodeActionsTest, ReparentNodes_KeepWorldTransforms_UndoneExactly)
{
    const Ptr<Node> cluster = node("cluster");
    const Ptr<Node> tree = node("tree");
    const Ptr<Node> box = node("hidden_box");
    const Math::dvec3 tree_at = tree->getWorldPosition();
    // Both nodes go under cluster from index 0, in list order, and each keeps its world position
    // while its local transform changes.
    Undo::apply(std::make_unique<ReparentNodesAction>(Vector<Ptr<Node>>{tree, box}, cluster, 0));
    EXPECT_EQ(cluster->findChild(tree), 0);
    EXPECT_EQ(cluster->findChild(box), 1);
    EXPECT_NEAR(tree->getWorldPosition().x, tree_at.x, 1e-9);
    EXPECT_NEAR(box->getWorldPosition().y, -12, 1e-9);
    expectUndoRedo(describeWorld());

    // An empty parent with index -1 moves tree back among the roots.
    Undo::apply(std::make_unique<ReparentNodesAction>(Vector<Ptr<Node>>{tree}, Ptr<Node>(), -1));
    EXPECT_EQ(World::findRootNode(tree), 11) << "to the end of the roots";
}

TEST_F(NodeActionsTest, RenameNodes_NamesSetAndGivenBack_EachRenameAnnounced)
{
    EditorLogic logic;
    // The action announces renames through depr::g.editor, so the local logic is installed there
    // and set back to null at the end, before it is destroyed.
    depr::g.editor = &logic;
    QSignalSpy renamed(&logic, &EditorLogic::onNodeRenamed);
    const Ptr<Node> tree = node("tree");
    const Ptr<Node> box = node("hidden_box");
    // The empty pointer and its name "gone" are passed over, so only two renames happen and two
    // are announced.
    Undo::apply(std::make_unique<RenameNodesAction>(Vector<Ptr<Node>>{tree, box, Ptr<Node>()},
                                                    Vector<Korvane::String>{Korvane::String("oak"), Korvane::String("crate"), Korvane::String("gone")}));
    EXPECT_STREQ(tree->getName(), "oak");
    EXPECT_STREQ(box->getName(), "crate");
    ASSERT_EQ(renamed.count(), 2);
    EXPECT_EQ(renamed[0][0].toInt(), tree->getID());
    EXPECT_EQ(renamed[1][0].toInt(), box->getID());
    expectUndoRedo(describeWorld());
    // Every undo and redo renames both nodes: 2 rounds of undo and redo make 4 calls, times 2
    // nodes, added to the first 2.
    EXPECT_EQ(renamed.count(), 2 + 4 * 2);
    depr::g.editor = nullptr;
}

TEST_F(NodeActionsTest, SetNodeTransform_ChildNode_WorldTransformSetAndUndone)
{
    const Ptr<Node> box = node("hidden_box");
    const Math::dmat4 target = Math::translate({1, 2, 3});
    // The target is a world transform. Under a parent at y -12, the local position becomes 1, 2 -
    // (-12) = 14, 3.
    Undo::apply(std::make_unique<SetNodeTransformAction>(box, target));
    EXPECT_EQ(box->getWorldTransform(), target);
    EXPECT_EQ(box->getPosition(), (Math::dvec3{1, 14, 3})) << "local, under its parent at y -12";
    expectUndoRedo(describeWorld());
}

// A tool's change of the world in one step: the selection from before, new transforms, new
// nodes instead of old ones, the new selection.
TEST_F(NodeActionsTest, Group_ReplaceNodesWithSelection_OneStepBackAndForth)
{
    const Ptr<Node> wall = node("wall_a");
    Selection::setSelector(SelectorNodes::createObjectsSelector({wall, node("spin")}));
    const Ptr<Node> replacement = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
    replacement->setName("wall_a");
    replacement->setParent(wall->getParent());

    Undo::begin();
    // Applying a clone of the current selector records the selection from before as the group's
    // first action, so undo ends on wall and spin being selected.
    SelectionAction::applySelection(Selection::getSelector()->clone());
    Undo::apply(std::make_unique<SetNodeTransformAction>(node("spin"), Math::translate({0, 5, 0})));
    Undo::apply(std::make_unique<CreateNodesAction>(Vector<Ptr<Node>>{replacement}));
    Undo::apply(std::make_unique<RemoveNodesAction>(Vector<Ptr<Node>>{wall}));
    auto selected = std::make_unique<SelectorNodes>();
    selected->extend(replacement);
    selected->extend(node("spin"));
    SelectionAction::applySelection(std::move(selected));
    Undo::commit();
    const std::string changed = describeWorld();
    original_ = changed;

    Undo::undo();
    EXPECT_FALSE(replacement->isInWorld());
    EXPECT_EQ(node("wall_a").raw(), wall.raw());
    ASSERT_NE(Selection::getSelectorNodes(), nullptr);
    EXPECT_EQ(Selection::getSelectorNodes()->getNodes().first().raw(), wall.raw());
    // The whole tool change is a single step, so nothing is left to undo.
    EXPECT_FALSE(Undo::canUndo()) << "one step";

    Undo::redo();
    EXPECT_EQ(describeWorld(), changed);
    EXPECT_EQ(Selection::getSelectorNodes()->getNodes().first().raw(), replacement.raw());
}

TEST_F(NodeActionsTest, History_WorldClosedUnderIt_ActionsSkipGoneNodes)
{
    const Ptr<Node> tree = node("tree");
    // Both steps refer to tree, which goes away when the world closes.
    Undo::apply(std::make_unique<SetNodeTransformAction>(tree, Math::translate({9, 9, 9})));
    Undo::apply(std::make_unique<ReparentNodesAction>(Vector<Ptr<Node>>{tree}, node("sun"), -1));
    World::closeWorld();
    Undo::undo();
    Undo::undo();
    Undo::redo();
    // The node's Ptr is empty once the world has closed, and undo and redo ran past the missing
    // node.
    EXPECT_FALSE(tree);
}

} // namespace
