/*
 * Tests that each asset-creation entry point writes its file into a folder of the project's data
 * path, imports it with the expected asset type, and picks a numbered name when the plain name is
 * taken. The kinds table pairs each creator with the file name it should produce first and the
 * type the asset manager must report, so one loop covers every menu entry. Other tests read the
 * written files back to check the names inside them, and check refused folders and out-of-range
 * type numbers. Those refusal tests compare sorted listings of the whole project taken before and
 * after, to show that nothing at all was written. gtest builds a new AssetCreationTest object for
 * each test, so each test gets its own ProjectFixture on the "Showcase" sample.
 */
#include <editor_core/creation/AssetFileWriters.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/terrain/LandscapeLayerMap.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneWorld.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using as::AssetManager;
using Creator = std::function<QString(AssetManager *, const QString &)>;

// One row of the kinds table: the label shown by SCOPED_TRACE, the creator, the file name expected
// from the first call, and the type number that the imported asset's getType() must return.
struct Kind
{
    const char *label;
    Creator create;
    const char *file_name;
    int type;
};

// The landscape map is written by the terrain code and imported by its caller, as the Create
// menu does.
QString createLandscapeMap(AssetManager *manager, const QString &folder)
{
    // An empty path means the terrain code refused, as the NumberOutsideTheMenus test shows, so
    // the import is skipped and the empty string goes back to the caller as the failure result.
    const QString path = terrain::createEmptyLandscapeMap(folder, QStringLiteral("LandscapeLayerMap.lmap"));
    if (!path.isEmpty())
        manager->importSync(path, as::Collection());
    return path;
}

// Binds the type number so the call fits the two-argument Creator signature; the table uses
// numbers 0 to 6.
Creator baseMaterial(int type)
{
    return [type](AssetManager *manager, const QString &folder) { return creation::createBaseMaterial(manager, folder, type); };
}

// Same binding for shaders; the table uses numbers 0 to 3.
Creator shader(int type)
{
    return [type](AssetManager *manager, const QString &folder) { return creation::createShader(manager, folder, type); };
}

const std::vector<Kind> &everyKind()
{
    // A function-local static, built on first use and shared by every test. All kinds are created
    // in one folder, so each row needs a file name distinct from the others.
    static const std::vector<Kind> kinds = {
        {"material graph", creation::createMaterialGraph, "MaterialGraph.mgraph", 26},
        {"material subgraph", creation::createMaterialSubgraph, "MaterialSubgraph.msubgraph", 27},
        {"inheriting material", creation::createInheritedMaterial, "Material.mat", 4},
        {"mesh opaque", baseMaterial(0), "MeshOpaque.mat", 4},
        {"mesh opaque tessellated", baseMaterial(1), "MeshOpaqueTessellated.mat", 4},
        {"mesh transparent", baseMaterial(2), "MeshTransparent.mat", 4},
        {"mesh transparent tessellated", baseMaterial(3), "MeshTransparentTessellated.mat", 4},
        {"mesh unlit", baseMaterial(4), "MeshUnlit.mat", 4},
        {"mesh unlit tessellated", baseMaterial(5), "MeshUnlitTessellated.mat", 4},
        {"decal", baseMaterial(6), "Decal.mat", 4},
        {"custom post", creation::createPostMaterial, "CustomPost.mat", 4},
        {"compute shader", shader(0), "ComputeShader.shader", 21},
        {"fragment shader", shader(1), "FragmentShader.shader", 21},
        {"geometry shader", shader(2), "GeometryShader.shader", 21},
        {"vertex shader", shader(3), "VertexShader.shader", 21},
        {"property", creation::createProperty, "Property.prop", 5},
        {"engine script", creation::createScript, "Script.ypk", 8},
        {"world", creation::createWorld, "World.world", 18},
        {"C# component", creation::createComponent, "NewComponent.cs", 22},
        {"landscape layer map", createLandscapeMap, "LandscapeLayerMap.lmap", 17},
    };
    return kinds;
}

// "MaterialGraph.mgraph", 1 -> "MaterialGraph_1.mgraph".
QString numbered(const QString &file_name, int number)
{
    // Splits at the last dot: left() drops the dot and mid() keeps it. For "MaterialGraph.mgraph"
    // the dot is at 13, giving "MaterialGraph" + "_1" + ".mgraph". Every name in the table has a
    // dot.
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    return file_name.left(dot) + QLatin1Char('_') + QString::number(number) + file_name.mid(dot);
}

Korvane::Ptr<Korvane::Xml> loadXml(const QString &path)
{
    const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
    // EXPECT rather than ASSERT, so the helper still returns; a load failure is reported with its
    // path, and the later checks fail on the unloaded object.
    EXPECT_TRUE(xml->load(path.toUtf8().constData())) << qPrintable(path);
    return xml;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // If the open fails, readAll() gives an empty array, so the caller's contains() check fails
    // instead of the test stopping.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Every file and folder of the project, hidden ones too.
QStringList projectEntries(const QString &project)
{
    QStringList entries;
    // Hidden and System add dot-files, NoDotAndDotDot drops the self and parent entries, and
    // Subdirectories makes the walk recursive.
    QDirIterator it(project, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // Sorting makes the before/after comparison independent of the iterator's order.
    entries.sort();
    return entries;
}

class AssetCreationTest : public testing::Test
{
protected:
    // A failed ASSERT in SetUp skips the test body, so no test runs on a project that did not
    // open.
    void SetUp() override { ASSERT_TRUE(project_.isValid()); }

    AssetManager *manager() const { return project_.assetManager(); }
    // The tests append names to this path without a separator, so they rely on it ending in one:
    // data() + "Property.prop" must be a file directly in the data folder.
    QString data() const { return project_.dataPath(); }

    // The asset at `path` is known with the type, and its meta is beside it.
    void expectImported(const QString &path, int type) const
    {
        EXPECT_TRUE(QFileInfo(path).isFile()) << qPrintable(path);
        EXPECT_TRUE(QFileInfo(path + QStringLiteral(".meta")).isFile()) << qPrintable(path);
        const as::Asset asset = manager()->asset(path);
        // An ASSERT inside a void helper returns only from the helper; the type check is skipped
        // and the calling test goes on.
        ASSERT_FALSE(asset.isNull()) << qPrintable(path);
        EXPECT_EQ(asset.getType(), type) << qPrintable(path);
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
};

TEST_F(AssetCreationTest, EveryKind_WritesAndImportsTwiceUnderUniqueNames)
{
    // The creators are given the relative "created", but they return absolute paths, so the
    // expectations are built from this absolute folder.
    const QString folder = data() + QStringLiteral("created");
    // The folder must exist beforehand, because a missing folder is refused with "does not exist".
    ASSERT_TRUE(manager()->createDirsRecursively(folder));
    for (const Kind &kind : everyKind()) {
        SCOPED_TRACE(kind.label);
        const QString first = kind.create(manager(), QStringLiteral("created"));
        EXPECT_EQ(first, folder + QLatin1Char('/') + QLatin1String(kind.file_name));
        expectImported(first, kind.type);
        // The second call in the same folder finds the first file and must add "_1", as numbered()
        // computes.
        const QString second = kind.create(manager(), QStringLiteral("created"));
        EXPECT_EQ(second, folder + QLatin1Char('/') + numbered(QLatin1String(kind.file_name), 1));
        expectImported(second, kind.type);
    }
}

TEST_F(AssetCreationTest, Names_FollowTheUniqueFileName)
{
    // The first call takes the plain name, so the second one is numbered and its inner names must
    // say "_1" as well.
    creation::createMaterialGraph(manager(), QStringLiteral("materials"));
    const QString graph = creation::createMaterialGraph(manager(), QStringLiteral("materials"));
    const as::Asset graph_asset = manager()->asset(graph);
    ASSERT_FALSE(graph_asset.findPRuntime().isNull());
    EXPECT_STREQ(loadXml(graph)->getChild("output")->getChild("material")->getArg("name"), "MaterialGraph_1");

    creation::createComponent(manager(), QStringLiteral("components"));
    const QString component = creation::createComponent(manager(), QStringLiteral("components"));
    EXPECT_TRUE(readFile(component).contains("public class NewComponent_1 : Component\n"));

    // Type 3 is the "mesh transparent tessellated" row of the kinds table. This is the only base
    // material made in "materials", so its name has no number.
    const QString material = creation::createBaseMaterial(manager(), QStringLiteral("materials"), 3);
    const Korvane::Ptr<Korvane::Xml> xml = loadXml(material);
    EXPECT_STREQ(xml->getArg("name"), "MeshTransparentTessellated");
    EXPECT_STREQ(xml->getArg("blend"), "alpha");
    EXPECT_STREQ(xml->getArg("tessellation"), "1");
}

TEST_F(AssetCreationTest, InheritedMaterial_NamesTheCoreBaseMaterialAsParent)
{
    const QString path = creation::createInheritedMaterial(manager(), QStringLiteral("materials"));
    // The source runtime of core/materials/base.mat in the sample.
    EXPECT_STREQ(loadXml(path)->getArg("parent"), "guid://5c0000000000000000000000000000000000b003");
}

TEST_F(AssetCreationTest, InheritedMaterial_WithoutCoreBaseMaterial_CreatesNothing)
{
    // The base material is removed before the snapshot, so the removal itself does not count as a
    // change.
    ASSERT_TRUE(manager()->removeSync(manager()->asset(QStringLiteral("core/materials/base.mat")).getGUID()));
    const QStringList before = projectEntries(project_.projectPath());
    Korvane::testing::LogCapture log;
    EXPECT_EQ(creation::createInheritedMaterial(manager(), QStringLiteral("materials")), QString());
    // The function returns an empty path and logs why, instead of writing a material without a
    // parent.
    EXPECT_TRUE(log.contains("Asset creation: the base material \"core/materials/base.mat\" is missing"));
    EXPECT_EQ(projectEntries(project_.projectPath()), before);
}

TEST_F(AssetCreationTest, AbsoluteFolderAndDataFolder_Accepted)
{
    const QString props = data() + QStringLiteral("props");
    // An absolute folder inside the data path is accepted as it is.
    EXPECT_EQ(creation::createProperty(manager(), props), props + QStringLiteral("/Property.prop"));
    // ".." and the trailing slash resolve to the same folder, so the existing Property.prop forces
    // "_1".
    EXPECT_EQ(creation::createProperty(manager(), props + QStringLiteral("/../props/")), props + QStringLiteral("/Property_1.prop"));
    // An empty folder stands for the data folder itself.
    const QString in_root = creation::createProperty(manager(), QString());
    EXPECT_EQ(in_root, data() + QStringLiteral("Property.prop"));
    expectImported(in_root, 5);
}

TEST_F(AssetCreationTest, RefusedFolder_CreatesNothingForAnyKind)
{
    // The link sits inside the data folder but points at the project's source folder, so it must
    // be refused by where it resolves to, not by how it is spelled.
    ASSERT_TRUE(QFile::link(project_.projectPath() + QStringLiteral("source"), data() + QStringLiteral("outside_link")));
    const struct
    {
        QString folder;
        const char *reason;
    } folders[] = {
        {QStringLiteral(".."), "is outside the data folder"},
        {QStringLiteral("materials/../../source"), "is outside the data folder"},
        {project_.projectPath() + QStringLiteral("source"), "is outside the data folder"},
        {QStringLiteral("outside_link"), "is outside the data folder"},
        {QStringLiteral("missing"), "does not exist"},
        {QStringLiteral("materials/wood.mat"), "does not exist"},
        {QStringLiteral(".runtimes"), "is hidden from the asset system"},
        {QStringLiteral(".editor2/settings"), "is hidden from the asset system"},
    };
    // Created on disk so that this folder is refused for being hidden, not for being missing; it
    // is made before the snapshot so it is not counted as a change.
    ASSERT_TRUE(QDir().mkpath(data() + QStringLiteral(".editor2/settings")));
    const QStringList before = projectEntries(project_.projectPath());
    for (const auto &refused : folders) {
        for (const Kind &kind : everyKind()) {
            SCOPED_TRACE(std::string(kind.label) + " in " + refused.folder.toStdString());
            Korvane::testing::LogCapture log;
            EXPECT_EQ(kind.create(manager(), refused.folder), QString());
            const std::vector<std::string> errors = log.texts(Korvane::Log::Level::Error);
            // Exactly one error per refused call, so a refusal cannot also log a second, unrelated
            // failure.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("Asset creation: the folder \"" + refused.folder.toStdString() + "\" " + refused.reason),
                      std::string::npos)
                << errors[0];
        }
    }
    EXPECT_EQ(projectEntries(project_.projectPath()), before);
}

TEST_F(AssetCreationTest, NumberOutsideTheMenus_CreatesNothing)
{
    const QStringList before = projectEntries(project_.projectPath());
    Korvane::testing::LogCapture log;
    // Both ends of the range are probed: -1 below it and the count itself just above the highest
    // valid number.
    EXPECT_EQ(creation::createBaseMaterial(manager(), QStringLiteral("materials"), -1), QString());
    EXPECT_EQ(creation::createBaseMaterial(manager(), QStringLiteral("materials"), creation::NumBaseMaterialTypes), QString());
    EXPECT_EQ(creation::createShader(manager(), QStringLiteral("shaders"), creation::NumShaderTypes), QString());
    // A name with a path part is refused even though the folder is valid, so the file cannot leave
    // the folder given.
    EXPECT_EQ(terrain::createEmptyLandscapeMap(QStringLiteral("materials"), QStringLiteral("../escape.lmap")), QString());
    EXPECT_TRUE(log.contains("Asset creation: there is no base material of type -1"));
    EXPECT_TRUE(log.contains("Asset creation: there is no base material of type 7"));
    EXPECT_TRUE(log.contains("Asset creation: there is no shader of type 4"));
    EXPECT_TRUE(log.contains("Asset creation: \"../escape.lmap\" is no file name"));
    EXPECT_EQ(projectEntries(project_.projectPath()), before);
}

TEST_F(AssetCreationTest, World_OpensInTheEngine)
{
    const QString path = creation::createWorld(manager(), QStringLiteral("levels"));
    // A newly created world loads in the engine and, as checked next, holds no nodes.
    ASSERT_TRUE(Korvane::World::loadWorld(path.toUtf8().constData()));
    EXPECT_TRUE(Korvane::World::isLoaded());
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    Korvane::World::getNodes(nodes);
    EXPECT_EQ(nodes.size(), 0u);
    // Closes the world so the engine's global world state does not carry into later tests.
    Korvane::World::closeWorld();
}

} // namespace
