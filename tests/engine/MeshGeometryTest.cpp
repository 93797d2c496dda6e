/*
 * Loads meshes into static mesh nodes and checks the world bound boxes and spheres that a node and
 * its parent gather. It covers a scaled, rotated transform and degenerate transforms, and checks
 * that broken mesh files are refused with a log line naming them.
 */
#include "RenderFixture.h"

#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <cmath>
#include <limits>

using Korvane::Node;
using Korvane::NodeDummy;
using Korvane::ObjectMeshStatic;
using Korvane::Ptr;
namespace Math = Korvane::Math;

namespace {

void expectNear(const Math::dvec3 &got, const Math::dvec3 &expected, const char *what)
{
    EXPECT_NEAR(got.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-6) << what;
}

} // namespace

TEST_F(RenderFixture, TreeBoundsFollowAScaledRotatedNode)
{
    const QString tree = testsupport::examplePath(QStringLiteral("Showcase/data/meshes/tree.mesh"));
    const Ptr<ObjectMeshStatic> node = ObjectMeshStatic::create(qUtf8Printable(tree));
    ASSERT_EQ(node->getNumSurfaces(), 3);
    // 90 degrees about Z (x becomes y), twice the size, 10 along X.
    Math::dmat4 t;
    // The columns are the images of local X, Y and Z. Local x goes to world y and local y goes to
    // world −x, each doubled, so world x = 10 − 2·ly, world y = 2·lx and world z = 2·lz.
    t.setColumn3(0, {0.0, 2.0, 0.0});
    t.setColumn3(1, {-2.0, 0.0, 0.0});
    t.setColumn3(2, {0.0, 0.0, 2.0});
    t.setTranslate({10.0, 0.0, 0.0});
    node->setTransform(t);

    // Under a parent too: the hierarchy bounds gather what is below.
    const Ptr<NodeDummy> parent = NodeDummy::create();
    node->setParent(parent);
    const Math::BoundBox box = parent->getHierarchyWorldBoundBox(false);
    expectNear(box.min, {8.4, -2.0, 0.0}, "minimum");
    expectNear(box.max, {11.8, 1.8, 6.8}, "maximum");
    const Math::BoundSphere sphere = parent->getHierarchyWorldBoundSphere(false);
    // The centre is the midpoint of the box; for example, (8.4 + 11.8) / 2 = 10.1.
    expectNear(sphere.center, {10.1, -0.1, 3.4}, "centre");
    // The farthest surface-box corner from the centre.
    EXPECT_NEAR(sphere.radius, 3.9064049969249215, 1e-6);
    EXPECT_EQ(parent->getWorldBoundSphere().radius, 0.0) << "the parent has no geometry of its own";
    EXPECT_NEAR(node->getWorldBoundSphere().radius, sphere.radius, 1e-9);

    // Disabled parts count only when asked to.
    node->setEnabled(false, 1);
    node->setEnabled(false, 2);
    // Passing true skips disabled surfaces, so only surface 0 is left, and it reaches y = 0.4 in
    // world space.
    EXPECT_NEAR(parent->getHierarchyWorldBoundBox(true).max.y, 0.4, 1e-6);
    node->setEnabled(false);
    // With the whole node disabled nothing is left: the box is invalid and the sphere radius is 0.
    // Passing false still counts the node.
    EXPECT_FALSE(parent->getHierarchyWorldBoundBox(true).valid);
    EXPECT_EQ(parent->getHierarchyWorldBoundSphere(true).radius, 0.0);
    EXPECT_TRUE(parent->getHierarchyWorldBoundBox(false).valid);
}

TEST_F(RenderFixture, ZeroSizeAndNonFiniteBoundsGiveRadiusZero)
{
    const Ptr<ObjectMeshStatic> node = tower();
    Math::dmat4 collapsed;
    collapsed.setColumn3(0, {0.0, 0.0, 0.0});
    collapsed.setColumn3(1, {0.0, 0.0, 0.0});
    collapsed.setColumn3(2, {0.0, 0.0, 0.0});
    node->setTransform(collapsed);
    // Zeroed axes collapse the bounds to a point, which gives radius 0.
    EXPECT_EQ(node->getHierarchyWorldBoundSphere(false).radius, 0.0);
    Math::dmat4 broken;
    broken.setTranslate({std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0});
    node->setTransform(broken);
    // A NaN translation makes the bounds non-finite, and this also comes out as radius 0.
    EXPECT_EQ(node->getHierarchyWorldBoundSphere(false).radius, 0.0);
}

TEST_F(RenderFixture, MeshesWithBadIndicesOrVerticesAreRefusedByName)
{
    for (const char *name : {"meshes/bad_index.mesh", "meshes/bad_vertex.mesh"}) {
        Korvane::testing::LogCapture log;
        const Ptr<ObjectMeshStatic> node = ObjectMeshStatic::create(name);
        EXPECT_EQ(node->getNumSurfaces(), 0) << name;
        EXPECT_TRUE(log.contains(name)) << name << ": " << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_EQ(node->getHierarchyWorldBoundSphere(false).radius, 0.0) << name;
    }
    // A mesh that loads: the tower's three surfaces, its +Y face without normals of its own.
    EXPECT_EQ(tower()->getNumSurfaces(), 3);
}
