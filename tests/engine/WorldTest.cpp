/*
 * Tests the engine's world against the sample city world. The tests load it, read its nodes,
 * transforms, surfaces and attributes, save it back byte for byte, and refuse bad documents. They
 * also load node files and references, move nodes in the hierarchy, and run loads and saves with
 * allocations failing. WorldShowcaseTest mounts the file system on the sample's data where it lies
 * and only reads it. WorldCopyTest copies the data into a temporary folder so tests may write. In
 * both fixtures SetUp must succeed before a test runs, and TearDown closes the world before the
 * file system shuts down. failEachAllocation reruns one load or save with each allocation failing
 * in turn, and the last test records the world hooks an editor logic hears.
 */
#include <korvane/KorvaneWorld.h>

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneEditorLogic.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneObject.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using Korvane::Decal;
using Korvane::FileSystem;
using Korvane::KGUID;
using Korvane::Node;
using Korvane::NodeReference;
using Korvane::Object;
using Korvane::Ptr;
using Korvane::Vector;
using Korvane::World;
namespace Math = Korvane::Math;

namespace {

std::string guidPath(const char *tail)
{
    return std::string("guid://5c0000000000000000000000000000000000") + tail;
}

// Same prefix and tail as guidPath but without the scheme, parsed into a KGUID so it can be
// compared with getMaterialGUID results.
KGUID guid(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

// Returns an empty array when the file can't be opened, so a missing file fails a byte comparison
// instead of stopping the test.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so a test can write a document anywhere under the copied data
// folder; true only when every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the listed values into m.m in list order from index 0. The tests pass four columns of
// three, rotation columns first and translation last; the sun's translation (0, 0, 10) is the last
// three values.
Math::dmat4 matrix(std::initializer_list<double> column_major_3x4)
{
    Math::dmat4 m;
    int i = 0;
    for (double value : column_major_3x4)
        m.m[i++] = value;
    return m;
}

// Compares each component within 1e-9, tight enough that only values computed from the document's
// own numbers pass.
void expectNear(const Math::dvec3 &actual, const Math::dvec3 &expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// Keeps the vector's order, so comparing the result with a list also checks the order in which the
// world returns its nodes.
std::vector<std::string> namesOf(const Vector<Ptr<Node>> &nodes)
{
    std::vector<std::string> names;
    for (const Ptr<Node> &node : nodes)
        names.emplace_back(node->getName());
    return names;
}

// The sample world, read where it lies: nothing is written there.
class WorldShowcaseTest : public ::testing::Test
{
protected:
    // The data path ends in a slash so world paths such as "levels/city.world" resolve under it; a
    // failed ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(FileSystem::init((testsupport::examplePath("Showcase") + "/data/").toUtf8().constData()));
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
    }

    // Closes the world before the file system shuts down, the reverse of SetUp's order.
    void TearDown() override
    {
        World::closeWorld();
        FileSystem::shutdown();
    }

    // Records a failure naming the missing node but still returns the empty handle, so a caller
    // that dereferences it must check first or accept a crash on a broken sample.
    static Ptr<Node> node(const char *name)
    {
        Ptr<Node> found = World::getNodeByName(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
};

// Checks every node of the city world for its id, name, type, parent, lifetime, enabled state and
// lookups by id and by name.
TEST_F(WorldShowcaseTest, Load_CityWorld_EveryNodeWithItsIdNameTypeAndPlace)
{
    // One row per node of the document; parent 0 marks a root, since getParent is empty there and
    // the check maps that to 0.
    struct Expected
    {
        int id;
        const char *name;
        int type;
        const char *type_name;
        int parent;
    };
    // Ids 101 to 113 in document order; only hidden_box (112) sits under another node, hidden
    // (111).
    const Expected expected[] = {
        {101, "sun", Node::LIGHT_WORLD, "LightWorld", 0},
        {102, "ground", Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", 0},
        {103, "tree", Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", 0},
        {104, "wall_a", Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", 0},
        {105, "wall_b", Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", 0},
        {106, "bushes", Node::OBJECT_MESH_CLUTTER, "ObjectMeshClutter", 0},
        {107, "cluster", Node::OBJECT_MESH_CLUSTER, "ObjectMeshCluster", 0},
        {108, "decal", Node::DECAL_MESH, "DecalMesh", 0},
        {109, "rocks", Node::NODE_REFERENCE, "NodeReference", 0},
        {110, "cam1", Node::PLAYER_DUMMY, "PlayerDummy", 0},
        {111, "hidden", Node::NODE_DUMMY, "NodeDummy", 0},
        {112, "hidden_box", Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", 111},
        {113, "spin", Node::OBJECT_MESH_STATIC, "ObjectMeshStatic", 0},
    };
    EXPECT_TRUE(World::isLoaded());
    EXPECT_STREQ(World::getPath(), "levels/city.world");

    // Roots come in document order; hidden_box is missing because it is a child of hidden, which
    // leaves twelve roots.
    Vector<Ptr<Node>> roots;
    World::getRootNodes(roots);
    EXPECT_EQ(namesOf(roots), (std::vector<std::string>{"sun", "ground", "tree", "wall_a", "wall_b", "bushes",
                                                         "cluster", "decal", "rocks", "cam1", "hidden", "spin"}));
    // For each row, the node found by id must also be the one found by name (raw pointers compare
    // identity), and only node 111 has show-in-editor turned off.
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        const Ptr<Node> n = World::getNodeByID(e.id);
        ASSERT_TRUE(n);
        EXPECT_STREQ(n->getName(), e.name);
        EXPECT_EQ(n->getType(), e.type);
        EXPECT_STREQ(n->getTypeName(), e.type_name);
        EXPECT_EQ(n->getParent() ? n->getParent()->getID() : 0, e.parent);
        EXPECT_EQ(n->getLifetime(), Node::LIFETIME_WORLD);
        EXPECT_TRUE(n->isEnabled());
        EXPECT_EQ(n->isShowInEditorEnabled(), e.id != 111);
        EXPECT_EQ(World::getNodeByName(e.name).raw(), n.raw());
    }

    // The reference's file comes in with fresh ids, possessed by the reference.
    Vector<Ptr<Node>> nodes;
    // The full list is depth first: the reference's possessed nodes follow rocks, and hidden_box
    // follows hidden, although neither the pile nor hidden_box is a root.
    World::getNodes(nodes);
    EXPECT_EQ(namesOf(nodes),
              (std::vector<std::string>{"sun", "ground", "tree", "wall_a", "wall_b", "bushes", "cluster", "decal",
                                        "rocks", "rock_pile", "rock_a", "rock_b", "cam1", "hidden", "hidden_box",
                                        "spin"}));
    // Converting a Ptr<Node> to a narrower handle gives an empty handle on a type mismatch (the
    // decal and light checks below rely on this), so the ASSERT also checks that rocks is a
    // NodeReference.
    const Ptr<NodeReference> rocks(node("rocks"));
    ASSERT_TRUE(rocks);
    EXPECT_EQ(rocks->getReferencePath(), guidPath("b040"));
    const Ptr<Node> pile = rocks->getReference();
    ASSERT_TRUE(pile);
    EXPECT_STREQ(pile->getName(), "rock_pile");
    EXPECT_EQ(pile->getNumChildren(), 2);
    // The pile and its two children are each numbered above 113, the largest id in the world file,
    // and each is registered in the world under its new id.
    for (const Ptr<Node> &possessed : {pile, pile->getChild(0), pile->getChild(1)}) {
        EXPECT_GT(possessed->getID(), 113);
        EXPECT_EQ(possessed->getPossessor().raw(), static_cast<Node *>(rocks.raw()));
        EXPECT_EQ(possessed->getLifetime(), Node::LIFETIME_REFERENCE);
        EXPECT_EQ(World::getNodeByID(possessed->getID()).raw(), possessed.raw());
    }
    // The pile hangs off the reference by possession, not as a child, so it has no parent.
    EXPECT_FALSE(pile->getParent());
    // The node file numbers its own nodes from 1, and none of those numbers survive the load.
    EXPECT_FALSE(World::getNodeByID(1)) << "the file's own ids are not kept";
    EXPECT_FALSE(World::getNodeByName("nothing"));
    // Id 0 never names a node; documents that give id 0 are refused in the bad-documents test.
    EXPECT_FALSE(World::isNode(0));
}

// Each change of what the world shows grows the revision that whoever draws the world compares;
// changes to a node out of the world do not.
TEST_F(WorldShowcaseTest, Revision_ChangesOfWhatTheWorldShows_GrowIt_NodesOutOfTheWorldDoNot)
{
    // A static cast, used only on mesh nodes here, to reach the per-surface setters that take a
    // surface index.
    const auto object = [](const char *name) { return static_cast<Object *>(node(name).get()); };
    // The changes run in order on the same world, so each later entry sees the earlier ones; after
    // "renamed", no later entry looks up "tree" by name.
    const struct
    {
        const char *change;
        std::function<void()> apply;
    } changes[] = {
        {"moved", [] { node("tree")->setPosition({1.0, 2.0, 3.0}); }},
        {"renamed", [] { node("tree")->setName("oak"); }},
        {"disabled", [] { node("wall_a")->setEnabled(false); }},
        {"surface disabled", [&object] { object("wall_b")->setEnabled(false, 0); }},
        {"surface material", [&object] { object("ground")->setMaterialPath("", 0); }},
        {"light colour",
         [] { static_cast<Korvane::LightWorld *>(node("sun").get())->setColor({1.0f, 0.5f, 0.5f, 1.0f}); }},
    };
    // Only growth is checked, not by how much, so a change that bumps the revision several times
    // still passes.
    for (const auto &change : changes) {
        const uint64_t before = World::getRevision();
        change.apply();
        EXPECT_GT(World::getRevision(), before) << change.change;
    }

    // Setting LIFETIME_MANUAL takes the node out of the world (see the lifetime test), and the
    // revision is read only after that. Changes made before the read may bump it, and only the
    // changes that follow must leave it unchanged.
    const Ptr<Korvane::ObjectMeshStatic> preview = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
    preview->setLifetime(Node::LIFETIME_MANUAL);
    const uint64_t before = World::getRevision();
    preview->setPosition({1.0, 0.0, 0.0});
    preview->setEnabled(false, 0);
    preview->setAttribute("note", "preview");
    EXPECT_EQ(World::getRevision(), before);
}

TEST_F(WorldShowcaseTest, Load_CityWorld_TransformsLocalAndWorld)
{
    const Ptr<Node> sun = node("sun");
    // The document stores a 45-degree rotation about X with entries rounded to six digits, and the
    // translation (0, 0, 10).
    EXPECT_EQ(sun->getTransform(), matrix({1, 0, 0, 0, 0.707107, 0.707107, 0, -0.707107, 0.707107, 0, 0, 10}));
    const Math::quat rotation = sun->getWorldRotation();
    // A rotation by angle θ about X is the quaternion (sin θ/2, 0, 0, cos θ/2); for θ = π/4 that
    // is about 0.38268 and 0.92388, and 1e-5 allows for the six-digit matrix entries.
    EXPECT_NEAR(rotation.x, std::sin(M_PI / 8), 1e-5) << "45 degrees about X";
    EXPECT_NEAR(rotation.w, std::cos(M_PI / 8), 1e-5);

    const Ptr<Node> ground = node("ground");
    // A slab on the ground: wide in X and Y, thin along Z, the world's up.
    EXPECT_NEAR(ground->getScale().x, 40.0f, 1e-6);
    EXPECT_NEAR(ground->getScale().y, 40.0f, 1e-6);
    EXPECT_NEAR(ground->getScale().z, 0.2f, 1e-6);

    // A root's world position is its local one, here (4, 0, 0).
    expectNear(node("tree")->getWorldPosition(), {4, 0, 0});
    // No transform is the identity under the parent.
    expectNear(node("hidden_box")->getWorldPosition(), {0, -12, 0});
    // With an identity local transform, hidden_box's world position (0, -12, 0) comes entirely
    // from its parent, hidden.
    EXPECT_TRUE(node("hidden_box")->getTransform().isIdentity());

    // rocks (2 5 0) > rock_pile (30 degrees about Z, up 0.25) > rock_b (0.5 -0.2 0.1)
    const Ptr<Node> rock_b = node("rock_b");
    // c and s are cos 30° and sin 30°.
    const double c = 0.866025, s = 0.5;
    // Rotating rock_b's local (0.5, -0.2, 0.1) by 30° about Z gives (c·0.5 + s·0.2, s·0.5 − c·0.2,
    // 0.1) ≈ (0.533, 0.077, 0.1). Adding the pile's 0.25 up and the reference's (2, 5, 0) gives
    // about (2.533, 5.077, 0.35).
    expectNear(rock_b->getWorldPosition(), {2 + c * 0.5 + s * 0.2, 5 + s * 0.5 - c * 0.2, 0.25 + 0.1});
}

TEST_F(WorldShowcaseTest, Load_CityWorld_SurfacesFromMeshesWithDocumentValues)
{
    const Ptr<Object> tree(node("tree"));
    ASSERT_TRUE(tree);
    // Surface names and their count come from the mesh, while materials and flags come from the
    // document's surface elements.
    ASSERT_EQ(tree->getNumSurfaces(), 3);
    EXPECT_STREQ(tree->getSurfaceName(0), "trunk");
    EXPECT_STREQ(tree->getSurfaceName(2), "crown_02");
    EXPECT_EQ(tree->findSurface("crown_01"), 1);
    // A material given in the document comes back as its GUID path.
    EXPECT_EQ(tree->getMaterialPath(0), guidPath("b020"));
    // Surface 1 has no element in the document, so both its path and its GUID are empty; surface
    // 2's element names material c023.
    EXPECT_STREQ(tree->getMaterialPath(1), "") << "no surface element: no material";
    EXPECT_EQ(tree->getMaterialGUID(2), guid("c023"));
    EXPECT_FALSE(tree->getMaterialGUID(1).isValid());
    EXPECT_EQ(Ptr<Korvane::ObjectMeshStatic>(tree)->getMeshPath(), guidPath("b030"));

    // Every value of a surface without attributes is the documented default.
    EXPECT_TRUE(tree->isEnabled(1));
    EXPECT_EQ(tree->getMinVisibleDistance(1), 0.0f);
    // The defaults are no near limit and an infinite far limit, so an unattributed surface is
    // visible at every distance.
    EXPECT_EQ(tree->getMaxVisibleDistance(1), std::numeric_limits<float>::infinity());
    EXPECT_EQ(tree->getMinFadeDistance(1), 0.0f);
    EXPECT_EQ(tree->getMaxFadeDistance(1), 0.0f);
    EXPECT_EQ(tree->getMinParent(1), 0);
    EXPECT_EQ(tree->getMaxParent(1), 0);
    EXPECT_TRUE(tree->getIntersection(1));
    EXPECT_FALSE(tree->getCollision(1));
    EXPECT_FALSE(tree->getPhysicsIntersection(1));
    EXPECT_TRUE(tree->getCastShadow(1));
    EXPECT_TRUE(tree->getCastWorldShadow(1));
    EXPECT_TRUE(tree->getCastEnvProbeShadow(1));
    EXPECT_EQ(tree->getLightingMode(1), 0);
    // Each of the six masks defaults to all 32 bits set, so the surface takes part in every
    // viewport, shadow and intersection layer.
    for (uint32_t mask : {tree->getViewportMask(1), tree->getShadowMask(1), tree->getIntersectionMask(1),
                          tree->getPhysicsIntersectionMask(1), tree->getCollisionMask(1),
                          tree->getSoundOcclusionMask(1)})
        EXPECT_EQ(mask, 0xffffffffu);
    EXPECT_FALSE(Ptr<Korvane::ObjectMeshStatic>(tree)->isLightmapEnabled(1));
    EXPECT_FALSE(Ptr<Korvane::ObjectMeshStatic>(tree)->isSurfaceCustomTextureEnabled(1));

    const Ptr<Object> ground(node("ground"));
    // cast_shadow and cast_world_shadow are separate flags: the document turns off only the first
    // for ground's surface 0.
    EXPECT_FALSE(ground->getCastShadow(0));
    EXPECT_TRUE(ground->getCastWorldShadow(0));
    EXPECT_EQ(Ptr<Object>(node("wall_a"))->getNumSurfaces(), 3);
    EXPECT_STREQ(Ptr<Object>(node("wall_b"))->getSurfaceName(2), "floor");

    // A decal is not an Object, so converting it to Ptr<Object> gives an empty handle; its
    // material and mask come through Decal's own getters, which take no surface index.
    const Ptr<Decal> decal(node("decal"));
    ASSERT_TRUE(decal);
    EXPECT_FALSE(Ptr<Object>(Ptr<Node>(decal))) << "a decal is no object";
    EXPECT_EQ(decal->getMaterialGUID(), guid("c023"));
    EXPECT_EQ(Ptr<Korvane::DecalMesh>(decal)->getMeshPath(), guidPath("b033"));
    EXPECT_EQ(decal->getViewportMask(), 0xffffffffu);

    // Converting a light to Ptr<Object> gives an empty handle whose raw pointer is null.
    EXPECT_FALSE(Ptr<Object>(node("sun"))) << "a light has no surfaces";
    EXPECT_EQ(Ptr<Object>(node("sun")).raw(), nullptr);
}

TEST_F(WorldShowcaseTest, Load_CityWorld_TypeAttributesKeptWithDefaults)
{
    // Type attributes come back as the document's strings, not reparsed numbers; an attribute no
    // class reads is kept as well.
    EXPECT_STREQ(node("bushes")->getAttribute("step"), "1.5");
    EXPECT_STREQ(node("bushes")->getAttribute("scale_max"), "0.45");
    EXPECT_STREQ(node("cam1")->getAttribute("fov"), "70");
    EXPECT_TRUE(node("cam1")->isPlayer());
    EXPECT_STREQ(node("sun")->getAttribute("intensity"), "1.2");
    EXPECT_STREQ(node("spin")->getAttribute("extension_flags"), "2") << "an attribute no class reads";

    // A freshly created node reports its type's default attributes as strings, and an unknown
    // attribute gives an empty string.
    const Ptr<Node> camera = Korvane::PlayerDummy::create();
    EXPECT_STREQ(camera->getAttribute("fov"), "60");
    EXPECT_STREQ(camera->getAttribute("near"), "0.01");
    EXPECT_STREQ(camera->getAttribute("far"), "1000");
    EXPECT_STREQ(camera->getAttribute("unknown"), "");
    EXPECT_STREQ(Korvane::LightWorld::create()->getAttribute("intensity"), "1");
}

// A copy of the sample's data folder, with the file system on it.
class WorldCopyTest : public ::testing::Test
{
protected:
    // Copies the sample's data into the temporary folder and mounts the file system there, so
    // saves never touch the sample itself.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase") + "/data", dataPath()));
        ASSERT_TRUE(FileSystem::init(dataPath().toUtf8().constData()));
    }

    // Same order as the showcase fixture; the temporary folder is removed later, when the fixture
    // object is destroyed.
    void TearDown() override
    {
        World::closeWorld();
        FileSystem::shutdown();
    }

    // Ends in a slash so relative world paths resolve inside the copy.
    QString dataPath() const { return folder_.path() + "/data/"; }
    QString worldFile() const { return dataPath() + "levels/city.world"; }

    // Owns the copy's folder for the life of one test.
    QTemporaryDir folder_;
};

// An unchanged world must save to identical bytes, so the writer must reproduce the reader's
// formatting, attribute order and number spellings.
TEST_F(WorldCopyTest, Save_Unchanged_SameBytes)
{
    const QByteArray original = readBytes(worldFile());
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    ASSERT_TRUE(World::saveWorld());
    EXPECT_EQ(readBytes(worldFile()).toStdString(), original.toStdString());
}

TEST_F(WorldCopyTest, Save_ItemsNoClassReads_WrittenBackAsTheyWere)
{
    // An unknown type, unknown elements and attributes at every level, values at their
    // defaults written out, numbers in other spellings, a surface the mesh does not have.
    const QByteArray document = "<world version=\"2.19.0.3\" author=\"me\">\n"
                                "\t<fog density=\"0.5\">thick</fog>\n"
                                "\t<node type=\"99\" id=\"7\" name=\"strange\" enabled=\"1\" colour=\"red\">\n"
                                "\t\t<transform space=\"local\">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</transform>\n"
                                "\t\t<extra>\n"
                                "\t\t\t<deeper a=\"1\"/>\n"
                                "\t\t</extra>\n"
                                "\t\t<node type=\"36\" id=\"8\" mesh=\"guid://5c0000000000000000000000000000000000b031\">\n"
                                "\t\t\t<surface index=\"0\" viewport_mask=\"4294967295\" max_visible=\"1e3\" tag=\"x\"/>\n"
                                "\t\t\t<surface index=\"4\" collision=\"1\"/>\n"
                                "\t\t</node>\n"
                                "\t</node>\n"
                                "</world>\n";
    // Written beside the data root and loaded by the path relative to it.
    ASSERT_TRUE(writeBytes(dataPath() + "odd.world", document));
    ASSERT_TRUE(World::loadWorld("odd.world"));
    const Ptr<Node> strange = World::getNodeByID(7);
    ASSERT_TRUE(strange);
    // Type 99 names no known class, so the node loads as a plain Node and keeps its unknown
    // attribute.
    EXPECT_STREQ(strange->getTypeName(), "Node");
    EXPECT_STREQ(strange->getAttribute("colour"), "red");
    // Node 8 uses the box mesh (guid tail b031, as the save test below shows).
    const Ptr<Object> box(World::getNodeByID(8));
    // The box mesh has one surface, and the element with index 4 extends the list to five;
    // surfaces 1 to 3 get the defaults.
    ASSERT_EQ(box->getNumSurfaces(), 5) << "the mesh's one surface and the document's fifth";
    // "1e3" is read as 1000 but, as the final comparison requires, written back in its own
    // spelling.
    EXPECT_EQ(box->getMaxVisibleDistance(0), 1000.0f);
    EXPECT_TRUE(box->getCollision(4));
    ASSERT_TRUE(World::saveWorld());
    // The unknown elements, attributes, spellings and default values written out in the document
    // must all come back unchanged.
    EXPECT_EQ(readBytes(dataPath() + "odd.world").toStdString(), document.toStdString());
}

TEST_F(WorldCopyTest, Save_Changes_ReadBackWithUnknownItemsKept)
{
    // Makes one change of each kind: name, enabled state, position, material, mask, hierarchy,
    // removal and a new node.
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    const Ptr<Node> tree = World::getNodeByName("tree");
    tree->setName("oak");
    tree->setEnabled(false);
    tree->setPosition({1.25, -3, 1e-7});
    Ptr<Object>(tree)->setMaterialGUID(guid("b021"), 1);
    Ptr<Object>(tree)->setViewportMask(0x10, 0);
    Ptr<Object>(World::getNodeByName("ground"))->setMaterialPath("", 0);
    World::getNodeByName("hidden_box")->setParent(World::getNodeByName("cluster"));
    World::removeNode(World::getNodeByName("wall_b"));
    // A node created while a world is open joins it, so it is saved with the world and found again
    // by name after reloading.
    const Ptr<Korvane::ObjectMeshStatic> box = Korvane::ObjectMeshStatic::create("meshes/box.mesh");
    box->setName("new box");
    // Saving to another path also moves the world to that path.
    ASSERT_TRUE(World::saveWorld("levels/copy.world"));
    EXPECT_STREQ(World::getPath(), "levels/copy.world") << "the world now lives at the saved path";

    // Closing empties every handle to a world node, which is why tree tests false afterwards.
    World::closeWorld();
    EXPECT_FALSE(tree) << "closing drops the world's nodes";
    ASSERT_TRUE(World::loadWorld("levels/copy.world"));
    // The saved file keeps the nodes' ids, so the renamed tree is still 103.
    const Ptr<Object> oak(World::getNodeByID(103));
    ASSERT_TRUE(oak);
    EXPECT_STREQ(oak->getName(), "oak");
    EXPECT_FALSE(oak->isEnabled());
    expectNear(oak->getPosition(), {1.25, -3, 1e-7});
    // Surface 0 keeps its material while surface 1 takes the new GUID.
    EXPECT_EQ(oak->getMaterialGUID(0), guid("b020"));
    EXPECT_EQ(oak->getMaterialGUID(1), guid("b021"));
    EXPECT_EQ(oak->getViewportMask(0), 0x10u);
    // An emptied material path survives the save, and the surface's other attributes, such as
    // cast_shadow, stay with it.
    EXPECT_STREQ(Ptr<Object>(World::getNodeByName("ground"))->getMaterialPath(0), "");
    EXPECT_FALSE(Ptr<Object>(World::getNodeByName("ground"))->getCastShadow(0)) << "the surface's other values stay";
    // hidden_box was moved under cluster (107) before the save.
    EXPECT_EQ(World::getNodeByName("hidden_box")->getParent()->getID(), 107);
    EXPECT_FALSE(World::getNodeByName("wall_b"));
    const Ptr<Object> new_box(World::getNodeByName("new box"));
    ASSERT_TRUE(new_box);
    // The new box gets a fresh id above those of the loaded file; its surface name and GUID mesh
    // path come from the box mesh.
    EXPECT_GT(new_box->getID(), 113);
    EXPECT_STREQ(new_box->getSurfaceName(0), "box");
    EXPECT_EQ(Ptr<Korvane::ObjectMeshStatic>(new_box)->getMeshPath(), guidPath("b031"));

    // Checks the saved text directly: kept settings and unknown attributes, the cluster's instance
    // element, the transform with 1e-07 spelled that way, the mask as eight hex digits, and node
    // 111 still at root depth, one tab in.
    const std::string text = readBytes(dataPath() + "levels/copy.world").toStdString();
    for (const char *kept : {"<settings render=\"guid://5c0000000000000000000000000000000000b051\"",
                             "extension_flags=\"2\"", "step=\"1.5\"",
                             "<instance>1 0 0 0 0 1 0 0 0 0 1 0 1.5 -0.5 0 1</instance>",
                             "<transform>1 0 0 0 0 1 0 0 0 0 1 0 1.25 -3 1e-07 1</transform>",
                             "viewport_mask=\"0x00000010\"", "\t<node type=\"0\" id=\"111\""})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    // The reference's possessed nodes are written only in their own node file, never in the world
    // file.
    EXPECT_EQ(text.find("rock_pile"), std::string::npos) << "possessed nodes stay in their file";
}

TEST_F(WorldCopyTest, Load_BadDocuments_RefusedAndOpenWorldKept)
{
    // A world is open first, so each refused load can be checked for leaving it untouched.
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    // A held handle to the sun stays filled only while the city world remains open.
    const Ptr<Node> sun = World::getNodeByID(101);
    struct Case
    {
        const char *text;
        const char *error;
    };
    // Each case pairs a document with the exact error it must log, trailing newline included.
    const Case cases[] = {
        {"<nodes version=\"2.19.0.3\"/>", "World::loadWorld(): \"bad.world\" is not a world file\n"},
        {"<world><node id=\"1\"/></world>", "World::loadWorld(): \"bad.world\": a node has no valid type (\"\")\n"},
        {"<world><node type=\"0\"/></world>", "World::loadWorld(): \"bad.world\": a node has no valid id (\"\")\n"},
        {"<world><node type=\"0\" id=\"0\"/></world>",
         "World::loadWorld(): \"bad.world\": a node has no valid id (\"0\")\n"},
        {"<world><node type=\"0\" id=\"4\"><node type=\"0\" id=\"4\"/></node></world>",
         "World::loadWorld(): \"bad.world\": the node id 4 is used twice\n"},
        {"<world><node type=\"0\" id=\"4\"><transform>1 0 0</transform></node></world>",
         "World::loadWorld(): \"bad.world\": the transform of node 4 is not 16 numbers\n"},
        {"<world><node type=\"0\" id=\"4\" enabled=\"yes\"/></world>",
         "World::loadWorld(): \"bad.world\": the node's enabled \"yes\" is not 0 or 1\n"},
        {"<world><node type=\"36\" id=\"4\"><surface index=\"0\" viewport_mask=\"0xfffffffff\"/></node></world>",
         "World::loadWorld(): \"bad.world\": the surface's viewport_mask \"0xfffffffff\" is not valid\n"},
        // Hostile numbers: a surface index that would size the surface list, an id at the
        // integer limit that would overflow the next free id.
        {"<world><node type=\"36\" id=\"4\"><surface index=\"2147483647\"/></node></world>",
         "World::loadWorld(): \"bad.world\": surface 2147483647 of node 4 is beyond the 1024 surfaces a mesh can "
         "have\n"},
        {"<world><node type=\"0\" id=\"2147483647\"/></world>",
         "World::loadWorld(): \"bad.world\": a node has no valid id (\"2147483647\")\n"},
        // Two elements for one surface: saving would swap which one the surface takes.
        {"<world><node type=\"36\" id=\"4\"><surface index=\"1\"/><surface index=\"1\" cast_shadow=\"0\"/>"
         "</node></world>",
         "World::loadWorld(): \"bad.world\": surface 1 of node 4 is given twice\n"},
    };
    // Each case overwrites bad.world and captures the log afresh, so exactly one error per case is
    // expected.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(writeBytes(dataPath() + "bad.world", c.text));
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(World::loadWorld("bad.world"));
        EXPECT_EQ(log.texts(Korvane::Log::Error), std::vector<std::string>{c.error});
        EXPECT_STREQ(World::getPath(), "levels/city.world");
        EXPECT_TRUE(sun);
    }
}

TEST_F(WorldCopyTest, LoadNode_NodeFile_FreshIdsAsNewRoot)
{
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    // Loads the same node file twice, once by plain path and once by its GUID path.
    const Ptr<Node> first = World::loadNode("nodes/rock_pile.node");
    const Ptr<Node> second = World::loadNode(FileSystem::makeGUIDPath(guid("b040")).get(), true);
    ASSERT_TRUE(first && second);
    EXPECT_STREQ(second->getName(), "rock_pile");
    // findRootNode gives the index among roots: the twelve city roots take 0 to 11, the first copy
    // 12 and the second 13.
    EXPECT_EQ(World::findRootNode(second), 13) << "after the twelve roots and the first copy";
    std::vector<int> ids;
    // Both copies and their two children each belong to the world itself, not to a reference.
    for (const Ptr<Node> &root : {first, second})
        for (const Ptr<Node> &n : {root, root->getChild(0), root->getChild(1)}) {
            EXPECT_EQ(n->getLifetime(), Node::LIFETIME_WORLD);
            EXPECT_EQ(World::getNodeByID(n->getID()).raw(), n.raw());
            ids.push_back(n->getID());
        }
    // Sorting puts equal ids next to each other, so finding no equal neighbours means all six ids
    // are distinct.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every id is new";
    // Each copy's ids are numbered above the world's largest, 113.
    EXPECT_GT(ids.front(), 113);
    expectNear(second->getChild(0)->getPosition(), {-0.4, 0, 0});

    // A cached file loads again after it is gone from the disk.
    ASSERT_TRUE(QFile::remove(dataPath() + "nodes/rock_pile.node"));
    EXPECT_TRUE(World::loadNode(FileSystem::makeGUIDPath(guid("b040")).get()));

    // Several roots come under a new group.
    ASSERT_TRUE(writeBytes(dataPath() + "two.node",
                           "<nodes version=\"2.19.0.3\"><node type=\"0\" id=\"1\" name=\"a\"/>"
                           "<node type=\"50\" id=\"1\" name=\"b\"/></nodes>"));
    // The file gives both roots id 1, and an absolute path is accepted as well.
    const Ptr<Node> group = World::loadNode((dataPath() + "two.node").toUtf8().constData());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getType(), Node::NODE_DUMMY);
    ASSERT_EQ(group->getNumChildren(), 2);
    // Renumbering on load separates the duplicate ids.
    EXPECT_NE(group->getChild(0)->getID(), group->getChild(1)->getID());
    EXPECT_TRUE(group->getChild(1)->isPlayer());

    Korvane::testing::LogCapture log;
    // A world document passed to loadNode is refused with one error naming the path.
    EXPECT_FALSE(World::loadNode("levels/city.world"));
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"World::loadNode(): \"levels/city.world\" is not a node file\n"});
}

TEST_F(WorldCopyTest, NodeLayer_NamesItsFileByGuid_LoadedAndSavedWithItsChildren)
{
    // A NodeLayer (type 2) names its node file by GUID path and holds its child in the world
    // document.
    const QByteArray document = "<world version=\"2.19.0.3\">\n"
                                "\t<node type=\"2\" id=\"5\" name=\"props\" "
                                "path=\"guid://5c0000000000000000000000000000000000b061\">\n"
                                "\t\t<node type=\"0\" id=\"6\" name=\"crate\"/>\n"
                                "\t</node>\n"
                                "</world>\n";
    ASSERT_TRUE(writeBytes(dataPath() + "layered.world", document));
    ASSERT_TRUE(World::loadWorld("layered.world"));
    const Ptr<Korvane::NodeLayer> layer(World::getNodeByID(5));
    ASSERT_TRUE(layer);
    EXPECT_STREQ(layer->getTypeName(), "NodeLayer");
    EXPECT_STREQ(layer->getNodePath(), "guid://5c0000000000000000000000000000000000b061");
    EXPECT_EQ(World::getNodeByID(6)->getParent().raw(), layer.raw());
    ASSERT_TRUE(World::saveWorld());
    // The layer and its child round-trip byte for byte.
    EXPECT_EQ(readBytes(dataPath() + "layered.world").toStdString(), document.toStdString());

    // A path the file system knows is kept as its GUID path.
    const Ptr<Korvane::NodeLayer> created = Korvane::NodeLayer::create("nodes/rock_pile.node");
    EXPECT_EQ(std::string(created->getNodePath()).rfind("guid://", 0), 0u) << created->getNodePath();
    // Node 6 is a plain node, so the NodeLayer handle made from it is empty.
    EXPECT_FALSE(Ptr<Korvane::NodeLayer>(World::getNodeByID(6)));
}

TEST_F(WorldCopyTest, NodeReference_FileBackToItself_StaysEmpty)
{
    // The node file's inner reference names the same file.
    ASSERT_TRUE(writeBytes(dataPath() + "loop.node",
                           "<nodes version=\"2.19.0.3\"><node type=\"0\" id=\"1\" name=\"top\">"
                           "<node type=\"3\" id=\"2\" name=\"inner\" reference=\"loop.node\"/></node></nodes>"));
    Korvane::testing::LogCapture log;
    // The outer reference loads one level; the inner one, pointing back to a file already being
    // loaded, stays empty and logs one error.
    const Ptr<NodeReference> outer = NodeReference::create("loop.node");
    ASSERT_TRUE(outer->getReference());
    const Ptr<NodeReference> inner(outer->getReference()->getChild(0));
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->getReference());
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"NodeReference: \"loop.node\" refers back to itself\n"});
}

TEST_F(WorldCopyTest, Hierarchy_MovesKeepTheirTransformsAndRefuseCycles)
{
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    const Ptr<Node> tree = World::getNodeByName("tree");
    const Ptr<Node> wall = World::getNodeByName("wall_a");

    // setParent keeps the local transform, so the world position moves with the new parent: local
    // (4, 0, 0) becomes world (0, -3, 0) under wall_a.
    tree->setParent(wall);
    EXPECT_EQ(wall->findChild(tree), 0);
    EXPECT_EQ(wall->findChild("tree"), 0);
    expectNear(tree->getPosition(), {4, 0, 0});
    expectNear(tree->getWorldPosition(), {0, -3, 0}); // the local transform is kept
    // findRootNode gives -1 for a node that is not a root.
    EXPECT_EQ(World::findRootNode(tree), -1);

    // setWorldParent with an empty handle makes tree a root while keeping its world position. The
    // eleven remaining roots take 0 to 10, so tree is appended at 11.
    tree->setWorldParent(Ptr<Node>());
    expectNear(tree->getWorldPosition(), {0, -3, 0}); // the world transform is kept
    EXPECT_EQ(World::findRootNode(tree), 11);

    // With tree under wall, making wall a child of tree would close a cycle; that is refused with
    // one error, and wall keeps no parent.
    wall->insertChild(tree, 0);
    Korvane::testing::LogCapture log;
    wall->setParent(tree);
    EXPECT_FALSE(wall->getParent()) << "a node never goes below itself";
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);

    // Removing a child leaves it a root that is still in the world.
    wall->removeChild(tree);
    EXPECT_FALSE(tree->getParent());
    EXPECT_TRUE(tree->isInWorld());

    // Changing the scale leaves the position as it was.
    tree->setScale({2, 2, 2});
    EXPECT_NEAR(tree->getScale().y, 2.0f, 1e-6);
    expectNear(tree->getPosition(), {0, -3, 0});
}

TEST_F(WorldCopyTest, RemoveNode_SubtreeLeavesAndComesBack)
{
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    // Node 111 with its child 112.
    const Ptr<Node> hidden = World::getNodeByID(111);
    const Ptr<Node> box = World::getNodeByID(112);

    // Removing a node takes its whole subtree out of the world's lookups while the handles and the
    // parent link stay.
    World::removeNode(hidden);
    EXPECT_TRUE(hidden && box) << "the handles stay usable";
    EXPECT_FALSE(hidden->isInWorld());
    EXPECT_FALSE(World::getNodeByID(112));
    EXPECT_EQ(box->getParent().raw(), hidden.raw()) << "the subtree stays whole";

    // Adding it back at root index 0 restores the lookups of its subtree too.
    World::addNode(hidden, 0);
    EXPECT_EQ(World::findRootNode(hidden), 0);
    EXPECT_EQ(World::getNodeByID(112).raw(), box.raw());

    // A node out of the world outlives its closing.
    World::removeNode(box);
    // Closing empties hidden, a world node, but box, removed before the close, keeps its handle.
    World::closeWorld();
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(box);
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    // Added to a new world whose own node already holds id 112, the box gets another id.
    World::addNode(box);
    EXPECT_NE(box->getID(), 112) << "its id belongs to the new world's node";
    EXPECT_EQ(World::getNodeByID(box->getID()).raw(), box.raw());
}

TEST_F(WorldCopyTest, Lifetime_Manual_OutOfTheWorldAndNotSaved)
{
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    // create puts the node into the open world; setting LIFETIME_MANUAL takes it out.
    const Ptr<Korvane::ObjectMeshStatic> preview = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
    EXPECT_TRUE(preview->isInWorld());
    preview->setLifetime(Node::LIFETIME_MANUAL);
    EXPECT_FALSE(preview->isInWorld());
    EXPECT_FALSE(World::isNode(preview->getID()));
    // The manual node still has the mesh's three surfaces and accepts surface changes.
    EXPECT_EQ(preview->getNumSurfaces(), 3);
    preview->setSurfaceCustomTextureEnabled(true, 0);
    preview->setSurfaceCustomTexturePath("editor2/textures/surface_texture_for_preview.texture", 0);
    EXPECT_TRUE(preview->isSurfaceCustomTextureEnabled(0));

    // The manual node is not written: the saved file stays byte for byte the original.
    const QByteArray original = readBytes(worldFile());
    ASSERT_TRUE(World::saveWorld());
    EXPECT_EQ(readBytes(worldFile()), original);
    World::closeWorld();
    EXPECT_TRUE(preview) << "the caller's handle keeps a manual node";
}

TEST_F(WorldCopyTest, SurfaceIndex_OutOfRange_SoftAssertWithDefault)
{
    // The box mesh has one surface, so indices 1, -1 and 5 are all out of range.
    const Ptr<Korvane::ObjectMeshStatic> box = Korvane::ObjectMeshStatic::create("meshes/box.mesh");
    Korvane::testing::LogCapture log;
    EXPECT_EQ(box->getViewportMask(1), 0xffffffffu);
    EXPECT_STREQ(box->getSurfaceName(-1), "");
    box->setEnabled(false, 5);
    // Each of the three calls logs one soft-assert error; getters return the default value and the
    // setter is ignored.
    ASSERT_EQ(log.texts(Korvane::Log::Error).size(), 3u);
    EXPECT_EQ(log.texts(Korvane::Log::Error)[0].rfind("SOFT ASSERT: surface >= 0 && surface < getSurfaceCount() "
                                                      "(engine/src/Node.cpp:",
                                                      0),
              0u);
}

// What the log kept for its file while none was open: written into `path` on opening it. Also
// lets go of what it kept, so the lines after need memory of their own to be kept.
QByteArray keptLogLines(const QByteArray &path)
{
    // Opening the file writes what the log kept meanwhile; closing right after leaves the file
    // with only those lines.
    EXPECT_TRUE(Korvane::Log::open(path.constData()));
    Korvane::Log::close();
    return readBytes(QString::fromUtf8(path));
}

// Runs `load` with each allocation of the engine's allocator failing in turn, until a run in
// which none fails (which must load); a lasting shortage fails every allocation after it too, the
// log's own among them. No log file is open. Each failing run must log no error and its warnings
// (exactly one for a shortage of one allocation) must reach the log's file once it opens; `check`
// gets whether it loaded and the last warning. The count of failing runs.
int failEachAllocation(const std::function<bool()> &load,
                       const std::function<void(bool loaded, const std::string &warning)> &check,
                       Korvane::testing::Shortage shortage = Korvane::testing::Shortage::Once)
{
    // The log file's folder lives only for this helper's runs.
    QTemporaryDir logs;
    const QByteArray log_file = logs.filePath(QStringLiteral("editor_log.txt")).toUtf8();
    // succeeding counts how many allocations may pass before the first failure; starting at 0
    // makes the very first allocation fail.
    for (int64_t succeeding = 0;; ++succeeding) {
        SCOPED_TRACE(succeeding);
        // Empties what the log kept from earlier runs, so the file read after this run holds only
        // this run's lines.
        keptLogLines(log_file);
        Korvane::testing::LogCapture log;
        bool loaded = false;
        bool failed = false;
        {
            // The failing allocator ends with this scope, before the checks below allocate
            // anything.
            const Korvane::testing::ScopedFailingAllocation failing(succeeding, shortage);
            loaded = load();
            failed = failing.failed();
        }
        // A run in which no allocation failed is the full load, and succeeding is then the number
        // of runs that had a failure.
        if (!failed) {
            EXPECT_TRUE(loaded);
            return int(succeeding);
        }
        const std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
        EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
        // A single failed allocation must give exactly one warning; a lasting shortage must give
        // at least one.
        if (shortage == Korvane::testing::Shortage::Once)
            EXPECT_EQ(warnings.size(), 1u);
        else
            EXPECT_FALSE(warnings.empty());
        // Every captured warning must reach the log file with the "WARNING: " prefix once the file
        // opens.
        const QByteArray kept = keptLogLines(log_file);
        for (const std::string &warning : warnings)
            EXPECT_TRUE(kept.contains(("WARNING: " + warning).c_str())) << warning;
        check(loaded, warnings.empty() ? std::string() : warnings.back());
        // Stops after 20000 failing runs so a load that never finishes ends the test.
        if (succeeding >= 20000) {
            ADD_FAILURE() << "the load never ends";
            return int(succeeding);
        }
    }
}

// rfind from position 0 only matches at the start.
bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A world without meshes (a mesh that memory can't hold stays out of its node, as a broken
// one does) with surfaces, long names and a node reference to a node file that refers to another.
void writeWorldWithReferences(const QString &data)
{
    // Settings, a group with a light and a decal, a reference to parts.node and a type 42 node
    // with one surface.
    QByteArray world = "<world version=\"2.19.0.3\">\n"
                       "\t<settings render=\"guid://5c0000000000000000000000000000000000b060\"/>\n"
                       "\t<node type=\"0\" id=\"1\" name=\"group_of_things\">\n"
                       "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 4.25 -3.5 0 1</transform>\n"
                       "\t\t<node type=\"10\" id=\"2\" name=\"sunlight_main\" color=\"1 0.9 0.8 1\"/>\n"
                       "\t\t<node type=\"34\" id=\"3\" name=\"decal_on_the_wall\">\n"
                       "\t\t\t<surface index=\"0\" material=\"WOOD\" cast_shadow=\"0\"/>\n"
                       "\t\t</node>\n"
                       "\t</node>\n"
                       "\t<node type=\"3\" id=\"4\" name=\"rocks_reference\" reference=\"parts.node\"/>\n"
                       "\t<node type=\"42\" id=\"5\" name=\"grass_field\"><surface index=\"0\" material=\"WOOD\"/></node>\n"
                       "</world>\n";
    // QByteArray::replace changes both "WOOD" placeholders in place to the same GUID path before
    // writing.
    ASSERT_TRUE(writeBytes(data + "big.world", world.replace("WOOD", "guid://5c0000000000000000000000000000000000b021")));
    // parts.node has two roots, one of them holding a reference to inner.node, so loading it
    // reaches a second node file.
    ASSERT_TRUE(writeBytes(data + "parts.node",
                           "<nodes version=\"2.19.0.3\">\n"
                           "\t<node type=\"0\" id=\"1\" name=\"part_number_one\">\n"
                           "\t\t<node type=\"3\" id=\"2\" name=\"inner_reference\" reference=\"inner.node\"/>\n"
                           "\t</node>\n"
                           "\t<node type=\"50\" id=\"3\" name=\"camera_over_the_parts\" fov=\"45\"/>\n"
                           "</nodes>\n"));
    ASSERT_TRUE(writeBytes(data + "inner.node", "<nodes version=\"2.19.0.3\">\n"
                                                "\t<node type=\"11\" id=\"1\" name=\"lamp_inside_the_parts\"/>\n"
                                                "</nodes>\n"));
}

// Counts every world node, possessed ones included.
int countNodes()
{
    Vector<Ptr<Node>> nodes;
    World::getNodes(nodes);
    return nodes.size();
}

// The node reference below `node` (depth first) whose file is `file`, or an empty handle.
Ptr<NodeReference> referenceTo(const Ptr<Node> &node, const char *file)
{
    // Empty when node is not a reference.
    const Ptr<NodeReference> reference(node);
    if (reference && std::string(reference->getReferencePath()).find(file) != std::string::npos)
        return reference;
    // Possessed content is not among a reference's children, so it is searched separately.
    if (reference && reference->getReference())
        if (Ptr<NodeReference> found = referenceTo(reference->getReference(), file))
            return found;
    for (int i = 0; i < node->getNumChildren(); ++i)
        if (Ptr<NodeReference> found = referenceTo(node->getChild(i), file))
            return found;
    return {};
}

TEST_F(WorldCopyTest, MemoryRunsOutAnywhereInAWorldLoad_RefusedWithOneWarningNeverAnAbort)
{
    // Writes big.world and its two node files into the copy.
    writeWorldWithReferences(dataPath());
    // Memory short of one block, or gone for good from there on: then the handlers' warnings find
    // no memory in the log either.
    for (const Korvane::testing::Shortage shortage :
         {Korvane::testing::Shortage::Once, Korvane::testing::Shortage::Lasting}) {
        SCOPED_TRACE(int(shortage));
        // Each shortage starts with the city open, so a refusal can be told apart from a drop.
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        const int city_nodes = countNodes();
        // The warning for a load that gave up after the old world was already closed.
        const std::string refused = "World::loadWorld(): out of memory in \"big.world\" file\n";
        int kept = 0;
        int dropped = 0;
        int without_node_file = 0;
        const int failures = failEachAllocation(
            [] { return World::loadWorld("big.world"); },
            [&](bool loaded, const std::string &warning) {
                // A load that still succeeds lost only a node file's document, and the reference
                // to it stays empty.
                if (loaded) {
                    // A node file whose document memory could not hold is left out, as one that
                    // can't be read: the reference stays empty.
                    EXPECT_TRUE(startsWith(warning, "Xml::load(): out of memory in \"")) << warning;
                    EXPECT_STREQ(World::getPath(), "big.world");
                    ++without_node_file;
                } else if (World::isLoaded()) {
                    // Before the open world closed: it stays as it was.
                    EXPECT_TRUE(warning == refused ||
                                warning == "Xml::load(): out of memory in \"big.world\" file\n")
                        << warning;
                    EXPECT_STREQ(World::getPath(), "levels/city.world");
                    EXPECT_EQ(countNodes(), city_nodes);
                    ++kept;
                } else {
                    // Placing the nodes or loading their node files: the half-loaded world goes.
                    EXPECT_EQ(warning, refused);
                    EXPECT_STREQ(World::getPath(), "");
                    EXPECT_EQ(countNodes(), 0);
                    EXPECT_FALSE(World::isNode(1));
                    ++dropped;
                }
                // The next run starts with the city open again.
                if (std::string(World::getPath()) != "levels/city.world") {
                    ASSERT_TRUE(World::loadWorld("levels/city.world"));
                }
            },
            shortage);
        EXPECT_GT(kept, 20);
        EXPECT_GT(dropped, 5);
        EXPECT_GT(without_node_file, 0);
        // Every failing run falls into exactly one of the three outcomes.
        EXPECT_EQ(kept + dropped + without_node_file, failures);
        // The load that went through has both node files.
        EXPECT_TRUE(referenceTo(World::getNodeByID(4), "inner.node")->getReference());
        // 10 nodes: big.world's five plus the five that the reference to parts.node adds, the same
        // count the node-file test below finds.
        EXPECT_EQ(countNodes(), 10);
    }
}

// Memory that runs out anywhere in a save as, short of one block or gone for good: the world is
// not written, with one warning, and keeps its path; the file it was to go to is not made.
TEST_F(WorldCopyTest, MemoryRunsOutAnywhereInAWorldSave_RefusedWithOneWarningPathKept)
{
    // The save target, which must not exist after any failing run.
    const QString copy = dataPath() + "levels/copy.world";
    for (const Korvane::testing::Shortage shortage :
         {Korvane::testing::Shortage::Once, Korvane::testing::Shortage::Lasting}) {
        SCOPED_TRACE(int(shortage));
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        // A change that shows in the saved text, proving the final save is the one that wrote it.
        World::getNodeByName("tree")->setName("oak");
        const int failures = failEachAllocation([] { return World::saveWorld("levels/copy.world"); },
                                                [&](bool saved, const std::string &warning) {
                                                    EXPECT_FALSE(saved);
                                                    EXPECT_EQ(warning, "World::saveWorld(): out of memory writing "
                                                                       "\"levels/copy.world\" file\n");
                                                    EXPECT_STREQ(World::getPath(), "levels/city.world");
                                                    EXPECT_FALSE(QFile::exists(copy));
                                                },
                                                shortage);
        // After the failing runs, the final save writes the file and moves the world to its path.
        EXPECT_GT(failures, 20);
        EXPECT_STREQ(World::getPath(), "levels/copy.world");
        EXPECT_TRUE(readBytes(copy).contains("name=\"oak\""));
        // Removed so the next shortage starts without the file, as its checks require.
        ASSERT_TRUE(QFile::remove(copy));
    }
}

TEST_F(WorldCopyTest, MemoryRunsOutLoadingNodeFiles_NothingOfThemInTheWorld)
{
    writeWorldWithReferences(dataPath());
    ASSERT_TRUE(World::loadWorld("levels/city.world"));
    // An empty reference, created before counting, so only what it loads changes the count.
    const Ptr<NodeReference> reference = NodeReference::create(nullptr);
    const int before = countNodes();
    failEachAllocation(
        [&] {
            // Each run sets the path again, which loads parts.node afresh; a refused load must
            // leave none of its nodes in the world.
            reference->setReferencePath("parts.node");
            return bool(reference->getReference());
        },
        [&](bool loaded, const std::string &warning) {
            EXPECT_TRUE(startsWith(warning, "NodeReference: out of memory in \"parts.node\" file") ||
                        startsWith(warning, "Xml::load(): out of memory in \""))
                << warning;
            if (loaded)
                EXPECT_FALSE(referenceTo(reference, "inner.node")->getReference());
            else
                EXPECT_EQ(countNodes(), before);
        });
    // The final load adds five nodes: parts.node's three, inner.node's one and one more.
    EXPECT_EQ(countNodes(), before + 5);

    const auto countRoots = [] {
        Vector<Ptr<Node>> nodes;
        World::getRootNodes(nodes);
        return nodes.size();
    };
    // Each run that loads adds one root, so the count is taken again after every check.
    int roots = countRoots();
    failEachAllocation([] { return bool(World::loadNode("parts.node")); },
                       [&](bool loaded, const std::string &warning) {
                           EXPECT_TRUE(startsWith(warning, "World::loadNode(): out of memory in \"parts.node\" file") ||
                                       startsWith(warning, "Xml::load(): out of memory in \""))
                               << warning;
                           EXPECT_EQ(countRoots(), loaded ? roots + 1 : roots);
                           roots = countRoots();
                       });
    EXPECT_EQ(countRoots(), roots + 1);
}

// Counts the world hooks the engine runs.
class WorldLogic : public Korvane::EditorLogic
{
public:
    // Records the hook with the world's path at the moment the engine calls it.
    void worldInit() override { events.push_back(std::string("init ") + World::getPath()); }
    void worldShutdown() override { events.push_back(std::string("shutdown ") + World::getPath()); }

    std::vector<std::string> events;
};

TEST(WorldEngineTest, Hooks_LoadCloseAndEngineShutdown_LogicsHearThem)
{
    QTemporaryDir folder;
    // The whole project is copied so the engine starts on a writable copy.
    ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase"), folder.path()));
    WorldLogic logic;
    {
        // The engine lives for this scope; its shutdown at the end runs the last shutdown hook.
        Korvane::testing::EngineScope scope(folder.path());
        ASSERT_TRUE(scope.engine());
        scope.engine()->addEditorLogic(&logic);
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        // Saving by console moves the world to other.world, so the next shutdown reports that
        // path.
        Korvane::Console::run("world_save levels/other.world");
        Korvane::Console::run("world_load levels/other.world");
        scope.iterate();
        // The second close finds no world and adds no event.
        World::closeWorld();
        World::closeWorld();
        Korvane::Console::run("world_load levels/city.world");
        scope.iterate();
    }
    EXPECT_EQ(logic.events,
              (std::vector<std::string>{"init levels/city.world", "shutdown levels/other.world",
                                        "init levels/other.world", "shutdown levels/other.world",
                                        "init levels/city.world", "shutdown levels/city.world"}));
    // After the engine's shutdown no world is left loaded.
    EXPECT_FALSE(World::isLoaded());
}

} // namespace
