/*
 * Tests the randomizer panel over a copy of the Showcase project, with two hand-written node
 * assets added and the city world open. The editor logic and node extensions are registered, as
 * the editor has them. Each test fills spin and check boxes found by object name, adds asset rows
 * with weights, selects nodes and calls replace(). It then checks the meshes, transforms, parents,
 * names, selection and undo history that result. Where the outcome depends on chance, the game
 * random draws are scripted. The scripts show the order replace() draws in: one pick value r per
 * node in selection order, nine transform draws right after each replaced node, and nine per node
 * that only moves, after all the others. A row is picked when it is the first whose running share
 * of the total weight is above r.
 */
#include <tools/randomizer/RandomizerWidget.h>

#include "../../presenter/PresenterFixture.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetsMimeDataHandler.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/widgets/AssetWidget.h>
#include <editor_core/world_presenter/NodeExtensions.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/GameRandom.h>

#include <testsupport/NumberEntry.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Korvane::KGUID;
using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;
using Korvane::Math::dmat4;
using Korvane::Math::dvec3;
using KorvaneEditor::Selection;
using KorvaneEditor::SelectorNodes;
using KorvaneEditor::Undo;
using presentertest::showcase;

namespace {

const KGUID BoxMesh = showcase("b031");
const KGUID TreeMesh = showcase("b030");
const KGUID RockPileNode = showcase("b040");
// Node files written into the copy: one whose root has no scale, and one that is no node file.
const KGUID FlatNode = showcase("b0f0");
const KGUID BrokenNode = showcase("b0f1");

// If the file cannot be opened, the ASSERT returns from this void helper with a fatal failure and
// nothing is written. The QFile closes when it goes out of scope.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Writes the node file and its .meta beside it under data/nodes. The tail is appended to both GUID
// strings in the meta, so each call gives its asset distinct asset and runtime GUIDs. The name is
// used in the file names and as the runtime's name.
void addNodeAsset(const QString &data_path, const char *name, const char *tail, const QByteArray &content)
{
    const QByteArray meta = QByteArray("<asset version=\"2.19.0.3\" guid=\"5c0000000000000000000000000000000000a") +
                            tail + "\" type=\"1\">\n\t<flags>0</flags>\n\t<runtimes>\n\t\t<runtime guid=\"" +
                            "5c0000000000000000000000000000000000b" + tail + "\" type=\"3\" name=\"" + name +
                            "\" source=\"1\"/>\n\t</runtimes>\n</asset>\n";
    writeFile(data_path + "nodes/" + name + ".node", content);
    writeFile(data_path + "nodes/" + name + ".node.meta", meta);
}

testsupport::ProjectFixture::Options withExtraNodeFiles()
{
    testsupport::ProjectFixture::Options options;
    // Runs on the project copy before the fixture opens it, so the asset manager sees both files.
    options.prepare = [](const QString &project) {
        const QString data = project + QStringLiteral("data/");
        // The root's transform has twelve zeros before "1 2 3 1", so its rotation and scale part
        // is all zero and the matrix cannot be inverted. The BadNodeFiles test expects a warning
        // about exactly that.
        addNodeAsset(data, "flat", "0f0",
                     "<nodes version=\"2.19.0.3\">\n\t<node type=\"0\" id=\"1\" name=\"flat\">\n\t\t<transform>0 0 0 0 "
                     "0 0 0 0 0 0 0 0 1 2 3 1</transform>\n\t</node>\n</nodes>\n");
        // Plain text instead of a node document, for the unreadable-file case.
        addNodeAsset(data, "broken", "0f1", "not a node file");
    };
    return options;
}

bool near(const dvec3 &a, const dvec3 &b, double tolerance = 1e-5)
{
    // Each component must differ by strictly less than the tolerance, which defaults to 1e-5.
    return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance && std::abs(a.z - b.z) < tolerance;
}

::testing::AssertionResult sameTransform(const dmat4 &a, const dmat4 &b)
{
    // Only elements 0 to 11 are compared, each within 1e-5. The AssertionResult names the first
    // element that differs and both of its values.
    for (int i = 0; i < 12; ++i)
        if (std::abs(a.m[i] - b.m[i]) > 1e-5)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// The widget over a copy of the sample with the city open: the selection, the undo history and
// the node flags as the editor has them. Random draws are scripted where a test needs them.
class RandomizerWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration order: the asset manager global, then the editor logic, then the
        // extensions, then the world. TearDown undoes these in reverse.
        ASSERT_TRUE(project_.isValid());
        depr::g.asset_manager = project_.assetManager();
        Korvane::Engine::get()->addEditorLogic(&logic_);
        extensions_.init();
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        // The form comes with the first show.
        widget_.show();
    }

    void TearDown() override
    {
        World::closeWorld();
        Korvane::Engine::get()->removeEditorLogic(&logic_);
        depr::g.asset_manager = nullptr;
        // An empty script, so draws a test left unused do not carry over into the next test.
        Korvane::testing::scriptGameRandomDraws({});
    }

    static Ptr<Node> node(const char *name) { return World::getNodeByName(name); }

    QDoubleSpinBox *spin(const char *name) const
    {
        // A missing box records a non-fatal failure that names it, and the lookup returns nullptr.
        auto *box = widget_.findChild<QDoubleSpinBox *>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    QCheckBox *check(const char *name) const
    {
        auto *box = widget_.findChild<QCheckBox *>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }

    static void select(const std::vector<const char *> &names)
    {
        Korvane::Vector<Ptr<Node>> nodes;
        for (const char *name : names)
            nodes.append(node(name));
        // Sets the selector directly, without going through an undoable action, so selecting adds
        // nothing to the undo history the tests check.
        Selection::setSelector(SelectorNodes::createObjectsSelector(nodes));
    }

    static std::vector<std::string> selectedNames()
    {
        std::vector<std::string> names;
        // Without a node selector the result is empty. Otherwise names come in the selector's
        // order, which replace() sets.
        if (const SelectorNodes *selector = Selection::getSelectorNodes())
            for (const Ptr<Node> &selected : selector->getNodes())
                names.emplace_back(selected->getName());
        return names;
    }

    void addRow(const KGUID &guid, int weight = 1)
    {
        // A new row has a weight of 1 unless a test sets another.
        RandomizerWidget::NodeRow *row = widget_.addRow();
        row->asset->setGUID(guid);
        row->weight->setValue(weight);
    }

    static std::string meshOf(const Ptr<Node> &mesh_node)
    {
        return Korvane::ObjectMesh::convertible(mesh_node.get())
                   ? Ptr<Korvane::ObjectMesh>(mesh_node)->getMeshPath()
                   : std::string("not a mesh object");
    }

    // Members are built in this order and destroyed in reverse: the widget goes first, and the
    // project, which owns the files, goes last.
    testsupport::ProjectFixture project_{QStringLiteral("Showcase"), withExtraNodeFiles()};
    EditorLogic logic_;
    // The extensions are bound to logic_, which is declared before them and so already exists.
    world::NodeExtensions extensions_{&logic_};
    Selection selection_;
    Undo undo_;
    RandomizerWidget widget_{nullptr};
};

} // namespace

TEST_F(RandomizerWidgetTest, Form_DefaultsAndUniformScale)
{
    EXPECT_EQ(widget_.objectName(), QStringLiteral("RandomizerWidget"));
    EXPECT_EQ(widget_.windowTitle(), QStringLiteral("Randomizer"));
    EXPECT_EQ(spin("spin_from_offset_x")->minimum(), -99999999.0);
    EXPECT_EQ(spin("spin_to_rot_z")->singleStep(), 1.0);
    EXPECT_EQ(spin("spin_from_scale_y")->minimum(), 0.0);
    EXPECT_EQ(spin("spin_to_scale_z")->value(), 1.0);
    EXPECT_EQ(spin("spin_to_scale_z")->decimals(), 3);
    EXPECT_TRUE(check("use_node_reference")->isChecked());
    EXPECT_FALSE(check("uniform_scale")->isChecked());

    // The first click on uniform scale disables the Y and Z scale boxes of both ranges and leaves
    // X enabled; the second click enables them again.
    check("uniform_scale")->click();
    for (const char *name : {"spin_from_scale_y", "spin_from_scale_z", "spin_to_scale_y", "spin_to_scale_z"})
        EXPECT_FALSE(spin(name)->isEnabled()) << name;
    EXPECT_TRUE(spin("spin_from_scale_x")->isEnabled());
    check("uniform_scale")->click();
    EXPECT_TRUE(spin("spin_to_scale_z")->isEnabled());

    // Rows come in the order they are added and go on their delete button.
    addRow(BoxMesh);
    addRow(TreeMesh, 3);
    ASSERT_EQ(widget_.rows().size(), 2u);
    EXPECT_EQ(widget_.rows()[1]->weight->maximum(), 99);
    // Removing the first row shifts the second into its place.
    widget_.removeRow(widget_.rows()[0].get());
    ASSERT_EQ(widget_.rows().size(), 1u);
    EXPECT_EQ(widget_.rows()[0]->asset->getGUID(), TreeMesh);
}

TEST_F(RandomizerWidgetTest, BeforeTheFirstShow_NoWidgets_AddRowAndReplaceWorkAsEver)
{
    // A panel that has never been shown has no child widgets, but its rows and replace() still
    // work from the form's default values.
    RandomizerWidget panel(nullptr);
    EXPECT_EQ(panel.objectName(), QStringLiteral("RandomizerWidget"));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Randomizer"));
    EXPECT_EQ(panel.size(), QSize(424, 573));
    EXPECT_TRUE(panel.acceptDrops());
    EXPECT_TRUE(panel.findChildren<QWidget *>().isEmpty());

    // The form's defaults: weight 1, ranges that keep the place.
    panel.addRow()->asset->setGUID(BoxMesh);
    const dvec3 ground = node("ground")->getWorldPosition();
    select({"ground"});
    // With a single row of weight 1, its share is 1.0, and a draw of 0.0 is below it, so the row
    // is picked.
    Korvane::testing::scriptGameRandomDraws({0.0});
    panel.replace();
    EXPECT_EQ(meshOf(node("ground")), "guid://" + std::string(BoxMesh.makeString().get()));
    EXPECT_TRUE(near(node("ground")->getWorldPosition(), ground));
    EXPECT_TRUE(Undo::canUndo());

    // Showing the panel builds the form, including the containers of rows added before it.
    panel.show();
    ASSERT_EQ(panel.rows().size(), 1u);
    EXPECT_TRUE(panel.rows()[0]->container->isVisible());
    EXPECT_EQ(panel.rows()[0]->weight->value(), 1);
}

TEST_F(RandomizerWidgetTest, Replace_DrawsRThenNinePerReplacedNodeThenNinePerTransformOnlyNode)
{
    spin("spin_to_offset_x")->setValue(100.0);
    addRow(BoxMesh);
    select({"tree", "wall_a", "wall_b"});
    const double filler = 0.5;
    // tree draws r = 0.5, below the one row's share of 1.0, so it is replaced. Its nine transform
    // draws follow at once, with 0.01 first for offset X.
    std::vector<double> draws = {0.5, 0.01};              // tree: picked, then its offset X
    draws.insert(draws.end(), 8, filler);
    // wall_a draws 1.0, which is not above 1.0, so it only moves, and its transform draws are
    // deferred. wall_b draws 0.2 and is replaced, with 0.02 starting its nine.
    draws.insert(draws.end(), {1.0, 0.2, 0.02});          // wall_a: not picked; wall_b: picked
    draws.insert(draws.end(), 8, filler);
    // wall_a's nine transform draws come last, after every replaced node.
    draws.push_back(0.03);                                // wall_a's transform, last
    draws.insert(draws.end(), 8, filler);
    Korvane::testing::scriptGameRandomDraws(draws);

    widget_.replace();

    EXPECT_TRUE(near(node("tree")->getWorldPosition(), {5.0, 0.0, 0.0}));
    EXPECT_TRUE(near(node("wall_b")->getWorldPosition(), {-2.0, 3.0, 0.0}));
    EXPECT_TRUE(near(node("wall_a")->getWorldPosition(), {-1.0, -3.0, 0.0}));
    EXPECT_EQ(meshOf(node("tree")), "guid://" + std::string(BoxMesh.makeString().get()));
    // wall_a was not replaced, so it keeps its own mesh.
    EXPECT_EQ(meshOf(node("wall_a")), "guid://5c0000000000000000000000000000000000b032");
    // Replaced nodes come first in the new selection, in draw order, followed by the nodes that
    // only moved.
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"tree", "wall_b", "wall_a"}));
}

// One case for the parameterised pick test: the row weights go to BoxMesh and then TreeMesh in
// order, r is the single scripted draw, and mesh is the expected result.
struct PickCase
{
    const char *name;
    std::vector<int> weights;
    double r;
    // The mesh the replacement shows; empty when the node only moves.
    KGUID mesh;
};

class RandomizerPickTest : public RandomizerWidgetTest, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(RandomizerPickTest, Replace_PicksTheFirstRowAboveR)
{
    const std::vector<KGUID> meshes = {BoxMesh, TreeMesh};
    for (size_t i = 0; i < GetParam().weights.size(); ++i)
        addRow(meshes[i], GetParam().weights[i]);
    const Ptr<Node> wall = node("wall_a");
    select({"wall_a"});
    // Only the pick is scripted; the default ranges leave the place unchanged whatever the
    // transform draws are.
    Korvane::testing::scriptGameRandomDraws({GetParam().r});

    widget_.replace();

    const Ptr<Node> now = node("wall_a");
    // A valid expected mesh means a new node under the same name; otherwise the same object stays
    // and is only moved. Either way replace() adds one undo step.
    if (GetParam().mesh.isValid()) {
        EXPECT_NE(now.get(), wall.get());
        EXPECT_EQ(meshOf(now), "guid://" + std::string(GetParam().mesh.makeString().get()));
    } else {
        EXPECT_EQ(now.get(), wall.get());
    }
    EXPECT_TRUE(Undo::canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Weights, RandomizerPickTest,
    ::testing::Values(PickCase{"OneThree_Below", {1, 3}, 0.24, BoxMesh},
                      PickCase{"OneThree_AtTheEdge", {1, 3}, 0.25, TreeMesh},
                      PickCase{"ZeroWeightNeverPicked", {0, 1}, 0.0, TreeMesh},
                      PickCase{"AllZero_TransformOnly", {0, 0}, 0.0, KGUID()},
                      PickCase{"NoRows_TransformOnly", {}, 0.0, KGUID()}),
    [](const ::testing::TestParamInfo<PickCase> &info) { return std::string(info.param.name); });

// Default ranges: zero offsets and rotations and a scale of 1.
TEST_F(RandomizerWidgetTest, Replace_DefaultRanges_KeepPositionAndRotationWithScaleOne)
{
    const dmat4 sun = node("sun")->getWorldTransform();
    const dvec3 ground = node("ground")->getWorldPosition();
    select({"sun", "ground"});

    widget_.replace();

    EXPECT_TRUE(sameTransform(node("sun")->getWorldTransform(), sun));
    const dmat4 after = node("ground")->getWorldTransform();
    // ground is compared with a bare translation to its old position, not with its old full
    // transform.
    EXPECT_TRUE(sameTransform(after, Korvane::Math::translate(ground)));
}

// A German user's range: "1,5" from the main keys and from the keypad is one and a half, and
// the world saved after the Replace holds the tree moved by that much.
TEST_F(RandomizerWidgetTest, Replace_DecimalCommaRange_SavedInTheWorld)
{
    // The C locale keeps the process locale from deciding how the comma is read.
    const testsupport::CLocaleScope c_locale;
    const dvec3 before = node("tree")->getWorldPosition();
    const auto type = [this](const char *name, testsupport::NumberEntry how) {
        QDoubleSpinBox *box = spin(name);
        testsupport::enterNumber(box, box->findChild<QLineEdit *>(), QStringLiteral("1,5"), how);
        // Tab moves the focus away, which commits the typed text to the box's value.
        QTest::keyClick(box, Qt::Key_Tab);
    };
    type("spin_from_offset_x", testsupport::NumberEntry::Typed);
    type("spin_to_offset_x", testsupport::NumberEntry::Keypad);
    EXPECT_EQ(spin("spin_from_offset_x")->value(), 1.5);
    // With a range from 1.5 to 1.5, the offset is exactly 1.5 whatever is drawn.
    EXPECT_EQ(spin("spin_to_offset_x")->value(), 1.5);
    select({"tree"});

    widget_.replace();
    // The world is saved, closed and loaded again, so the check below reads the position from the
    // saved file, not from memory.
    ASSERT_TRUE(World::saveWorld());
    World::closeWorld();
    ASSERT_TRUE(World::loadWorld("levels/city.world"));

    EXPECT_TRUE(near(node("tree")->getWorldPosition(), {before.x + 1.5, before.y, before.z}));
}

TEST_F(RandomizerWidgetTest, Replace_UniformScale_TakesXForEveryAxis)
{
    // In uniform mode only the X range is drawn and used for all three axes, so the Y range of 5
    // has no effect.
    check("uniform_scale")->click();
    spin("spin_from_scale_x")->setValue(2.0);
    spin("spin_to_scale_x")->setValue(2.0);
    spin("spin_from_scale_y")->setValue(5.0);
    spin("spin_to_scale_y")->setValue(5.0);
    select({"tree"});

    widget_.replace();

    const Korvane::Math::vec3 scale = Korvane::Math::getScale(node("tree")->getWorldTransform());
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 2.0f);
}

TEST_F(RandomizerWidgetTest, Replace_QuarterTurnOnX_TurnsAboutTheNodesOwnX)
{
    spin("spin_from_rot_x")->setValue(90.0);
    spin("spin_to_rot_x")->setValue(90.0);
    const dmat4 before = node("sun")->getWorldTransform();
    select({"sun"});

    widget_.replace();

    const dmat4 after = node("sun")->getWorldTransform();
    // The turn is about the node's own X axis: the X column stays the same, the new Y is the old
    // Z, and the new Z is the old Y reversed. The position does not change.
    EXPECT_TRUE(near(after.getColumn3(0), before.getColumn3(0)));
    EXPECT_TRUE(near(after.getColumn3(1), before.getColumn3(2)));
    EXPECT_TRUE(near(after.getColumn3(2), before.getColumn3(1) * -1.0));
    EXPECT_TRUE(near(after.getTranslate(), before.getTranslate()));
}

TEST_F(RandomizerWidgetTest, Replace_ChildStaysUnderItsParentWithItsName)
{
    addRow(BoxMesh);
    const Ptr<Node> parent = node("hidden");
    select({"hidden_box"});

    widget_.replace();

    const Ptr<Node> replacement = node("hidden_box");
    ASSERT_TRUE(replacement);
    // The replacement takes the old node's parent and name. The parent still has one child, so the
    // old node has left it.
    EXPECT_EQ(replacement->getParent().get(), parent.get());
    EXPECT_EQ(meshOf(replacement), "guid://" + std::string(BoxMesh.makeString().get()));
    EXPECT_EQ(parent->getNumChildren(), 1);
}

TEST_F(RandomizerWidgetTest, Replace_NodeFile_AsReferenceItsRootLandsOnTheTransform_ElseLoadedNodes)
{
    addRow(RockPileNode);
    const dmat4 tree = node("tree")->getWorldTransform();
    select({"tree"});

    widget_.replace();

    const Ptr<Node> reference = node("tree");
    // With use_node_reference checked, a node file becomes a reference named after the replaced
    // node. The file's root gets the replaced node's world transform, and the reference node
    // itself ends up elsewhere.
    ASSERT_EQ(reference->getType(), Node::NODE_REFERENCE);
    const Ptr<Node> root = Ptr<Korvane::NodeReference>(reference)->getReference();
    ASSERT_TRUE(root);
    EXPECT_TRUE(sameTransform(root->getWorldTransform(), tree));
    EXPECT_FALSE(sameTransform(reference->getWorldTransform(), tree));

    // Unchecked, the file's nodes are loaded under a dummy node that takes the old transform; this
    // file gives it two children.
    check("use_node_reference")->setChecked(false);
    select({"wall_a"});
    const dmat4 wall = node("wall_a")->getWorldTransform();
    widget_.replace();
    const Ptr<Node> loaded = node("wall_a");
    EXPECT_EQ(loaded->getType(), Node::NODE_DUMMY);
    EXPECT_EQ(loaded->getNumChildren(), 2);
    EXPECT_TRUE(sameTransform(loaded->getWorldTransform(), wall));
}

TEST_F(RandomizerWidgetTest, Replace_SelectedReference_StartsFromItsRoot)
{
    addRow(BoxMesh);
    // For a selected reference, the starting transform is its root's world transform, not the
    // reference node's own.
    const dmat4 root = Ptr<Korvane::NodeReference>(node("rocks"))->getReference()->getWorldTransform();
    select({"rocks"});

    widget_.replace();

    EXPECT_TRUE(sameTransform(node("rocks")->getWorldTransform(), root));
    EXPECT_EQ(node("rocks")->getType(), Node::OBJECT_MESH_STATIC);
}

TEST_F(RandomizerWidgetTest, Replace_KeptInPlaceFlagAndMissingAssets_LeftAsTheyAreAndUnselected)
{
    // A freshly generated GUID, so the row points at no asset.
    addRow(KGUID::generate()); // an asset that vanished
    const Ptr<Node> kept = node("spin");
    const dmat4 kept_transform = kept->getWorldTransform();
    const Ptr<Node> wall = node("wall_a");
    const dmat4 wall_transform = wall->getWorldTransform();
    spin("spin_to_offset_y")->setValue(3.0);
    select({"spin", "wall_a", "tree"});
    // spin takes no draw. wall_a draws 0.0 and picks the row whose asset is missing, so it is left
    // alone and draws no transform values. tree draws 2.0, above every share, so it only moves.
    Korvane::testing::scriptGameRandomDraws({0.0, 2.0}); // wall_a picks the lost row; tree moves

    widget_.replace();

    EXPECT_EQ(node("spin").get(), kept.get());
    EXPECT_TRUE(sameTransform(kept->getWorldTransform(), kept_transform));
    EXPECT_EQ(node("wall_a").get(), wall.get());
    EXPECT_TRUE(sameTransform(wall->getWorldTransform(), wall_transform));
    // The nodes left as they were drop out of the selection, and only tree stays selected.
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"tree"});
}

TEST_F(RandomizerWidgetTest, Replace_NothingSelected_NoUndoStep)
{
    addRow(BoxMesh);
    // replace() runs once with no selector at all, then once with an empty one; neither run adds
    // an undo step.
    widget_.replace();
    Selection::setSelector(std::make_unique<SelectorNodes>());
    widget_.replace();
    EXPECT_FALSE(Undo::canUndo());
}

TEST_F(RandomizerWidgetTest, Undo_RevertsNodesTransformsAndSelectionTogether)
{
    addRow(BoxMesh);
    const Ptr<Node> tree = node("tree");
    const dmat4 ground = node("ground")->getWorldTransform();
    select({"tree", "ground"});
    // tree draws 0.0 and is replaced, followed by its nine transform draws of 0.5. ground draws
    // 1.0, which is not above the only share, so it only moves.
    std::vector<double> draws = {0.0};
    draws.insert(draws.end(), 9, 0.5);
    draws.push_back(1.0);
    Korvane::testing::scriptGameRandomDraws(draws);

    widget_.replace();
    const Ptr<Node> replacement = node("tree");
    ASSERT_NE(replacement.get(), tree.get());
    const dmat4 randomized = node("ground")->getWorldTransform();
    ASSERT_FALSE(sameTransform(randomized, ground));

    // One undo puts back the original tree object, ground's transform and the selection together,
    // and leaves nothing further to undo.
    Undo::undo();
    EXPECT_EQ(node("tree").get(), tree.get());
    EXPECT_TRUE(tree->isInWorld());
    EXPECT_TRUE(sameTransform(node("ground")->getWorldTransform(), ground));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"tree", "ground"}));
    EXPECT_FALSE(Undo::canUndo());

    // Redo brings back the same replacement object, which pushes the original tree out of the
    // world again.
    Undo::redo();
    EXPECT_EQ(node("tree").get(), replacement.get());
    EXPECT_FALSE(tree->isInWorld());
    EXPECT_TRUE(sameTransform(node("ground")->getWorldTransform(), randomized));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"tree", "ground"}));
    EXPECT_FALSE(Undo::canRedo());
}

TEST_F(RandomizerWidgetTest, Replace_BadNodeFiles_SingularRootPlacedUncorrected_UnreadableLeftAlone)
{
    presentertest::QtMessages<QtWarningMsg> warnings;
    addRow(FlatNode);
    const dmat4 tree = node("tree")->getWorldTransform();
    select({"tree"});

    widget_.replace();

    const Ptr<Node> reference = node("tree");
    ASSERT_EQ(reference->getType(), Node::NODE_REFERENCE);
    // The root cannot be inverted, so the reference itself is placed on tree's transform without
    // correction, and exactly one warning says so.
    EXPECT_TRUE(sameTransform(reference->getWorldTransform(), tree));
    ASSERT_EQ(warnings.texts().size(), 1);
    EXPECT_TRUE(warnings.texts()[0].contains(QStringLiteral("cannot be inverted")));

    widget_.removeRow(widget_.rows()[0].get());
    addRow(BrokenNode);
    const Ptr<Node> wall = node("wall_a");
    select({"wall_a"});
    // An unreadable file leaves wall_a as it is and logs a warning that names the asset.
    widget_.replace();
    EXPECT_EQ(node("wall_a").get(), wall.get());
    EXPECT_TRUE(warnings.texts().contains(QStringLiteral("Can't open node broken")));
}

TEST_F(RandomizerWidgetTest, Drop_AddsNodesThenMeshesThenModels)
{
    const Korvane::Vector<KGUID> dragged = {showcase("a042"), showcase("a031"), showcase("a010"), showcase("a040")};
    std::unique_ptr<QMimeData> data(AssetsMimeDataHandler::createMimeData(dragged));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget_, &enter);
    EXPECT_TRUE(enter.isAccepted());

    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The rows are filled in the order nodes, meshes, models, whatever order the assets were
    // dragged in. The texture in the drag adds no row.
    QCoreApplication::sendEvent(&widget_, &drop);

    std::vector<KGUID> rows;
    for (const auto &row : widget_.rows())
        rows.push_back(row->asset->getGUID());
    EXPECT_EQ(rows, (std::vector<KGUID>{RockPileNode, BoxMesh, showcase("b042")}));

    // A texture alone is no drop for the list.
    std::unique_ptr<QMimeData> texture(AssetsMimeDataHandler::createMimeData({showcase("a010")}));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, texture.get(), Qt::LeftButton, Qt::NoModifier);
    // The acceptance flag is cleared first, so the check only sees what the widget decides for a
    // drag that holds only a texture.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(&widget_, &refused);
    EXPECT_FALSE(refused.isAccepted());
}
