#include <cleaner/ui/CleanerWindow.h>

#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

namespace {

Korvane::KGUID guid(const char *text)
{
    Korvane::KGUID id;
    id.setString(text);
    return id;
}

const Korvane::KGUID A = guid("5c0000000000000000000000000000000000a001");
const Korvane::KGUID B = guid("5c0000000000000000000000000000000000a002");

// The window on a copy of Showcase: its similar-assets tab prepares its material previews with
// the engine.
class CleanerWindowTest : public ::testing::Test
{
protected:
    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    cleaner::CleanerWindow window_{project_.assetManager(), nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr};
};

TEST_F(CleanerWindowTest, AddUsedAsset_PerTool_KeepsOrderAndDuplicates)
{
    window_.addUsedAsset("impostors", A);
    window_.addUsedAsset("impostors", B);
    window_.addUsedAsset("impostors", A);
    window_.addUsedAsset("grabber", B);

    EXPECT_EQ(window_.usedAssets("impostors"), (Korvane::Vector<Korvane::KGUID>{A, B, A}));
    EXPECT_EQ(window_.usedAssets("grabber"), (Korvane::Vector<Korvane::KGUID>{B}));
    EXPECT_TRUE(window_.isUsedAsset(A));
}

TEST_F(CleanerWindowTest, ClearUsedAssets_OneTool_LeavesTheOthers)
{
    window_.addUsedAsset("impostors", A);
    window_.addUsedAsset("grabber", B);

    window_.clearUsedAssets("impostors");
    window_.clearUsedAssets("unknown");

    EXPECT_TRUE(window_.usedAssets("impostors").empty());
    EXPECT_FALSE(window_.isUsedAsset(A));
    EXPECT_TRUE(window_.isUsedAsset(B));
}

TEST(CleanerWindowDeathTest, AddUsedAsset_EmptyGuid_Aborts)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    cleaner::CleanerWindow window(project.assetManager(), nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr);
    EXPECT_DEATH(window.addUsedAsset("impostors", Korvane::KGUID()), "ASSERTION FAILED: asset_id.isValid\\(\\)");
}

} // namespace
