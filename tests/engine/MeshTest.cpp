/*
 * Opens project worlds and checks the meshes their nodes hold: surface names, index and triangle
 * counts, RAM and video memory figures, and bound boxes. It also checks one mesh shared between
 * nodes, painted clutter masks, and how malformed mesh files are refused. MeshWorldTest opens a
 * data folder and a world, and tears both down after each test. meshOf finds a node by name and
 * asks it for its RAM mesh through whichever of three node types it is. Tables of expected figures
 * drive most checks.
 */
#include <korvane/KorvaneMesh.h>

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::DecalMesh;
using Korvane::FileSystem;
using Korvane::Mesh;
using Korvane::Node;
using Korvane::ObjectMesh;
using Korvane::ObjectMeshStatic;
using Korvane::Ptr;
using Korvane::World;
namespace Math = Korvane::Math;

namespace {

// Bytes of a box surface: 24 vertices x 32 + 36 indices x 4.
constexpr uint64_t BoxBytes = 24 * 32 + 36 * 4;

Ptr<Mesh> meshOf(const char *node_name)
{
    // A missing name fails the test, but execution still goes on to the type checks below.
    const Ptr<Node> node = World::getNodeByName(node_name);
    EXPECT_TRUE(node) << node_name;
    // The first typed pointer that holds the node supplies the mesh. A node of none of the three
    // types gives an empty Ptr and a recorded failure.
    if (const Ptr<ObjectMeshStatic> object{node})
        return object->getMeshCurrentRAM();
    if (const Ptr<Korvane::ObjectMeshClutter> clutter{node})
        return clutter->getMeshCurrentRAM();
    if (const Ptr<DecalMesh> decal{node})
        return decal->getMeshCurrentRAM();
    ADD_FAILURE() << node_name << " has no mesh query";
    return {};
}

std::vector<std::string> surfaceNames(const Mesh &mesh)
{
    std::vector<std::string> names;
    for (int i = 0; i < mesh.getNumSurfaces(); ++i)
        names.emplace_back(mesh.getSurfaceName(i));
    return names;
}

// A project's world, read where it lies: nothing is written there.
class MeshWorldTest : public ::testing::Test
{
protected:
    void open(const QString &data_path, const char *world)
    {
        ASSERT_TRUE(FileSystem::init(data_path.toUtf8().constData()));
        ASSERT_TRUE(World::loadWorld(world));
    }

    // Closes the world before shutting down the file system, the reverse of the order in which
    // open sets them up.
    void TearDown() override
    {
        World::closeWorld();
        FileSystem::shutdown();
    }
};

TEST_F(MeshWorldTest, Showcase_SurfacesIndicesTrianglesMemoryAndBoxes)
{
    open(testsupport::examplePath("Showcase") + "/data/", "levels/city.world");
    struct Expected
    {
        const char *node;
        std::vector<std::string> surfaces;
        int indices0;
        int triangles0;
        uint64_t memory;
        Math::dvec3 min0;
        Math::dvec3 max0;
    };
    // Memory figures are multiples of BoxBytes = 24·32 + 36·4 = 912 bytes per box surface, and the
    // decal takes 4·32 + 7·4 = 156. Triangles are indices / 3 rounded down, so 36 indices give 12
    // triangles and 7 give 2.
    const Expected table[] = {
        {"wall_a", {"wall_brick_01", "wall_brick_02", "floor"}, 36, 12, 3 * BoxBytes, {-2, -0.15, 0}, {0, 0.15, 1.5}},
        {"tree", {"trunk", "crown_01", "crown_02"}, 36, 12, 3 * BoxBytes, {-0.2, -0.2, 0}, {0.2, 0.2, 2}},
        {"ground", {"box"}, 36, 12, BoxBytes, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}},
        // Four vertices and 7 indices: the seventh starts a triangle that never completes.
        {"decal", {"decal"}, 7, 2, 4 * 32 + 7 * 4, {-0.5, -0.5, 0}, {0.5, 0.5, 0}},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.node);
        const Ptr<Mesh> mesh = meshOf(e.node);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(surfaceNames(*mesh.get()), e.surfaces);
        EXPECT_EQ(mesh->getNumCIndices(0), e.indices0);
        EXPECT_EQ(mesh->getNumTriangles(0), e.triangles0);
        EXPECT_EQ(mesh->getMemoryUsage(), e.memory);
        // Only surface 0's box is compared here; the node's box over all its surfaces is checked
        // after the loop.
        const Math::BoundBox &box = mesh->getBoundBox(0);
        ASSERT_TRUE(box.valid);
        EXPECT_NEAR(box.min.x, e.min0.x, 1e-6);
        EXPECT_NEAR(box.min.y, e.min0.y, 1e-6);
        EXPECT_NEAR(box.min.z, e.min0.z, 1e-6);
        EXPECT_NEAR(box.max.x, e.max0.x, 1e-6);
        EXPECT_NEAR(box.max.y, e.max0.y, 1e-6);
        EXPECT_NEAR(box.max.z, e.max0.z, 1e-6);
        // Nothing was drawn yet: the mesh takes no video memory.
        EXPECT_EQ(mesh->getMeshRender()->getVideoMemoryUsage(), 0u);
    }

    // One file, one mesh: both walls hold the same object, and the node's box spans its surfaces.
    EXPECT_EQ(meshOf("wall_a").get(), meshOf("wall_b").get());
    // The node's figures go beyond surface 0's box (min z −0.05 against 0, min y −1 against
    // −0.15), so the other surfaces are included.
    const Math::BoundBox wall = World::getNodeByName("wall_a")->getBoundBox();
    EXPECT_NEAR(wall.min.z, -0.05, 1e-6);
    EXPECT_NEAR(wall.max.x, 2.0, 1e-6);
    EXPECT_NEAR(wall.min.y, -1.0, 1e-6);
    const Ptr<ObjectMeshStatic> wall_a{World::getNodeByName("wall_a")};
    EXPECT_EQ(wall_a->getNumTriangles(2), 12);
    // A node without geometry reports an invalid box.
    EXPECT_FALSE(World::getNodeByName("sun")->getBoundBox().valid);
}

TEST_F(MeshWorldTest, PaintedMasks_HeldAsCopiesAndHandedOut)
{
    open(testsupport::examplePath("Showcase") + "/data/", "levels/city.world");
    const Ptr<Korvane::ObjectMeshClutter> clutter{World::getNodeByName("bushes")};
    ASSERT_TRUE(clutter);
    const Ptr<Korvane::Image> image_out = Korvane::Image::create();
    const Ptr<Mesh> mesh_out = Mesh::create();
    ASSERT_TRUE(mesh_out->getMeshRender());
    EXPECT_EQ(mesh_out->getNumSurfaces(), 0);
    // Each getter returns 1 when a mask is held and copied into the out object, and 0 when none
    // has been painted.
    EXPECT_EQ(clutter->getMaskImage(image_out), 0) << "none painted";
    EXPECT_EQ(clutter->getMaskMesh(mesh_out), 0);

    const Ptr<Korvane::Image> painted = Korvane::Image::create(8, 4, Korvane::Image::FORMAT_R8);
    clutter->setMaskImage(painted, 1);
    // The painter goes on painting its own image; the clutter keeps what it was given.
    ASSERT_TRUE(painted->resize(2, 2, Korvane::Image::FILTER_LINEAR));
    ASSERT_EQ(clutter->getMaskImage(image_out), 1);
    EXPECT_EQ(image_out->getWidth(), 8);
    EXPECT_EQ(image_out->getHeight(), 4);
    EXPECT_EQ(image_out->getFormat(), Korvane::Image::FORMAT_R8);

    clutter->setMaskMesh(meshOf("wall_a"), 1);
    ASSERT_EQ(clutter->getMaskMesh(mesh_out), 1);
    EXPECT_EQ(surfaceNames(*mesh_out.get()), surfaceNames(*meshOf("wall_a").get()));
    EXPECT_EQ(mesh_out->getMemoryUsage(), meshOf("wall_a")->getMemoryUsage());
    EXPECT_EQ(mesh_out->getBoundBox(2).min, meshOf("wall_a")->getBoundBox(2).min);

    // Empty ones take a painted mask away.
    clutter->setMaskImage(Korvane::Image::create(), 1);
    clutter->setMaskMesh(Mesh::create(), 1);
    EXPECT_EQ(clutter->getMaskImage(image_out), 0);
    EXPECT_EQ(clutter->getMaskMesh(mesh_out), 0);
}

TEST_F(MeshWorldTest, ProfilerFixture_OverridesSharingAndMissingMeshes)
{
    open(testsupport::dataPath("projects/profiler") + "/data/", "levels/profiler.world");
    struct Expected
    {
        const char *node;
        bool has_mesh;
        int node_surfaces;
        uint64_t ram;
        uint64_t vram;
        int triangles0;
    };
    // static_a and big report video memory before anything is drawn, and big claims 1.5 billion
    // triangles in one surface. clutter, whose mesh file has no .meta, keeps the plain box
    // figures.
    const Expected table[] = {
        {"static_a", true, 3, 3 * BoxBytes, 524288, 12},
        {"big", true, 1, 104857600, 2097152, 1500000000},
        {"clutter", true, 1, BoxBytes, 0, 12},  // the mesh file without a .meta
        {"empty_object", true, 0, 0, 0, 0},
        {"missing_mesh", false, 2, 0, 0, 0},  // the document's two surfaces stay
        {"decal", true, 1, 4 * 32 + 7 * 4, 0, 2},
        {"decal_empty_mesh", true, 1, 0, 0, 0},
        {"decal_no_mesh", false, 1, 0, 0, 0},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.node);
        const Ptr<Node> node = World::getNodeByName(e.node);
        ASSERT_TRUE(node);
        const Ptr<ObjectMesh> object{node};
        const Ptr<Mesh> mesh = meshOf(e.node);
        EXPECT_EQ(bool(mesh), e.has_mesh);
        // Nodes that are not ObjectMesh skip the surface checks; their mesh, if there is one, is
        // still checked below.
        if (object) {
            EXPECT_EQ(object->getNumSurfaces(), e.node_surfaces);
            // A node with no surfaces has no surface 0 to ask for triangles.
            if (e.node_surfaces > 0) {
                EXPECT_EQ(object->getNumTriangles(0), e.triangles0);
            }
        }
        if (!mesh)
            continue;
        EXPECT_EQ(mesh->getMemoryUsage(), e.ram);
        EXPECT_EQ(mesh->getMeshRender()->getVideoMemoryUsage(), e.vram);
    }
    EXPECT_EQ(meshOf("static_a").get(), meshOf("static_b").get());
    EXPECT_EQ(meshOf("decal_empty_mesh")->getNumSurfaces(), 0);
    // A surface of the document beyond the mesh has no geometry.
    const Ptr<ObjectMeshStatic> missing{World::getNodeByName("missing_mesh")};
    EXPECT_FALSE(missing->getBoundBox(1).valid);
}

TEST_F(MeshWorldTest, BadFiles_RefusedWithOneWarningNamingTheFile)
{
    open(testsupport::dataPath("projects/profiler") + "/data/", "levels/profiler.world");
    const char *const refused[] = {
        "meshes/bad/numbers.mesh",
        "meshes/bad/index.mesh",
        "meshes/bad/nonfinite.mesh",
        "meshes/bad/box.mesh",
        "meshes/bad/not_a_mesh.mesh",
    };
    for (const char *path : refused) {
        SCOPED_TRACE(path);
        Korvane::testing::LogCapture log;
        const Ptr<ObjectMeshStatic> object = ObjectMeshStatic::create(path);
        EXPECT_FALSE(object->getMeshCurrentRAM());
        EXPECT_FALSE(object->getMeshCurrentVRAM());
        EXPECT_EQ(object->getNumSurfaces(), 0);
        const std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The single warning must contain the path exactly as given, so the refused file can be
        // found from the log.
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        // Read once: a second node of the file neither reads nor warns again.
        log.clear();
        // The refusal is kept per path: a second create gets no mesh and logs nothing at all.
        EXPECT_FALSE(ObjectMeshStatic::create(path)->getMeshCurrentRAM());
        EXPECT_TRUE(log.lines().empty());
    }

    // Overrides that are no counts are ignored, one warning each; the geometry stays.
    Korvane::testing::LogCapture log;
    const Ptr<ObjectMeshStatic> object = ObjectMeshStatic::create("meshes/bad/overrides.mesh");
    const Ptr<Mesh> mesh = object->getMeshCurrentRAM();
    ASSERT_TRUE(mesh);
    // Three overrides are ignored, one warning each, while memory, video memory and triangles keep
    // the box geometry's own figures.
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 3u);
    EXPECT_EQ(mesh->getMemoryUsage(), BoxBytes);
    EXPECT_EQ(mesh->getMeshRender()->getVideoMemoryUsage(), 0u);
    EXPECT_EQ(object->getNumTriangles(0), 12);
}

} // namespace
