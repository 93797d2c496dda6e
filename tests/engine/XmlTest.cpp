/*
 * Tests the Xml element tree: parsing text into a named element with ordered args, data and
 * children, editing that tree, writing it back through getFormattedSubTree or save, and loading
 * from files. The helpers in the anonymous namespace create and parse an element, format a subtree
 * into a std::string, and move file contents in and out through QFile. The failure tests capture
 * the log with LogCapture and check that each refused parse logs its warning and leaves the
 * element exactly as it was before the call.
 */
#include <korvane/KorvaneXml.h>
#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::Ptr;
using Korvane::Xml;
using Korvane::testing::LogCapture;

namespace {

// Mixes a comment, a self-closing element, nested elements and an element no reader here knows
// about, so the parse and save tests cover each kind against one document.
const char *const assetMeta = "<asset version=\"2.19.0.3\" guid=\"5c0000000000000000000000000000000000a001\" type=\"6\">\n"
                              "\t<!-- written by hand -->\n"
                              "\t<parent guid=\"5c00000000000000000000000000000000000001\"/>\n"
                              "\t<flags>0</flags>\n"
                              "\t<runtimes>\n"
                              "\t\t<runtime guid=\"5c0000000000000000000000000000000000b001\" type=\"0\" source=\"1\"/>\n"
                              "\t\t<runtime guid=\"5c0000000000000000000000000000000000c001\" type=\"4\" ext=\"texture\"/>\n"
                              "\t</runtimes>\n"
                              "\t<future answer=\"42\"><nested>kept</nested></future>\n"
                              "</asset>";

// With compact false, each nesting level adds one more copy of indent. The root ends without a
// newline, unlike a saved file.
std::string text(const Ptr<Xml> &xml, bool compact = false, const char *indent = "\t")
{
    return xml->getFormattedSubTree(compact, indent).get();
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
// void; on failure the test goes on with whatever element parse left.
Ptr<Xml> parsed(const char *document)
{
    Ptr<Xml> xml = Xml::create();
    EXPECT_TRUE(xml->parse(document)) << document;
    return xml;
}

std::string readFile(const QString &path)
{
    QFile file(path);
    // EXPECT for the same reason as in parsed; a failed open leaves readAll returning empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

void writeFile(const QString &path, const char *content)
{
    QFile file(path);
    // ASSERT only returns from writeFile, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// The comment is not a child, so there are four children. An element holding only children has
// empty data. Missing names and out-of-range indexes give -1 or a null Ptr rather than failing.
TEST(Xml, Parse_GivesElementsArgsAndDataInOrder)
{
    Ptr<Xml> meta = parsed(assetMeta);
    EXPECT_STREQ(meta->getName(), "asset");
    ASSERT_EQ(meta->getNumArgs(), 3);
    EXPECT_STREQ(meta->getArgName(0), "version");
    EXPECT_STREQ(meta->getArgValue(2), "6");
    EXPECT_STREQ(meta->getArg("guid"), "5c0000000000000000000000000000000000a001");
    EXPECT_STREQ(meta->getData(), "");

    ASSERT_EQ(meta->getNumChildren(), 4);
    EXPECT_STREQ(meta->getChild(0)->getName(), "parent");
    EXPECT_STREQ(meta->getChild("flags")->getData(), "0");
    Ptr<Xml> runtimes = meta->getChild("runtimes");
    ASSERT_EQ(runtimes->getNumChildren(), 2);
    EXPECT_STREQ(runtimes->getChild(1)->getArg("ext"), "texture");
    EXPECT_FALSE(runtimes->getChild(0)->isArg("ext"));
    EXPECT_EQ(meta->findChild("runtimes"), 2);
    EXPECT_EQ(meta->findChild("uses"), -1);
    EXPECT_FALSE(meta->getChild("uses"));
    EXPECT_FALSE(meta->getChild(4));
}

// The expected text shows what a load and save round trip does: the comment is dropped, the
// unknown element is kept but split onto indented lines, an arg set in place keeps its position,
// new children go last, and the file ends with a newline.
TEST(Xml, Save_WritesTabIndentedAndKeepsUnknownItems)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wood.png.meta");
    writeFile(path, assetMeta);

    Ptr<Xml> meta = Xml::create();
    ASSERT_TRUE(meta->load(path.toUtf8().constData()));
    meta->getChild("flags")->setData("2");
    meta->setArg("version", "2.19.0.4");
    meta->addChild("parameters")->addChild("parameter")->setArg("name", "mipmap");
    ASSERT_TRUE(meta->save(path.toUtf8().constData()));

    EXPECT_EQ(readFile(path), "<asset version=\"2.19.0.4\" guid=\"5c0000000000000000000000000000000000a001\" type=\"6\">\n"
                              "\t<parent guid=\"5c00000000000000000000000000000000000001\"/>\n"
                              "\t<flags>2</flags>\n"
                              "\t<runtimes>\n"
                              "\t\t<runtime guid=\"5c0000000000000000000000000000000000b001\" type=\"0\" source=\"1\"/>\n"
                              "\t\t<runtime guid=\"5c0000000000000000000000000000000000c001\" type=\"4\" ext=\"texture\"/>\n"
                              "\t</runtimes>\n"
                              "\t<future answer=\"42\">\n"
                              "\t\t<nested>kept</nested>\n"
                              "\t</future>\n"
                              "\t<parameters>\n"
                              "\t\t<parameter name=\"mipmap\"/>\n"
                              "\t</parameters>\n"
                              "</asset>\n");
}

// The output drops the XML declaration, turns two-space indentation into tabs and keeps prefixed
// names such as x:Extra as plain names.
TEST(Xml, ProjectFileEdit_KeepsNamespacesAndEverythingElse)
{
    // The C# project edit of a build: drop the post-build target, set the icon.
    Ptr<Xml> project = parsed("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<Project Sdk=\"Microsoft.NET.Sdk\" xmlns:x=\"urn:x\">\n"
                              "  <PropertyGroup Condition=\" '$(Configuration)' == 'Release' \">\n"
                              "    <AssemblyName>Demo</AssemblyName>\n"
                              "    <x:Extra x:flag=\"1\"/>\n"
                              "  </PropertyGroup>\n"
                              "  <PropertyGroup><ApplicationIcon>old.ico</ApplicationIcon></PropertyGroup>\n"
                              "  <Target Name=\"PostBuild\" AfterTargets=\"PostBuildEvent\"><Exec Command=\"a &amp;&amp; b\"/></Target>\n"
                              "</Project>\n");
    for (int i = 0; i < project->getNumChildren(); ++i) {
        Ptr<Xml> child = project->getChild(i);
        // findArg gives the arg's index or -1, so the name check must come before getArgValue.
        const int name = child->findArg("Name");
        if (std::string(child->getName()) == "Target" && name >= 0 && std::string(child->getArgValue(name)) == "PostBuild") {
            EXPECT_TRUE(project->removeChild(child));
            // Stops at the first match, since removing shifts the later indexes and the loop would
            // skip one.
            break;
        }
    }
    // The Target was child 2, so its removal leaves the second PropertyGroup at index 1.
    project->getChild(1)->getChild("ApplicationIcon")->setData("C:\\icons\\app.ico");

    EXPECT_EQ(text(project), "<Project Sdk=\"Microsoft.NET.Sdk\" xmlns:x=\"urn:x\">\n"
                             "\t<PropertyGroup Condition=\" '$(Configuration)' == 'Release' \">\n"
                             "\t\t<AssemblyName>Demo</AssemblyName>\n"
                             "\t\t<x:Extra x:flag=\"1\"/>\n"
                             "\t</PropertyGroup>\n"
                             "\t<PropertyGroup>\n"
                             "\t\t<ApplicationIcon>C:\\icons\\app.ico</ApplicationIcon>\n"
                             "\t</PropertyGroup>\n"
                             "</Project>");
}

TEST(Xml, SpecialCharacters_RoundTrip)
{
    Ptr<Xml> root = Xml::create("root");
    // Holds every character that needs escaping in an arg or in data, plus a newline, a tab and a
    // two-byte UTF-8 letter. Reading it back unchanged shows that writing escapes and reading
    // unescapes.
    const char *const tricky = "a < b & c > d \"q\" 'p'\n\tnext line \xc3\xa9";
    root->setArg("value", tricky);
    Ptr<Xml> child = root->addChild("child");
    child->setData(tricky);
    // Leading and trailing blanks in a leaf must survive formatting and parsing.
    child->addChild("leaf")->setData("  spaced  ");

    Ptr<Xml> back = parsed(text(root).c_str());
    EXPECT_STREQ(back->getArg("value"), tricky);
    EXPECT_STREQ(back->getChild("child")->getData(), tricky);
    EXPECT_STREQ(back->getChild("child")->getChild("leaf")->getData(), "  spaced  ");

    // A leading U+FEFF is a character like any other, not a byte order mark to drop.
    const char *const marked = "\xef\xbb\xbf" "albedo";
    root->setArg("marked", marked);
    child->setData(marked);
    back = parsed(text(root).c_str());
    EXPECT_STREQ(back->getArg("marked"), marked);
    EXPECT_STREQ(back->getChild("child")->getData(), marked);
}

TEST(Xml, TextForms_ReadAsData)
{
    // Covers CDATA, a numeric character reference, named entities, a whitespace-only leaf and text
    // split around a child element.
    Ptr<Xml> root = parsed("<r><a><![CDATA[x < y]]></a><b>&#65;&lt;&amp;</b><c>\n\t</c><d>one<e/>two</d></r>");
    EXPECT_STREQ(root->getChild("a")->getData(), "x < y");
    EXPECT_STREQ(root->getChild("b")->getData(), "A<&");
    // A leaf keeps its blanks; an element with children keeps only real text.
    EXPECT_STREQ(root->getChild("c")->getData(), "\n\t");
    // Text on both sides of the child element is joined into one data string.
    EXPECT_STREQ(root->getChild("d")->getData(), "onetwo");
    EXPECT_STREQ(parsed("\xef\xbb\xbf<marked/>")->getName(), "marked");
}

TEST(Xml, Args_SetInPlaceAppendAndRemove)
{
    Ptr<Xml> node = parsed("<node type=\"36\" id=\"101\" name=\"tree\"/>");
    // Setting an existing arg keeps its position; a new arg is appended at the end, as the
    // formatted text shows.
    node->setArg("id", "102");
    node->setArg("enabled", "0");
    EXPECT_TRUE(node->removeArg("type"));
    EXPECT_FALSE(node->removeArg("type"));
    EXPECT_EQ(text(node), "<node id=\"102\" name=\"tree\" enabled=\"0\"/>");
    // Missing names, out-of-range indexes and null give an empty string or -1 instead of failing.
    EXPECT_STREQ(node->getArg("missing"), "");
    EXPECT_STREQ(node->getArgName(9), "");
    EXPECT_STREQ(node->getArgValue(-1), "");
    EXPECT_EQ(node->findArg(nullptr), -1);
}

TEST(Xml, Children_AddFindAndRemoveOnlyOwn)
{
    Ptr<Xml> root = Xml::create("world");
    Ptr<Xml> first = root->addChild("node");
    Ptr<Xml> second = root->addChild("node");
    second->setArg("id", "2");
    Ptr<Xml> stranger = Xml::create("node");
    // removeChild is true only for an element that is currently this element's child, so a
    // same-named stranger, a null Ptr and an already removed child all give false.
    EXPECT_FALSE(root->removeChild(stranger));
    EXPECT_FALSE(root->removeChild(Ptr<Xml>()));
    EXPECT_TRUE(root->removeChild(first));
    EXPECT_FALSE(root->removeChild(first));
    EXPECT_STREQ(root->getChild("node")->getArg("id"), "2");
    // clear drops the children but keeps the name. The test's own Ptr keeps second alive with its
    // args.
    root->clear();
    EXPECT_EQ(root->getNumChildren(), 0);
    EXPECT_STREQ(root->getName(), "world");
    EXPECT_STREQ(second->getArg("id"), "2");
}

TEST(Xml, MalformedText_FailsWithWarningAndLeavesElementAlone)
{
    // In order: empty, blank only, unclosed, mismatched close, repeated arg, no markup, two roots,
    // unknown entity, unquoted value and unterminated comment.
    const char *const documents[] = {
        "",          "   ",           "<a>",           "<a></b>",          "<a x=\"1\" x=\"2\"/>",
        "plain text", "<a/><b/>",     "<a>&nope;</a>", "<a b=c/>",         "<a><!-- open</a>",
    };
    for (const char *document : documents) {
        // Parsing into an element that already has content shows that a failed parse does not
        // replace it.
        Ptr<Xml> xml = parsed("<kept k=\"1\"/>");
        LogCapture log;
        EXPECT_FALSE(xml->parse(document)) << document;
        ASSERT_EQ(log.texts(Korvane::Log::Warning).size(), 1u) << document;
        // rfind with position 0 can only match at the start, so this checks that the warning
        // begins with the prefix.
        EXPECT_EQ(log.texts(Korvane::Log::Warning)[0].rfind("Xml::parse(): ", 0), 0u);
        EXPECT_STREQ(xml->getName(), "kept") << document;
        EXPECT_STREQ(xml->getArg("k"), "1") << document;
    }
}

TEST(Xml, DeepNesting_IsRefused)
{
    std::string deep;
    // 2000 levels is past the 1024 limit named in the expected message.
    for (int i = 0; i < 2000; ++i)
        deep += "<n>";
    for (int i = 0; i < 2000; ++i)
        deep += "</n>";
    Ptr<Xml> xml = Xml::create();
    LogCapture log;
    EXPECT_FALSE(xml->parse(deep.c_str()));
    EXPECT_TRUE(log.contains("nested more than 1024 deep"));
}

// An element of n attributes "a0" to "a<n-1>", each holding `value`.
std::string manyAttributes(int n, const std::string &value = "1")
{
    // For example, n = 2 gives <e a0="1" a1="1"/>.
    std::string element = "<e";
    for (int i = 0; i < n; ++i)
        element += " a" + std::to_string(i) + "=\"" + value + "\"";
    return element + "/>";
}

TEST(Xml, HostileMarkup_IsRefusedBeforeTheReaderSeesIt)
{
    // The reader compares every attribute with all earlier ones: 60,000 took seconds. Quoted
    // values may hold "=" and ">" without counting.
    const std::string limit = "<root>\n" + manyAttributes(256, "a=b>c") + "</root>";
    // Exactly 256 args is accepted. Each value "a=b>c" checks that '=' and '>' inside quotes are
    // neither counted nor taken as the end of the tag.
    EXPECT_EQ(parsed(limit.c_str())->getChild("e")->getNumArgs(), 256);
    const struct
    {
        const char *name;
        std::string text;
        const char *reason;
    } cases[] = {
        {"257 attributes", "<root>\n<!-- <x a='1'> -->\n" + manyAttributes(257) + "</root>",
         "Xml::parse(): an element with more than 256 attributes at line 3\n"},
        {"60000 attributes", manyAttributes(60000), "Xml::parse(): an element with more than 256 attributes at line 1\n"},
        {"document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE e [<!ATTLIST e a CDATA \"1\">]>\n<e/>",
         "Xml::parse(): a document type declaration, which is not read at line 2\n"},
        {"UTF-16", std::string("<\0e\0/\0>\0", 8), "Xml::parse(): not UTF-8 text at line 1\n"},
        {"zero byte in an attribute's name", std::string("<e>\n<n mesh=\"a\" mesh\0x=\"b\"/></e>", 32),
         "Xml::parse(): a zero byte, which XML does not allow at line 2\n"},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><e/>",
         "Xml::parse(): declares the encoding \"ISO-2022-JP\"; documents are read as UTF-8 only at line 1\n"},
    };
    for (const auto &c : cases) {
        Ptr<Xml> xml = Xml::create("kept");
        LogCapture log;
        EXPECT_FALSE(xml->parse(c.text.data(), (long long)c.text.size())) << c.name;
        // Each case must log exactly one warning, newline included.
        EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{c.reason}) << c.name;
        EXPECT_STREQ(xml->getName(), "kept") << c.name;
    }
    // A byte order mark followed by a UTF-8 declaration is accepted, so only other declared
    // encodings are refused.
    EXPECT_TRUE(parsed("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"utf-8\"?><e/>")) << "UTF-8, declared";
}

TEST(Xml, Parse_WithSize_ReadsExactlyThoseBytes)
{
    const char buffer[] = "<meta v=\"1\"/><trailing";
    Ptr<Xml> xml = Xml::create();
    // 13 is the length of <meta v="1"/>. The trailing unclosed tag past that size is never read.
    ASSERT_TRUE(xml->parse(buffer, 13));
    EXPECT_STREQ(xml->getArg("v"), "1");
}

TEST(Xml, LoadAndSave_BadPaths_FailWithLogLine)
{
    QTemporaryDir dir;
    const QByteArray missing = dir.filePath("missing.xml").toUtf8();
    const QByteArray broken = dir.filePath("broken.xml").toUtf8();
    writeFile(QString::fromUtf8(broken), "<a>\n<b>\n</a>");
    Ptr<Xml> xml = Xml::create("x");
    LogCapture log;
    EXPECT_FALSE(xml->load(missing.constData()));
    EXPECT_TRUE(log.contains("Xml::load(): can't open \"" + missing.toStdString() + "\" file"));
    EXPECT_FALSE(xml->load(broken.constData()));
    EXPECT_TRUE(log.contains("Xml::load(): "));
    EXPECT_TRUE(log.contains(" at line 3, column "));
    EXPECT_TRUE(log.contains(" in \"" + broken.toStdString() + "\" file"));
    EXPECT_FALSE(xml->save(dir.filePath("no/folder/x.xml").toUtf8().constData()));
    // The three failing calls produce three log lines in all, with the failed save contributing
    // one.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Xml, Layout_CompactOrIndentedWithBlanks)
{
    Ptr<Xml> root = parsed("<a><b><c/></b></a>");
    EXPECT_EQ(text(root, true), "<a><b><c/></b></a>");
    // Each depth repeats the indent string, so depth 2 gets four spaces.
    EXPECT_EQ(text(root, false, "  "), "<a>\n  <b>\n    <c/>\n  </b>\n</a>");
}
