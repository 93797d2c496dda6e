/*
 * Tests how as::Asset reads and writes its XML meta, finds runtimes, and keeps runtime params
 * apart from import params, and how as::Collection stores typed values. readAsset parses text into
 * a Korvane Xml and reads it into a fresh Asset, and most tests start from MetaText. MetaText
 * holds a model with one source runtime, one primary runtime and one plain one. It also carries a
 * tool attribute and a history element that writeXML has to carry through unchanged.
 */
#include <editor_core/assets/Asset.h>

#include <korvane/KorvaneXml.h>

#include <gtest/gtest.h>

namespace {

using as::Asset;
using Korvane::KGUID;

// Type 7 is read as as::MODEL, and flags 3 leaves both isEditBlocked and isHidden true, as the
// first test checks.
const char MetaText[] = "<asset version=\"2.17.0.0\" guid=\"5c0000000000000000000000000000000000a042\" type=\"7\" "
                        "tool=\"modeller\">\n"
                        "\t<parent guid=\"5c0000000000000000000000000000000000b001\"/>\n"
                        "\t<flags>3</flags>\n"
                        "\t<runtimes>\n"
                        "\t\t<runtime guid=\"5c0000000000000000000000000000000000b042\" type=\"0\" name=\"crate\" source=\"1\"/>\n"
                        "\t\t<runtime guid=\"5c0000000000000000000000000000000000c042\" type=\"1\" name=\"crate\" primary=\"1\" ext=\"mesh\"/>\n"
                        "\t\t<runtime guid=\"5c0000000000000000000000000000000000d042\" type=\"2\" name=\"open\" ext=\"anim\"/>\n"
                        "\t</runtimes>\n"
                        "\t<parameters>\n"
                        "\t\t<parameter name=\"scale\" type=\"float\">0.5</parameter>\n"
                        "\t</parameters>\n"
                        "\t<history><step>1</step></history>\n"
                        "</asset>\n";

KGUID guidOf(const char *text)
{
    return KGUID::fromString(text);
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning void;
// a failed parse still returns the asset and marks the test failed.
Asset readAsset(const char *text)
{
    const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
    Asset asset;
    EXPECT_TRUE(xml->parse(text));
    EXPECT_TRUE(asset.readXML(*xml.get()));
    return asset;
}

TEST(AssetTest, Asset_ReadXML_GivesTheMetaAndItsRuntimes)
{
    const Asset asset = readAsset(MetaText);
    EXPECT_FALSE(asset.isNull());
    EXPECT_EQ(asset.getGUID(), guidOf("5c0000000000000000000000000000000000a042"));
    EXPECT_EQ(asset.getType(), as::MODEL);
    EXPECT_EQ(asset.getVersion(), "2.17.0.0");
    EXPECT_EQ(asset.getParent(), guidOf("5c0000000000000000000000000000000000b001"));
    EXPECT_TRUE(asset.isEditBlocked());
    EXPECT_TRUE(asset.isHidden());
    EXPECT_EQ(asset.getNumRuntimes(), 3);
    EXPECT_EQ(asset.findSRuntime().getGUID(), guidOf("5c0000000000000000000000000000000000b042"));
    EXPECT_EQ(asset.findPRuntime().getGUID(), guidOf("5c0000000000000000000000000000000000c042"));
    // The working runtime is the primary one when there is one; the material test below shows the
    // fallback to the source runtime.
    EXPECT_EQ(asset.findWRuntime().getGUID(), asset.findPRuntime().getGUID());
    const as::Runtime animation = asset.findRuntime(guidOf("5c0000000000000000000000000000000000d042"));
    EXPECT_EQ(animation.getType(), as::RUNTIME_MESH_ANIMATION);
    EXPECT_EQ(animation.getName(), "open");
    EXPECT_EQ(animation.getExt(), "anim");
    EXPECT_FALSE(animation.isPrimary() || animation.isSource());
    // A default KGUID matches no runtime, and index 3 is one past the last of the three runtimes;
    // both give a null Runtime rather than failing.
    EXPECT_TRUE(asset.findRuntime(KGUID()).isNull());
    EXPECT_TRUE(asset.getRuntime(3).isNull());
    EXPECT_DOUBLE_EQ(asset.getParams().getFloat("scale"), 0.5);
}

TEST(AssetTest, Asset_WriteXML_KeepsWhatItDoesNotKnow)
{
    Asset asset = readAsset(MetaText);
    // Clearing the flags makes the written meta differ from MetaText, which the final check relies
    // on.
    asset.setFlags(0);
    const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
    asset.writeXML(*xml.get());
    EXPECT_STREQ(xml->getArg("tool"), "modeller");
    EXPECT_STREQ(xml->getChild("history")->getChild("step")->getData(), "1");
    EXPECT_STREQ(xml->getChild("flags")->getData(), "0");

    Asset again;
    ASSERT_TRUE(again.readXML(*xml.get()));
    // The written XML reads back into an equal asset, flags 0 included, while the freshly read
    // original still has flags 3 and so differs.
    EXPECT_EQ(again, asset);
    EXPECT_NE(again, readAsset(MetaText));
}

TEST(AssetTest, Asset_InvalidXML_LeavesTheAssetAsItWas)
{
    Asset asset = readAsset(MetaText);
    const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
    ASSERT_TRUE(xml->parse("<asset version=\"2.19.0.3\" guid=\"5c00\" type=\"6\"/>"));
    // readXML rejects this meta, and the type check shows that its type 6 did not overwrite MODEL.
    EXPECT_FALSE(asset.readXML(*xml.get()));
    EXPECT_EQ(asset.getType(), as::MODEL);
}

TEST(AssetTest, Asset_Null_HasNothing)
{
    EXPECT_TRUE(Asset::null.isNull());
    EXPECT_TRUE(Asset().findSRuntime().isNull());
    EXPECT_TRUE(Asset().findWRuntime().isNull());
    // A default-built asset has type as::BEGIN, which the other tests use for "no type".
    EXPECT_EQ(Asset().getType(), as::BEGIN);
    EXPECT_EQ(Asset(), Asset::null);
    EXPECT_NE(readAsset(MetaText), Asset::null);
}

TEST(AssetTest, Asset_WithoutPrimary_LoadsItsSource)
{
    // A material whose only runtime is the source one.
    const Asset material = readAsset(
        "<asset version=\"2.19.0.3\" guid=\"5c0000000000000000000000000000000000a020\" type=\"4\"><runtimes>"
        "<runtime guid=\"5c0000000000000000000000000000000000b020\" type=\"5\" name=\"wood\" source=\"1\"/>"
        "</runtimes></asset>");
    EXPECT_TRUE(material.findPRuntime().isNull());
    EXPECT_FALSE(material.hasPRuntime());
    EXPECT_EQ(material.findWRuntime().getGUID(), guidOf("5c0000000000000000000000000000000000b020"));
}

TEST(AssetTest, Asset_RuntimeParams_LiveBesideTheImportParams)
{
    Asset asset = readAsset(MetaText);
    // Copy taken before any change so it can show later edits don't reach it.
    const Asset original = asset;
    const KGUID mesh = guidOf("5c0000000000000000000000000000000000c042");
    as::Collection custom;
    custom.setBool("cast_shadow", false);
    custom.setGUID("material", guidOf("5c0000000000000000000000000000000000b020"));
    asset.setRuntimeParams(mesh, custom);

    EXPECT_EQ(asset.getRuntimeParams(mesh), custom);
    // A runtime that was never given params yields an empty collection, not an error.
    EXPECT_TRUE(asset.getRuntimeParams(guidOf("5c0000000000000000000000000000000000d042")).isEmpty());
    EXPECT_DOUBLE_EQ(asset.getParams().getFloat("scale"), 0.5);
    // Copies share nothing once one of them changes.
    EXPECT_TRUE(original.getRuntimeParams(mesh).isEmpty());

    // Setting an empty Collection drops the mesh's params; the import params must still match the
    // untouched copy.
    asset.setRuntimeParams(mesh, as::Collection());
    EXPECT_EQ(asset.getParams(), original.getParams());
}

TEST(AssetTest, Collection_TypedValues_GiveTheDefaultForAnotherType)
{
    as::Collection params;
    params.setInt("mipmap", 2);
    params.setString("preset", "normal");
    EXPECT_EQ(params.getInt("mipmap"), 2);
    // A stored int is not converted: asking for a float returns the given default -1.0 rather than
    // 2.
    EXPECT_EQ(params.getFloat("mipmap", -1.0), -1.0);
    EXPECT_EQ(params.getString("preset"), "normal");
    EXPECT_EQ(params.getInt("missing", 7), 7);
    // Reading a string entry as a GUID gives an invalid GUID.
    EXPECT_FALSE(params.getGUID("preset").isValid());

    // Setting a name again changes its value and type in place.
    params.setBool("mipmap", true);
    // Still 2 entries, and "mipmap" keeps its first place.
    EXPECT_EQ(params.size(), 2);
    EXPECT_TRUE(params.getBool("mipmap"));
    EXPECT_EQ(params.parameters().front().name, "mipmap");

    as::Collection other;
    other.setString("preset", "albedo");
    other.setFloat("gamma", 2.2);
    // merge overwrites the existing "preset" and adds "gamma", leaving 3 entries.
    params.merge(other);
    EXPECT_EQ(params.getString("preset"), "albedo");
    EXPECT_DOUBLE_EQ(params.getFloat("gamma"), 2.2);
    // remove reports whether the name was there, so a second call returns false.
    EXPECT_TRUE(params.remove("gamma"));
    EXPECT_FALSE(params.remove("gamma"));
}

} // namespace
