/*
 * Checks that flattening a list of root nodes yields each node once, in pre-order. It also checks
 * that following references adds the nodes of referenced node files, while plain child mode does
 * not.
 */
#include <editor_core/nodes/FlattenHierarchy.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneWorld.h>
#include <testsupport/Paths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using core::utils::VisitNodesMode;
using Korvane::Node;
using Korvane::Ptr;
using Korvane::Vector;
using Korvane::World;

namespace {

std::vector<std::string> namesOf(const Vector<Ptr<Node>> &nodes)
{
    std::vector<std::string> names;
    for (const Ptr<Node> &node : nodes)
        names.emplace_back(node->getName());
    return names;
}

TEST(FlattenHierarchyTest, ReferenceOfDepthTwo_PreOrderEachNodeOnce)
{
    // The profiler fixture's "outer_ref" loads outer.node, which references inner.node.
    ASSERT_TRUE(Korvane::FileSystem::init((testsupport::dataPath("projects/profiler") + "/data/").toUtf8().constData()));
    ASSERT_TRUE(World::loadWorld("levels/profiler.world"));
    const Ptr<Node> reference = World::getNodeByName("outer_ref");
    const Ptr<Node> light = World::getNodeByName("light");
    ASSERT_TRUE(reference && light);

    // A root given twice, and a node inside another root's hierarchy, come once.
    const Vector<Ptr<Node>> roots{light, reference, World::getNodeByName("outer_box"), light};
    // light comes once although it is given twice, and outer_box, which is also given as a root,
    // appears only once.
    EXPECT_EQ(namesOf(core::utils::getFlattenHierarchy(roots, VisitNodesMode::WithReferences)),
              (std::vector<std::string>{"light", "outer_ref", "outer", "outer_box", "inner_ref", "inner_box"}));
    // In child mode the content of outer_ref's reference is not entered, and each root still comes
    // once.
    EXPECT_EQ(namesOf(core::utils::getFlattenHierarchy(roots, VisitNodesMode::Children)),
              (std::vector<std::string>{"light", "outer_ref", "outer_box"}));
    // An empty root list gives an empty result.
    EXPECT_TRUE(core::utils::getFlattenHierarchy({}, VisitNodesMode::WithReferences).empty());

    World::closeWorld();
    Korvane::FileSystem::shutdown();
}

} // namespace
