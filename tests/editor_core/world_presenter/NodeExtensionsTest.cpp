/*
 * Tests that node extension flags stored in the city world's document are set when the world loads
 * and are dropped when it closes, with the extensions driven by editor logic registered on the
 * engine for the length of the test.
 */
#include <editor_core/world_presenter/NodeExtensions.h>

#include <editor_core/engine/EditorLogic.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneWorld.h>

#include <gtest/gtest.h>

TEST(NodeExtensions, WorldInit_FlagsStoredInTheDocumentAreSet_AndGoWithTheWorld)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    EditorLogic logic;
    Korvane::Engine::get()->addEditorLogic(&logic);
    world::NodeExtensions extensions(&logic);
    extensions.init();

    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    const int spin = Korvane::World::getNodeByName("spin")->getID();
    const int tree = Korvane::World::getNodeByName("tree")->getID();
    EXPECT_TRUE(extensions.checkExtension(spin, 2));
    EXPECT_FALSE(extensions.checkExtension(spin, 1));
    EXPECT_FALSE(extensions.checkExtension(tree, 2));

    Korvane::World::closeWorld();
    // After the close the same node ID no longer reports the flag.
    EXPECT_FALSE(extensions.checkExtension(spin, 2));
    Korvane::Engine::get()->removeEditorLogic(&logic);
}
