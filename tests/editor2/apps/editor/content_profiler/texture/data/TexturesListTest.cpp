/*
 * Tests TexturesList, which keeps texture rows joined with the project's assets. addFromLog and
 * addNotLoaded take a printed path and return false, adding nothing, when it names neither an
 * asset nor an existing file; updateAsset and removeAsset act on all rows of one asset GUID and
 * return false when no row changed. guidOf looks up an asset's GUID by its data-relative path, and
 * paths collects the row paths in list order.
 */
#include <content_profiler/texture/data/TexturesList.h>

#include <editor_core/assets/AssetManager.h>
#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

using tprof::TextureItem;
using tprof::TexturesList;

namespace {

class TexturesListTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture_.isValid()); }

    Korvane::KGUID guidOf(const QString &relative) const
    {
        return fixture_.assetManager()->asset(fixture_.dataPath() + relative).getGUID();
    }

    QStringList paths() const
    {
        QStringList result;
        for (int i = 0; i < list_.count(); ++i)
            result << list_.at(i).path;
        return result;
    }

    testsupport::ProjectFixture fixture_{QStringLiteral("Showcase")};
    TexturesList list_{fixture_.assetManager()};
};

TEST_F(TexturesListTest, JoinsPrintedPathsWithAssetsFilesOrNothing)
{
    const QString plain = fixture_.dataPath() + "readme.txt";
    EXPECT_TRUE(list_.addFromLog("textures/wood_alb.png", "RGBA8", 1536, 2048, 64, 32));
    // The leading "/data/" is stripped, giving "core/textures/white.png", and the core flag is
    // set.
    EXPECT_TRUE(list_.addFromLog("/data/core/textures/white.png", "RGBA8", 10, 20, 4, 4));
    // A file that is no asset gets no GUID, and its extension comes from the file name.
    EXPECT_TRUE(list_.addFromLog(plain, "R8", 1, 2, 1, 1));
    // A path with neither asset nor file returns false and adds no row, which the count of 4
    // confirms.
    EXPECT_FALSE(list_.addFromLog("textures/missing.png", "R8", 1, 2, 1, 1));
    EXPECT_TRUE(list_.addNotLoaded("textures/rock_alb.png"));
    EXPECT_FALSE(list_.addNotLoaded("textures/missing.png"));
    ASSERT_EQ(list_.count(), 4);

    const TextureItem &asset = list_.at(0);
    EXPECT_EQ(asset.guid, guidOf("textures/wood_alb.png"));
    EXPECT_EQ(asset.path, "textures/wood_alb.png");
    EXPECT_EQ(asset.extension, "png");
    EXPECT_EQ(asset.format, "RGBA8");
    EXPECT_EQ(asset.ram_usage, 1536u);
    EXPECT_EQ(asset.vram_usage, 2048u);
    EXPECT_EQ(asset.texture_width, 64);
    EXPECT_EQ(asset.texture_height, 32);
    EXPECT_FALSE(asset.is_core);
    EXPECT_TRUE(asset.isLoaded());

    const TextureItem &core = list_.at(1);
    EXPECT_EQ(core.path, "core/textures/white.png");
    EXPECT_TRUE(core.is_core);

    const TextureItem &file = list_.at(2);
    EXPECT_FALSE(file.guid.isValid());
    EXPECT_EQ(file.path, plain);
    EXPECT_EQ(file.extension, "txt");
    EXPECT_FALSE(file.is_core);

    // A not-loaded row keeps its asset's GUID but has an empty format and zero sizes.
    const TextureItem &not_loaded = list_.at(3);
    EXPECT_EQ(not_loaded.guid, guidOf("textures/rock_alb.png"));
    EXPECT_TRUE(not_loaded.format.isEmpty());
    EXPECT_EQ(not_loaded.ram_usage + not_loaded.vram_usage, 0u);
    EXPECT_EQ(not_loaded.texture_width + not_loaded.texture_height, 0);
    EXPECT_FALSE(not_loaded.isLoaded());
}

TEST_F(TexturesListTest, RowsOfOneAssetAreRemovedInOrderAndFollowItsMove)
{
    const Korvane::KGUID wood = guidOf("textures/wood_alb.png");
    list_.addNotLoaded("textures/rock_alb.png");
    list_.addNotLoaded("textures/wood_alb.png");
    list_.addNotLoaded("textures/wood_n.png");
    // The "/data/" form resolves to the same asset, so rows 1 and 3 both belong to wood.
    list_.addFromLog("/data/textures/wood_alb.png", "RGBA8", 1, 1, 1, 1);
    list_.addNotLoaded("textures/rock_alb_old.png");

    ASSERT_TRUE(fixture_.assetManager()->move(wood, fixture_.dataPath() + "textures/moved/Wood.PNG"));
    // Both wood rows take the new path; the extension is lower-cased from "PNG" and the logged
    // format stays.
    EXPECT_TRUE(list_.updateAsset(wood));
    EXPECT_EQ(list_.at(1).path, "textures/moved/Wood.PNG");
    EXPECT_EQ(list_.at(3).path, "textures/moved/Wood.PNG");
    EXPECT_EQ(list_.at(3).extension, "png");
    EXPECT_EQ(list_.at(3).format, "RGBA8");
    // A second update changes nothing and returns false.
    EXPECT_FALSE(list_.updateAsset(wood));

    // Both wood rows go and the others keep their order; a second remove and an update of the
    // removed asset return false.
    EXPECT_TRUE(list_.removeAsset(wood));
    EXPECT_EQ(paths(), QStringList({"textures/rock_alb.png", "textures/wood_n.png", "textures/rock_alb_old.png"}));
    EXPECT_FALSE(list_.removeAsset(wood));
    EXPECT_FALSE(list_.updateAsset(wood));

    list_.clear();
    // Clearing an empty list is allowed.
    list_.clear();
    EXPECT_EQ(list_.count(), 0);
}

} // namespace
