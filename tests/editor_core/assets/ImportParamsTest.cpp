/*
 * Tests as::TextureImportParams: finding a texture path's name postfix from its table, and
 * choosing a preset with image format, mipmap type and sRGB from that postfix. It also covers
 * writing the settings into an as::Collection and reading them back. The round trip shows that
 * toParams leaves keys it does not own in place, and that fromParams falls back to defaults for
 * keys that are missing.
 */
#include <editor_core/assets/ImportParams.h>

#include <gtest/gtest.h>

namespace {

using as::TextureImportParams;

TEST(TextureImportParams, Postfix_LongestOfTheTableIgnoringCase)
{
    const struct
    {
        const char *path;
        const char *postfix;
    } cases[] = {
        {"textures/tree_n.tiff", "_n"},          {"wood.png", ""},
        {"a_b_alb.tga", "_alb"},                 {"impostors/tree_baked_ao.tiff", "_baked_ao"},
        {"TREE_N.TGA", "_n"},                    {"rock_ao.png", "_ao"},
        {"folder_n/plain.png", ""},              {"tree_depth.texture", "_depth"},
        {"tree_final.png.backup.tiff", ""},      {"", ""},
    };
    // The longest match wins ("_baked_ao" over "_ao") and case is ignored. The postfix must end
    // the file name just before its last extension, so a folder name or "tree_final.png.backup"
    // gives none, and so does the empty path.
    for (const auto &c : cases)
        EXPECT_EQ(TextureImportParams::getPostfix(c.path), c.postfix) << c.path;
}

TEST(TextureImportParams, CreateFromFile_ThePresetThePostfixCallsFor)
{
    const struct
    {
        const char *path;
        const char *preset;
        int image_format;
        int mipmap;
        bool srgb;
    } cases[] = {
        {"wood.png", "Default", TextureImportParams::FORMAT_RGBA8, TextureImportParams::MIPMAP_NONE, true},
        {"wood_alb.png", "Albedo", TextureImportParams::FORMAT_RGBA8, TextureImportParams::MIPMAP_LINEAR, true},
        {"wood_N.png", "Normal", TextureImportParams::FORMAT_RG8, TextureImportParams::MIPMAP_LINEAR, false},
        {"tree_baked_ao.tiff", "Occlusion", TextureImportParams::FORMAT_R8, TextureImportParams::MIPMAP_LINEAR, false},
        {"tree_depth.texture", "Depth", TextureImportParams::FORMAT_R32F, TextureImportParams::MIPMAP_NONE, false},
    };
    for (const auto &c : cases) {
        // A path with no postfix gets the Default preset: RGBA8, no mipmaps, sRGB.
        const TextureImportParams params = TextureImportParams::createFromFile(c.path);
        EXPECT_EQ(params.getPreset(), c.preset) << c.path;
        EXPECT_EQ(params.getImageFormat(), c.image_format) << c.path;
        EXPECT_EQ(params.getMipmapType(), c.mipmap) << c.path;
        EXPECT_EQ(params.isSRGB(), c.srgb) << c.path;
    }
}

TEST(TextureImportParams, Params_RoundTripKeepingOtherKeysAndDefaultingMissingOnes)
{
    as::Collection collection;
    collection.setString(QStringLiteral("note"), QStringLiteral("kept"));
    TextureImportParams empty;
    // The collection holds only an unrelated key, so every setting comes from the defaults.
    empty.fromParams(collection);
    EXPECT_EQ(empty.getPreset(), "Default");
    EXPECT_EQ(empty.getImageFormat(), TextureImportParams::DEFAULT_IMAGE_FORMAT);

    // The "_t" postfix picks the Translucence preset; the setters that follow change format,
    // mipmaps and sRGB but not the preset, which reads back unchanged.
    TextureImportParams params = TextureImportParams::createFromFile("tree_t.tga");
    params.setImageFormat(TextureImportParams::FORMAT_RGB8);
    params.setMipmapType(TextureImportParams::MIPMAP_POINT);
    params.setSRGB(true);
    // Writes into the same collection, so "note" must survive next to the new keys.
    params.toParams(collection);
    EXPECT_EQ(collection.getString(QStringLiteral("note")), "kept");
    EXPECT_EQ(collection.getInt(TextureImportParams::IMAGE_FORMAT), TextureImportParams::FORMAT_RGB8);
    EXPECT_EQ(collection.getInt(TextureImportParams::MIPMAP), TextureImportParams::MIPMAP_POINT);

    TextureImportParams back;
    back.fromParams(collection);
    EXPECT_EQ(back.getPreset(), "Translucence");
    EXPECT_EQ(back.getImageFormat(), TextureImportParams::FORMAT_RGB8);
    EXPECT_EQ(back.getMipmapType(), TextureImportParams::MIPMAP_POINT);
    EXPECT_TRUE(back.isSRGB());
}

} // namespace
