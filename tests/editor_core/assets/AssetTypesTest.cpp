/*
 * Checks the as:: asset type tables against a local copy: for each code 0 to 27 its pretty name
 * and extensions, lookups from extension to type, the rules by which a path gets a type, and how
 * runtime types map to asset types and source runtimes. Table is walked in code order, and the
 * concatenation of its extension lists must equal as::getRegisteredExtensions() exactly. That
 * makes both the order of types and the order of extensions within a type part of the expected
 * contract.
 */
#include <editor_core/assets/AssetTypes.h>

#include <QSet>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

struct TypeRow
{
    int code;
    const char *pretty_name;
    QStringList extensions;
};

// Code 0 has an empty name and no extensions; each extension may appear in only one row.
const TypeRow Table[] = {
    {0, "", {}},
    {1, "Node", {"node"}},
    {2, "Mesh", {"mesh"}},
    {3, "Mesh Animation", {"anim"}},
    {4, "Material", {"mat"}},
    {5, "Property", {"prop"}},
    {6, "Texture", {"png", "jpg", "jpeg", "tga", "tif", "tiff", "dds", "psd", "exr", "texture"}},
    {7, "Model", {"model"}},
    {8, "Script", {"ypk", "h"}},
    {9, "Node Layer", {"layer"}},
    {10, "Track", {"track"}},
    {11, "Font", {"ttf", "otf"}},
    {12, "Sound", {"wav", "ogg", "mp3", "flac"}},
    {13, "Path", {"path"}},
    {14, "Render Settings", {"render"}},
    {15, "Sound Settings", {"sound"}},
    {16, "Physics Settings", {"physics"}},
    {17, "Landscape Layer Map", {"lmap"}},
    {18, "World", {"world"}},
    {19, "Video", {"ogv", "mp4"}},
    {20, "GUI", {"ui"}},
    {21, "Shader", {"shader"}},
    {22, "C# Component", {"cs"}},
    {23, "Point Cloud", {"ply"}},
    {24, "C# Component Preset", {"cpreset"}},
    {25, "Package", {"zpackage"}},
    {26, "Material Graph", {"mgraph"}},
    {27, "Material Subgraph", {"msubgraph"}},
};

TEST(AssetTypesTest, AssetTypes_EveryCode_HasItsNameAndExtensionsInOrder)
{
    QStringList all;
    for (const TypeRow &row : Table) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(as::typeToPrettyString(row.code), QLatin1String(row.pretty_name));
        EXPECT_EQ(as::getRegisteredExtensions(row.code), row.extensions);
        for (const QString &extension : row.extensions)
            EXPECT_EQ(as::typeFromExtension(extension), row.code);
        all += row.extensions;
    }
    EXPECT_EQ(as::getRegisteredExtensions(), all);
    // If the set is smaller than the list, some extension belongs to two types and
    // typeFromExtension could not tell them apart.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    // -1 sits below the table, 28 is one past the last code and 1000 is far beyond it; all give an
    // empty name and no extensions.
    for (const int outside : {-1, 28, 1000}) {
        EXPECT_EQ(as::typeToPrettyString(outside), QString());
        EXPECT_TRUE(as::getRegisteredExtensions(outside).isEmpty());
    }
}

TEST(AssetTypesTest, AssetTypes_FixedLists_HoldTheirExtensions)
{
    EXPECT_EQ(as::META_EXTENSION, "meta");
    EXPECT_THAT(as::getAllowedExtensionsForConfigsDirectory(), ElementsAre("boot", "json"));
    EXPECT_THAT(as::getSupportedPackagesExtensions(), ElementsAre("pkq"));
    // addAExt appends ".meta" to the whole path, keeping the original extension.
    EXPECT_EQ(as::addAExt("/p/data/a.png"), "/p/data/a.png.meta");
}

TEST(AssetTypesTest, AssetTypes_TypeFromPath_LowerCasesAndSkipsMetasAndRuntimes)
{
    // Extensions are matched lower-cased and only the last one counts: "archive.tar.mesh" is MESH,
    // while "wood.png.meta" ends in the meta extension and gets BEGIN. Paths under ".runtimes",
    // relative or absolute, also give BEGIN. So does ".png", which has no name before its dot.
    const std::pair<const char *, int> cases[] = {
        {"textures/Wood.PNG", as::TEXTURE},
        {"/p/data/levels/city.world", as::WORLD},
        {"C:\\p\\data\\a.Mat", as::MATERIAL},
        {"textures/wood.png.meta", as::BEGIN},
        {".runtimes/5c/5c00.texture", as::BEGIN},
        {"/p/data/.runtimes/5c/5c00.mesh", as::BEGIN},
        {"readme.txt", as::BEGIN},
        {"noextension", as::BEGIN},
        {".png", as::BEGIN},
        {"archive.tar.mesh", as::MESH},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(as::typeFromPath(QString::fromUtf8(entry.first)), entry.second) << entry.first;
}

TEST(AssetTypesTest, AssetTypes_RuntimeTypes_MapToAssetTypesAndSources)
{
    // Runtime type, the asset type it stands for, the source runtime type of that asset type.
    const int cases[][3] = {
        {as::RUNTIME_FILE, as::BEGIN, as::RUNTIME_FILE},
        {as::RUNTIME_MESH, as::MESH, as::RUNTIME_MESH},
        {as::RUNTIME_MESH_ANIMATION, as::MESH_ANIMATION, as::RUNTIME_MESH_ANIMATION},
        {as::RUNTIME_NODE, as::NODE, as::RUNTIME_NODE},
        {as::RUNTIME_TEXTURE, as::TEXTURE, as::RUNTIME_FILE},
        {as::RUNTIME_MATERIAL, as::MATERIAL, as::RUNTIME_MATERIAL},
        {as::RUNTIME_PROPERTY, as::PROPERTY, as::RUNTIME_PROPERTY},
        {7, as::BEGIN, as::RUNTIME_FILE},
    };
    // Texture runtimes come from a plain file source, while mesh, animation, node, material and
    // property runtimes are their own source. Code 7 maps to BEGIN, whose source is RUNTIME_FILE.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry[0]);
        EXPECT_EQ(as::typeFromRuntimeType(entry[0]), entry[1]);
        EXPECT_EQ(as::sourceRuntimeType(entry[1]), entry[2]);
    }
    // WORLD has no runtime type of its own and also falls back to RUNTIME_FILE.
    EXPECT_EQ(as::sourceRuntimeType(as::WORLD), as::RUNTIME_FILE);
}

} // namespace
