/*
 * Tests the asset meta reader and writer. fromXml parses an <asset> document into fields,
 * runtimes, typed parameters and anything it does not recognise, and toXml writes it back in a
 * fixed layout. FullMeta holds every known item plus unknown ones, so reading it and writing it
 * again must give the same bytes. A refused document must leave the object as it was, and
 * load/save add file access to the same parsing, reporting failures through the log. RuntimeMeta
 * gets the same round-trip and refusal checks for its smaller <runtime> form.
 */
#include <korvane/KorvaneAssetMeta.h>

#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using Korvane::AssetMeta;
using Korvane::AssetMetaParameter;
using Korvane::KGUID;
using Korvane::RuntimeMeta;
using Korvane::testing::LogCapture;

const KGUID Asset = KGUID::fromString("5c0000000000000000000000000000000000a001");
const KGUID Source = KGUID::fromString("5c0000000000000000000000000000000000b001");
const KGUID Primary = KGUID::fromString("5c0000000000000000000000000000000000c001");
const KGUID Parent = KGUID::fromString("5c0000000000000000000000000000000000a002");

// Every element and attribute the format has, plus items the reader does not know, written
// exactly as toXml writes them.
const char *const FullMeta =
    "<asset version=\"2.19.0.3\" guid=\"5c0000000000000000000000000000000000a001\" type=\"6\" future=\"yes\">\n"
    "\t<parent guid=\"5c0000000000000000000000000000000000a002\"/>\n"
    "\t<flags>3</flags>\n"
    "\t<runtimes>\n"
    "\t\t<runtime guid=\"5c0000000000000000000000000000000000b001\" type=\"0\" name=\"wood_alb\" source=\"1\"/>\n"
    "\t\t<runtime guid=\"5c0000000000000000000000000000000000c001\" type=\"4\" name=\"wood_alb\" primary=\"1\" "
    "ext=\"texture\" lod=\"2\"/>\n"
    "\t</runtimes>\n"
    "\t<parameters>\n"
    "\t\t<parameter name=\"mipmap\" type=\"int\">2</parameter>\n"
    "\t\t<parameter name=\"scale\" type=\"float\">0.1</parameter>\n"
    "\t\t<parameter name=\"srgb\" type=\"bool\">1</parameter>\n"
    "\t\t<parameter name=\"label\" type=\"string\">bark &amp; moss</parameter>\n"
    "\t\t<parameter name=\"base\" type=\"guid\">5c0000000000000000000000000000000000a002</parameter>\n"
    "\t</parameters>\n"
    "\t<editor layer=\"2\">\n"
    "\t\t<note>keep me</note>\n"
    "\t\t<empty/>\n"
    "\t</editor>\n"
    "</asset>\n";

TEST(AssetMeta, FromXml_ReadsEveryField)
{
    AssetMeta meta;
    QString error;
    // The error text is only streamed when the check fails, so a refusal shows why the document
    // was rejected.
    ASSERT_TRUE(meta.fromXml(FullMeta, &error)) << error.toStdString();
    EXPECT_EQ(meta.version, "2.19.0.3");
    EXPECT_EQ(meta.guid, Asset);
    EXPECT_EQ(meta.type, 6);
    EXPECT_EQ(meta.parent, Parent);
    // Flags come from the <flags> element; the test expects 3 to read as EditBlocked combined with
    // Hidden.
    EXPECT_EQ(meta.flags, AssetMeta::EditBlocked | AssetMeta::Hidden);
    ASSERT_EQ(meta.runtimes.size(), 2u);
    // findSourceRuntime picks the runtime marked source="1". That runtime has no ext attribute, so
    // ext comes back as an empty string.
    ASSERT_TRUE(meta.findSourceRuntime());
    EXPECT_EQ(meta.findSourceRuntime()->guid, Source);
    EXPECT_EQ(meta.findSourceRuntime()->ext, "");
    ASSERT_TRUE(meta.findPrimaryRuntime());
    EXPECT_EQ(meta.findPrimaryRuntime()->guid, Primary);
    EXPECT_EQ(meta.findPrimaryRuntime()->type, 4);
    EXPECT_EQ(meta.findPrimaryRuntime()->name, "wood_alb");
    EXPECT_EQ(meta.findPrimaryRuntime()->ext, "texture");

    // Parameters keep document order, so index 3 is "label" with its &amp; already decoded, and
    // index 4 is the guid-typed one, read back as a KGUID.
    ASSERT_EQ(meta.parameters.size(), 5u);
    EXPECT_EQ(meta.parameters[0].value, QVariant(2));
    EXPECT_EQ(meta.parameters[1].type, AssetMetaParameter::Float);
    EXPECT_DOUBLE_EQ(meta.parameters[1].value.toDouble(), 0.1);
    EXPECT_EQ(meta.parameters[2].value, QVariant(true));
    EXPECT_EQ(meta.parameters[3].value, QVariant(QString("bark & moss")));
    EXPECT_EQ(meta.parameters[4].value.value<KGUID>(), Parent);

    // What the reader does not know is kept.
    EXPECT_EQ(meta.unknown_attributes.value("future"), QString("yes"));
    // Unknown attributes are kept per element: "lod" belongs to the second runtime, not to the
    // asset.
    EXPECT_EQ(meta.runtimes[1].unknown_attributes.value("lod"), QString("2"));
    ASSERT_EQ(meta.unknown_items.size(), 1u);
    EXPECT_EQ(meta.unknown_items[0].name, "editor");
    // The unknown <editor> element keeps its own children: <note> with its text, and the empty
    // <empty/>.
    ASSERT_EQ(meta.unknown_items[0].children.size(), 2u);
    EXPECT_EQ(meta.unknown_items[0].children[0].text, "keep me");
}

TEST(AssetMeta, ToXml_RewritesTheSameDocument)
{
    AssetMeta meta;
    ASSERT_TRUE(meta.fromXml(FullMeta));
    // An exact match with FullMeta also checks attribute order, tab indentation, the re-escaping
    // of & and where the kept unknown items are written back.
    EXPECT_EQ(meta.toXml().toStdString(), FullMeta);
}

TEST(AssetMeta, ToXml_NewMetaHasTheMinimalForm)
{
    AssetMeta meta;
    meta.guid = Asset;
    meta.type = 8;
    // A single source runtime with no ext and no unknown attributes.
    meta.runtimes.push_back({Source, 0, "korvane", true, false, QString(), {}});
    // With no parent and no parameters, those elements are left out. <flags> is written even at 0,
    // and the version is filled in although the test never set it.
    EXPECT_EQ(meta.toXml().toStdString(),
              "<asset version=\"2.19.0.3\" guid=\"5c0000000000000000000000000000000000a001\" type=\"8\">\n"
              "\t<flags>0</flags>\n"
              "\t<runtimes>\n"
              "\t\t<runtime guid=\"5c0000000000000000000000000000000000b001\" type=\"0\" name=\"korvane\" source=\"1\"/>\n"
              "\t</runtimes>\n"
              "</asset>\n");
}

// `count` attributes for one element: " a0=\"1\" a1=\"1\" ...".
std::string attributes(int count)
{
    std::string xml;
    // For count 2 this builds ` a0="1" a1="1"`; each name is distinct, so the element stays well
    // formed.
    for (int i = 0; i < count; ++i)
        xml += " a" + std::to_string(i) + "=\"1\"";
    return xml;
}

// `depth` unknown elements, each inside the one before.
std::string nested(int depth)
{
    std::string xml;
    // For depth 3 the result is <x><x><x></x></x></x>: all openings first, then the closings.
    for (int i = 0; i < depth; ++i)
        xml += "<x>";
    for (int i = 0; i < depth; ++i)
        xml += "</x>";
    return xml;
}

TEST(AssetMeta, FromXml_InvalidDocumentsRefusedAndMetaKept)
{
    const std::string full = FullMeta;
    // edit changes only the first occurrence of `from` in a copy of FullMeta. The EXPECT_NE
    // reports any case whose search text no longer appears in FullMeta.
    auto edit = [&](const std::string &from, const std::string &to) {
        std::string changed = full;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return changed.replace(at, from.size(), to);
    };
    // Each edit breaks one rule. "two sources" turns the second runtime's primary="1" into
    // source="1". "runtime GUID repeated" gives both runtimes the same GUID. "bad parent" alters
    // only the parent, because no other GUID in FullMeta is followed by "\"/>".
    const struct Case
    {
        const char *name;
        std::string xml;
    } cases[] = {
        {"missing guid", edit(" guid=\"5c0000000000000000000000000000000000a001\"", "")},
        {"short guid", edit("guid=\"5c0000000000000000000000000000000000a001\"", "guid=\"5c00a001\"")},
        {"zero guid", edit("5c0000000000000000000000000000000000a001", std::string(40, '0'))},
        {"missing type", edit(" type=\"6\"", "")},
        {"type 0", edit("type=\"6\"", "type=\"0\"")},
        {"type 28", edit("type=\"6\"", "type=\"28\"")},
        {"type text", edit("type=\"6\"", "type=\"texture\"")},
        {"not XML", "not XML at all"},
        {"empty", ""},
        {"cut short", full.substr(0, full.size() / 2)},
        {"runtime meta", "<runtime guid=\"5c0000000000000000000000000000000000c001\" "
                         "asset=\"5c0000000000000000000000000000000000a001\" type=\"4\"/>"},
        {"second root", full + "<asset/>\n"},
        {"no source", edit(" source=\"1\"", "")},
        {"two sources", edit(" primary=\"1\"", " source=\"1\"")},
        {"two primaries", edit(" source=\"1\"", " primary=\"1\"")},
        {"runtime GUID repeated", edit("5c0000000000000000000000000000000000c001", "5c0000000000000000000000000000000000b001")},
        {"runtime type 7", edit("type=\"4\"", "type=\"7\"")},
        {"bad parent", edit("a002\"/>", "zz02\"/>")},
        {"bad flags", edit("<flags>3<", "<flags>three<")},
        {"flag text", edit("primary=\"1\"", "primary=\"yes\"")},
        {"unknown parameter type", edit("type=\"int\"", "type=\"vector\"")},
        {"bad int parameter", edit(">2</parameter>", ">two</parameter>")},
        {"stranger in runtimes", edit("\t</runtimes>", "\t\t<other/>\n\t</runtimes>")},
        // Unknown elements are kept, but a hostile nesting would overflow the reader's stack.
        {"unknown elements 65 deep", edit("\t</runtimes>", "\t</runtimes>" + nested(65))},
        // The XML reader compares every attribute of an element with all before it.
        {"60000 attributes", edit("<flags>", "<flags" + attributes(60000) + ">")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssetMeta meta;
        // Starting from a known guid and no runtimes lets the checks below show that a refused
        // document changes nothing, not even in part.
        meta.guid = Parent;
        QString error;
        EXPECT_FALSE(meta.fromXml(QByteArray::fromStdString(c.xml), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(meta.guid, Parent);
        EXPECT_TRUE(meta.runtimes.empty());
    }
}

TEST(AssetMeta, LoadAndSave_FileRoundTripAndTheInvalidWarning)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = (folder.path() + "/wood.png.meta").toStdString();
    AssetMeta written;
    ASSERT_TRUE(written.fromXml(FullMeta));
    // Saving and then loading the same file must give an identical document, unknown items
    // included.
    ASSERT_TRUE(written.save(path.c_str()));
    AssetMeta read;
    ASSERT_TRUE(read.load(path.c_str()));
    EXPECT_EQ(read.toXml(), written.toXml());

    const std::string broken = (folder.path() + "/broken.meta").toStdString();
    QFile file(QString::fromStdString(broken));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An <asset> root whose guid cannot be parsed gives a file that exists but is invalid.
    file.write("<asset guid=\"nope\"/>");
    file.close();
    LogCapture log;
    // Three failing loads each add one warning: an invalid file, a missing file, and a folder
    // where a file is expected. Only the first warning's text is checked exactly.
    EXPECT_FALSE(read.load(broken.c_str()));
    EXPECT_FALSE(read.load((folder.path() + "/missing.meta").toUtf8().constData()));
    EXPECT_FALSE(read.load(folder.path().toUtf8().constData()));
    const std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Asset manager: invalid meta file " + broken + "\n");
    // A failed load keeps what was read before.
    EXPECT_EQ(read.guid, Asset);

    // Saving below folders that do not exist fails and logs one line at Error level.
    EXPECT_FALSE(written.save((folder.path() + "/no/such/folder/x.meta").toUtf8().constData()));
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
}

TEST(RuntimeMeta, RoundTripAndInvalidForms)
{
    // The unknown attribute "extra" makes the round trip also check that RuntimeMeta keeps what it
    // does not recognise.
    const char *xml = "<runtime version=\"2.19.0.3\" guid=\"5c0000000000000000000000000000000000c001\" "
                      "asset=\"5c0000000000000000000000000000000000a001\" type=\"4\" extra=\"kept\"/>\n";
    RuntimeMeta meta;
    ASSERT_TRUE(meta.fromXml(xml));
    EXPECT_EQ(meta.guid, Primary);
    EXPECT_EQ(meta.asset, Asset);
    EXPECT_EQ(meta.type, 4);
    EXPECT_EQ(meta.toXml().toStdString(), xml);

    // Refused forms: no asset attribute, type 9, an <asset> root instead of <runtime>, and a
    // document cut off mid-tag.
    for (const char *bad : {"<runtime guid=\"5c0000000000000000000000000000000000c001\" type=\"4\"/>",
                            "<runtime guid=\"5c0000000000000000000000000000000000c001\" "
                            "asset=\"5c0000000000000000000000000000000000a001\" type=\"9\"/>",
                            "<asset guid=\"5c0000000000000000000000000000000000c001\"/>", "<runtime"}) {
        SCOPED_TRACE(bad);
        RuntimeMeta other;
        EXPECT_FALSE(other.fromXml(bad));
    }
}

} // namespace
