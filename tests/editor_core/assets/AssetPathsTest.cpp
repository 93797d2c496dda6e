/*
 * Checks that core::toGUID maps a path to the GUID of the asset it belongs to, using a Showcase
 * project fixture whose asset manager is put in the global depr::g for each test. Data-relative
 * paths, absolute paths under the project's data directory, and GUID paths of an asset or of one
 * of its runtimes all resolve to that asset. Unknown GUIDs, non-asset files, missing files,
 * folders and the empty string give KGUID::empty. A second test clears the global to show toGUID
 * then returns empty as well.
 */
#include <editor_core/assets/AssetPaths.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>

#include <gtest/gtest.h>

namespace {

using Korvane::KGUID;

const KGUID WoodAlbedo = KGUID::fromString("5c0000000000000000000000000000000000a010");
const KGUID WoodAlbedoTexture = KGUID::fromString("5c0000000000000000000000000000000000c010");

QString guidPath(const KGUID &guid)
{
    return QString::fromLatin1(Korvane::FileSystem::makeGUIDPath(guid).get());
}

class AssetPathsTest : public testing::Test
{
protected:
    // The destructor sets the global back to nullptr because the fixture member is destroyed right
    // after, and a later test must not see a dangling manager.
    AssetPathsTest() { depr::g.asset_manager = project.assetManager(); }
    ~AssetPathsTest() override { depr::g.asset_manager = nullptr; }

    testsupport::ProjectFixture project{QStringLiteral("Showcase")};
};

TEST_F(AssetPathsTest, ToGUID_PathsOfAssetsAndOthers_AssetGUIDOrEmpty)
{
    ASSERT_TRUE(project.isValid());
    const struct
    {
        QString path;
        KGUID expected;
    } cases[] = {
        {QStringLiteral("textures/wood_alb.png"), WoodAlbedo},
        {project.dataPath() + QStringLiteral("textures/wood_alb.png"), WoodAlbedo},
        {guidPath(WoodAlbedo), WoodAlbedo},
        // A runtime's GUID path names the asset that owns it.
        {guidPath(WoodAlbedoTexture), WoodAlbedo},
        {guidPath(KGUID::generate()), KGUID::empty},
        {QStringLiteral("readme.txt"), KGUID::empty},
        {QStringLiteral("textures/missing.png"), KGUID::empty},
        {QStringLiteral("textures"), KGUID::empty},
        {QString(), KGUID::empty},
    };
    // The path is streamed so a failing case can be told apart from the others.
    for (const auto &c : cases)
        EXPECT_EQ(core::toGUID(c.path), c.expected) << qPrintable(c.path);
}

TEST_F(AssetPathsTest, ToGUID_NoAssetManager_Empty)
{
    // Overrides what the constructor set; the destructor's reset is then harmless.
    depr::g.asset_manager = nullptr;
    EXPECT_EQ(core::toGUID(QStringLiteral("textures/wood_alb.png")), KGUID::empty);
}

} // namespace
