/*
 * Tests for the Korvane Json tree: building it, parsing it, querying it, and writing it to text
 * and files. Each test creates nodes with Json::create and fills them with setters, parse or load.
 * It then checks the text from getFormattedSubTree or save, or the values the getters return. A
 * LogCapture held in scope around a call collects what that call logs, so a test can count the
 * messages or search their text. The file-system test starts the global FileSystem and uses a
 * scope guard to shut it down however the test exits.
 */
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneJson.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Korvane::Json;
using Korvane::Ptr;
using Korvane::testing::LogCapture;

namespace {

// With no name this formats the whole tree; with a name it formats that child's subtree, which
// comes out empty when the child is missing.
std::string text(const Ptr<Json> &json, const char *name = nullptr)
{
    return json->getFormattedSubTree(name).get();
}

// A failed parse is recorded as a test failure with the document attached, but the node is still
// returned, so the calling test keeps going.
Ptr<Json> parsed(const char *document)
{
    Ptr<Json> json = Json::create();
    EXPECT_TRUE(json->parse(document)) << document;
    return json;
}

// A file that won't open fails the expectation, and readAll then gives empty text.
std::string readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

} // namespace

TEST(Json, Build_WritesMembersInInsertionOrderIndentedByFour)
{
    Ptr<Json> root = Json::create();
    root->setInt("version", 1);
    root->setBool("include_dependencies", true);
    Ptr<Json> assets = root->addChild("assets");
    assets->setArray();
    // Array elements are added with a null name.
    Ptr<Json> asset = assets->addChild(nullptr);
    asset->setString("guid", "5c0000000000000000000000000000000000a001");
    asset->setNumber("scale", 0.25);
    root->addChild("empty_list")->setArray();
    root->addChild("empty_object")->setObject();
    // A child that no setter touches stays null and is written as null.
    root->addChild("nothing");

    // Each level adds four spaces, empty containers close on the same line, and no newline follows
    // the last brace.
    EXPECT_EQ(text(root), "{\n"
                          "    \"version\": 1,\n"
                          "    \"include_dependencies\": true,\n"
                          "    \"assets\": [\n"
                          "        {\n"
                          "            \"guid\": \"5c0000000000000000000000000000000000a001\",\n"
                          "            \"scale\": 0.25\n"
                          "        }\n"
                          "    ],\n"
                          "    \"empty_list\": [],\n"
                          "    \"empty_object\": {},\n"
                          "    \"nothing\": null\n"
                          "}");
}

TEST(Json, Parse_GivesMembersInKeyOrderWithTheirTypes)
{
    // The keys are given out of order; parsing lists them by key, while building keeps insertion
    // order.
    Ptr<Json> root = parsed(R"({"zeta": "z", "alpha": [1, 2.5, true, null], "mid": {"x": -3}})");
    ASSERT_TRUE(root->isObject());
    ASSERT_EQ(root->getNumChildren(), 3);
    EXPECT_STREQ(root->getChild(0)->getName(), "alpha");
    EXPECT_STREQ(root->getChild(1)->getName(), "mid");
    EXPECT_STREQ(root->getChild(2)->getName(), "zeta");

    Ptr<Json> alpha = root->getChild("alpha");
    ASSERT_TRUE(alpha->isArray());
    ASSERT_EQ(alpha->getNumChildren(), 4);
    EXPECT_EQ(alpha->getChild(0)->getInt(), 1);
    EXPECT_DOUBLE_EQ(alpha->getChild(1)->getNumber(), 2.5);
    EXPECT_TRUE(alpha->getChild(2)->getBool());
    EXPECT_TRUE(alpha->getChild(3)->isNull());
    EXPECT_EQ(root->getChild("mid")->getInt("x"), -3);
    EXPECT_STREQ(root->getString("zeta"), "z");
    // findChild returns the index in the sorted order, so "mid" sits between "alpha" and "zeta" at
    // 1.
    EXPECT_EQ(root->findChild("mid"), 1);
}

TEST(Json, MissingChildren_GiveEmptyHandlesAndFallbacks)
{
    Ptr<Json> root = parsed(R"({"a": 1})");
    // An index out of range, a negative index and a null name each give an empty handle that tests
    // false.
    EXPECT_FALSE(root->getChild("b"));
    EXPECT_FALSE(root->getChild(1));
    EXPECT_FALSE(root->getChild(-1));
    EXPECT_FALSE(root->getChild(static_cast<const char *>(nullptr)));
    EXPECT_EQ(root->findChild("b"), -1);
    // Each named getter returns its fallback when the member is missing.
    EXPECT_EQ(root->getInt("b", 7), 7);
    EXPECT_STREQ(root->getString("b", "none"), "none");
    EXPECT_TRUE(root->getBool("b", true));
    // A missing child formats to empty text, and a present scalar formats to its bare value.
    EXPECT_EQ(text(root, "b"), "");
    EXPECT_EQ(text(root, "a"), "1");
}

// Loading sorts the members by key, edits keep that order, and a new member goes after all of
// them.
TEST(Json, ReadModifyWrite_KeepsUnknownMembersAndTheirOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preset.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"b": {"deep": [1, {"k": "v"}]}, "a": "x", "version": 1, "c": [false]})");
    }
    Ptr<Json> root = Json::create();
    ASSERT_TRUE(root->load(path.toUtf8().constData()));
    root->setInt("version", 2);
    root->setString("added", "new");
    ASSERT_TRUE(root->save(path.toUtf8().constData()));

    // Unlike getFormattedSubTree, save ends the text with a newline.
    EXPECT_EQ(readFile(path), "{\n"
                              "    \"a\": \"x\",\n"
                              "    \"b\": {\n"
                              "        \"deep\": [\n"
                              "            1,\n"
                              "            {\n"
                              "                \"k\": \"v\"\n"
                              "            }\n"
                              "        ]\n"
                              "    },\n"
                              "    \"c\": [\n"
                              "        false\n"
                              "    ],\n"
                              "    \"version\": 2,\n"
                              "    \"added\": \"new\"\n"
                              "}\n");
    // Loading again lists the members in key order, each with its value.
    Ptr<Json> again = Json::create();
    ASSERT_TRUE(again->load(path.toUtf8().constData()));
    ASSERT_EQ(again->getNumChildren(), 5);
    // On reload the members are sorted again, so "added" moves to index 1, right after "a".
    EXPECT_STREQ(again->getChild(1)->getName(), "added");
    // The nested subtree comes back through the file unchanged.
    EXPECT_EQ(text(again, "b"), text(root, "b"));
    EXPECT_EQ(again->getInt("version"), 2);
}

TEST(Json, MalformedText_FailsWithWarningAndLeavesNodeAlone)
{
    // Each document fails differently: empty, unclosed, missing value, trailing comma, missing
    // colon, cut-off literal, text after the end, leading zero, single quotes, missing comma.
    const char *const documents[] = {
        "", "{", "{\"a\":}", "[1,]", "{\"a\" 1}", "nul", "{} x", "{\"a\": 01}", "{'a': 1}", "[1 2]",
    };
    for (const char *document : documents) {
        // Each case gets a fresh node holding "kept", so the test can check that a failed parse
        // leaves the earlier content in place.
        Ptr<Json> json = parsed(R"({"kept": 1})");
        LogCapture log;
        EXPECT_FALSE(json->parse(document)) << document;
        // Each failure must log exactly one warning, and rfind at position 0 checks that it starts
        // with the method prefix.
        ASSERT_EQ(log.texts(Korvane::Log::Warning).size(), 1u) << document;
        EXPECT_EQ(log.texts(Korvane::Log::Warning)[0].rfind("Json::parse(): ", 0), 0u);
        EXPECT_EQ(json->getInt("kept"), 1) << document;
    }
    LogCapture log;
    // A null text gets its own message rather than a parse error.
    EXPECT_FALSE(Json::create()->parse(nullptr));
    EXPECT_TRUE(log.contains("Json::parse(): no text"));
}

// The text on one line: what getFormattedSubTree writes without its line breaks and indents.
std::string oneLine(const Ptr<Json> &json)
{
    // Each newline and the spaces after it are dropped, but the space after a colon stays: "{\n
    // \"a\": 2\n}" becomes {"a": 2}, with no space after commas.
    std::string out;
    const std::string written = text(json);
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] != '\n') {
            out += written[i];
            continue;
        }
        // Checking i + 1 against the size stops the skip at the end of the text.
        while (i + 1 < written.size() && written[i + 1] == ' ')
            ++i;
    }
    return out;
}

TEST(Json, Parse_TakesAndGivesWhatQtsReaderDoes)
{
    // Nesting 1024 deep is the most the parser accepts; too_deep wraps it once more to 1025.
    const std::string deepest = std::string(1024, '[') + std::string(1024, ']');
    const std::string too_deep = "[" + deepest + "]";
    const struct
    {
        std::string document;
        const char *read; // null: refused
    } cases[] = {
        // Members in the order of their keys' code points; of repeated keys the last one.
        {R"({"b": 1, "a": 2, "b": 3})", R"({"a": 2,"b": 3})"},
        {"{\"\xf0\x9f\x98\x80\": 1, \"\xee\x80\x80\": 2, \"z\": 3}",
         "{\"z\": 3,\"\xee\x80\x80\": 2,\"\xf0\x9f\x98\x80\": 1}"},
        // Numbers: loose fractions, integral values without a sign of zero, nothing that rounds to
        // infinity or to zero.
        {"[1., .5, -.5, 1.e2, -0, -0.0, 5e-324, 1E+2]", "[1,0.5,-0.5,100,0,0,5e-324,100]"},
        {"[1e400]", nullptr},
        {"[2e-324]", nullptr},
        {"[01]", nullptr},
        {"[+1]", nullptr},
        {"[1e]", nullptr},
        // Strings: unknown escapes stand for their character, control characters pass, lone
        // surrogates become "?", pairs join; UTF-8 only.
        {R"(["\x\'", "\ud83d\ude00", "\ud800x", "\udc00"])", "[\"x'\",\"\xf0\x9f\x98\x80\",\"?x\",\"?\"]"},
        {"[\"\x01\t\"]", R"(["\u0001\t"])"},
        // A byte beyond ASCII after a backslash: Qt's reader takes it for a negative code point.
        {"[\"\\\xe5\"]", "[\"\xed\x9e\xbf?\"]"},
        // A byte order mark starting a text is dropped unless the text has escapes; it is written
        // escaped, so it reads back.
        {"[\"\xef\xbb\xbfx\", \"\\ufeffy\"]", R"(["x","\ufeffy"])"},
        {"{\"\xef\xbb\xbf" "b\": 1, \"c\": 2}", R"({"c": 2,"b": 1})"},
        {"[\"\xc0\x80\"]", nullptr},
        {"[\"\xed\xa0\x80\"]", nullptr},
        {R"(["\u12"])", nullptr},
        // Only an object or an array, blanks around it, nested at most 1024 deep.
        {" \t\r\n[] \n", "[]"},
        // Two byte order marks before the document, one for the file and one Qt's reader passes
        // over; a third, or one after a blank, is refused.
        {"\xef\xbb\xbf\xef\xbb\xbf{}", "{}"},
        {"\xef\xbb\xbf\xef\xbb\xbf\xef\xbb\xbf{}", nullptr},
        {" \xef\xbb\xbf[]", nullptr},
        {"\"text\"", nullptr},
        {"[]\f", nullptr},
        {deepest, deepest.c_str()},
        {too_deep, nullptr},
        {"[true, false, null]", "[true,false,null]"},
        {"[tru]", nullptr},
        {"[nulll]", nullptr},
    };
    for (const auto &c : cases) {
        // The trace shows at most 60 characters, which keeps the deep cases readable.
        SCOPED_TRACE(c.document.substr(0, 60));
        const Ptr<Json> json = Json::create();
        LogCapture log;
        // The size is passed, so the parser reads the whole std::string by its length.
        const bool read = json->parse(c.document.c_str(), (long long)c.document.size());
        EXPECT_EQ(read, c.read != nullptr);
        // Checking c.read as well avoids comparing against a null text when a case that should be
        // refused parses anyway.
        if (read && c.read) {
            EXPECT_EQ(oneLine(json), c.read);
        }
    }
}

TEST(Json, Parse_SkipsByteOrderMark)
{
    // One mark before the document is skipped and the value still reads.
    EXPECT_EQ(parsed("\xef\xbb\xbf{\"a\": 2}")->getInt("a"), 2);
}

TEST(Json, Parse_WithSize_ReadsExactlyThoseBytes)
{
    // The object takes exactly 12 bytes, so a size of 12 reads it and ignores the rest; 11 cuts
    // off the closing brace.
    const char buffer[] = R"({"files": 3}garbage)";
    Ptr<Json> json = Json::create();
    ASSERT_TRUE(json->parse(buffer, 12));
    EXPECT_EQ(json->getInt("files"), 3);
    // This capture holds the warning that the cut-off parse logs.
    LogCapture log;
    EXPECT_FALSE(json->parse(buffer, 11));
}

TEST(Json, LoadAndSave_BadPaths_FailWithErrorLine)
{
    QTemporaryDir dir;
    // missing.json is never created, and broken.json holds an unclosed array.
    const QByteArray missing = dir.filePath("missing.json").toUtf8();
    const QByteArray broken = dir.filePath("broken.json").toUtf8();
    {
        QFile file(QString::fromUtf8(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"a\": [}");
    }
    Ptr<Json> json = Json::create();
    {
        LogCapture log;
        EXPECT_FALSE(json->load(missing.constData()));
        // The open failure quotes the path it tried.
        EXPECT_TRUE(log.contains("Json::load(): can't open \"" + missing.toStdString() + "\" file"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(json->load(broken.constData()));
        // A parse failure during load names the file it came from.
        EXPECT_TRUE(log.contains("in \"" + broken.toStdString() + "\" file"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(json->load(nullptr));
        // Saving into a folder that doesn't exist and saving onto a directory both fail.
        EXPECT_FALSE(json->save(dir.filePath("no/such/folder/x.json").toUtf8().constData()));
        EXPECT_FALSE(json->save(dir.path().toUtf8().constData()));
        // The null path and the two failed saves log one error each, three in all.
        EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 3u);
    }
}

TEST(Json, VirtualAndGuidPaths_GoThroughTheFileSystem)
{
    // One test for the path handling that every document and image file shares.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data/configs")) && QDir().mkpath(dir.filePath("locked")));
    // The destructor shuts the file system down even when an ASSERT returns early, so the mounts
    // don't outlive this test.
    struct FileSystemScope
    {
        ~FileSystemScope() { Korvane::FileSystem::shutdown(); }
    } scope;
    // The data folder becomes the root that relative paths resolve under.
    ASSERT_TRUE(Korvane::FileSystem::init(dir.filePath("data").toUtf8().constData()));
    ASSERT_TRUE(Korvane::FileSystem::addMount(dir.filePath("locked").toUtf8().constData(),
                                              Korvane::FileSystemMount::ReadOnly));

    Ptr<Json> json = parsed(R"({"a": 1})");
    // The relative path lands under data, as the file read next shows.
    ASSERT_TRUE(json->save("configs/settings.json"));
    EXPECT_EQ(readFile(dir.filePath("data/configs/settings.json")), "{\n    \"a\": 1\n}\n");
    // The rescan comes before the GUID lookup, after the file has been written.
    Korvane::FileSystem::rescan();
    const Korvane::KGUID guid = Korvane::FileSystem::getGUID("configs/settings.json");
    Ptr<Json> back = Json::create();
    // makeGUIDPath gives a path that load accepts and that reaches the same file.
    ASSERT_TRUE(back->load(Korvane::FileSystem::makeGUIDPath(guid).get()));
    EXPECT_EQ(back->getInt("a"), 1);

    LogCapture log;
    // A path that climbs out of the root is refused and writes nothing, as the later exists check
    // confirms.
    EXPECT_FALSE(json->save("../outside.json"));
    // An absolute path inside the read-only mount is refused, and the log gives the reason.
    EXPECT_FALSE(json->save(dir.filePath("locked/x.json").toUtf8().constData()));
    EXPECT_TRUE(log.contains("its mount is read-only"));
    EXPECT_FALSE(QFile::exists(dir.filePath("outside.json")));
    EXPECT_FALSE(QFile::exists(dir.filePath("locked/x.json")));
}

TEST(Json, Strings_RoundTripEscapesAndUtf8)
{
    // Quote, backslash, slash, control characters and multi-byte UTF-8 are all in one string,
    // which is used as both key and value.
    const std::string tricky = "quote\" back\\ slash/ tab\t nl\n cr\r bell\x07 \xc3\xa9t\xc3\xa9 \xe2\x82\xac";
    Ptr<Json> root = Json::create();
    root->setString(tricky.c_str(), tricky.c_str());
    const std::string written = text(root);
    EXPECT_NE(written.find("\\u0007"), std::string::npos);
    EXPECT_NE(written.find("\\t"), std::string::npos);

    Ptr<Json> back = parsed(written.c_str());
    ASSERT_EQ(back->getNumChildren(), 1);
    EXPECT_EQ(std::string(back->getChild(0)->getName()), tricky);
    EXPECT_EQ(std::string(back->getChild(0)->getString()), tricky);
}

TEST(Json, Numbers_WriteIntegersPlainAndDoublesShortest)
{
    struct Case
    {
        double value;
        const char *written;
    };
    // Integral values are written plain even beyond int range, up to 2^53-1; others use a short
    // form with a two-digit exponent; non-finite values become null.
    const Case cases[] = {
        {0, "0"},
        {-17, "-17"},
        {2147483648.0, "2147483648"},
        {9007199254740991.0, "9007199254740991"},
        {0.1, "0.1"},
        {-2.5e-8, "-2.5e-08"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const Case &c : cases) {
        Ptr<Json> json = Json::create();
        json->setNumber(c.value);
        EXPECT_EQ(text(json), c.written) << c.value;
        // Non-finite values are skipped here because null doesn't read back as a number.
        if (std::isfinite(c.value)) {
            // The brackets are needed because the parser accepts only an object or an array at the
            // top.
            EXPECT_EQ(parsed(("[" + text(json) + "]").c_str())->getChild(0)->getNumber(), c.value);
        }
    }
}

TEST(Json, Getters_OnOtherTypes_GiveDefinedValues)
{
    Ptr<Json> root = parsed(R"({"s": "12", "t": true, "f": false, "n": 3.9, "m": -3.9, "big": 1e20, "z": null,
                                "o": {}, "a": [1]})");
    struct Case
    {
        const char *name;
        int asInt;
        bool asBool;
        const char *asString;
    };
    // getInt truncates toward zero (3.9 gives 3, -3.9 gives -3), caps 1e20 at the int maximum, and
    // doesn't convert "12". getBool is true for true and for these nonzero numbers, and getString
    // gives "" for every non-string.
    const Case cases[] = {
        {"s", 0, false, "12"}, {"t", 1, true, ""},         {"f", 0, false, ""}, {"n", 3, true, ""},
        {"m", -3, true, ""},   {"big", 2147483647, true, ""}, {"z", 0, false, ""}, {"o", 0, false, ""},
        {"a", 0, false, ""},
    };
    for (const Case &c : cases) {
        Ptr<Json> child = root->getChild(c.name);
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(child->getInt(), c.asInt) << c.name;
        EXPECT_EQ(child->getBool(), c.asBool) << c.name;
        EXPECT_STREQ(child->getString(), c.asString) << c.name;
    }
}

TEST(Json, Setters_ChangeTypeAndReplaceMembersInPlace)
{
    Ptr<Json> root = parsed(R"({"a": 1, "b": {"x": 1}, "c": 3})");
    // Setting a string on an object member drops its children but keeps its position.
    root->setString("b", "flat");
    EXPECT_TRUE(root->getChild("b")->isString());
    EXPECT_EQ(root->getChild("b")->getNumChildren(), 0);
    EXPECT_EQ(root->findChild("b"), 1);

    Ptr<Json> scalar = Json::create();
    scalar->setInt(5);
    // Adding an unnamed child turns the scalar into an array.
    scalar->addChild(nullptr)->setInt(1);
    EXPECT_TRUE(scalar->isArray());
    // Switching from array to object keeps the children, while setting a scalar drops them.
    scalar->setObject();
    EXPECT_EQ(scalar->getNumChildren(), 1);
    scalar->setBool(false);
    EXPECT_EQ(scalar->getNumChildren(), 0);
    EXPECT_EQ(text(scalar), "false");
}

TEST(Json, RemoveChild_TakesOnlyOwnChildren)
{
    Ptr<Json> root = parsed(R"({"a": 1, "b": 2, "c": 3})");
    // stranger belongs to another tree, so root refuses it even though the name matches.
    Ptr<Json> stranger = parsed(R"({"b": 2})")->getChild("b");
    EXPECT_FALSE(root->removeChild(stranger));
    // An empty handle is refused.
    EXPECT_FALSE(root->removeChild(Ptr<Json>()));
    EXPECT_TRUE(root->removeChild(root->getChild("b")));
    // Removing a name that is already gone gives false.
    EXPECT_FALSE(root->removeChild("b"));
    EXPECT_TRUE(root->removeChild("a"));
    EXPECT_EQ(text(root), "{\n    \"c\": 3\n}");

    // A handle kept on a removed child stays usable on its own.
    Ptr<Json> kept = root->getChild("c");
    // clear leaves the root null.
    root->clear();
    EXPECT_EQ(kept->getInt(), 3);
    EXPECT_TRUE(root->isNull());
}

TEST(Json, TopLevelArray_ParsesAndSavesAsArray)
{
    Ptr<Json> root = parsed("[{\"id\": \"x\"}, 2]");
    ASSERT_TRUE(root->isArray());
    EXPECT_STREQ(root->getChild(0)->getString("id"), "x");
    // Elements are written without names, one per line, with the nested object indented as in
    // objects.
    EXPECT_EQ(text(root), "[\n    {\n        \"id\": \"x\"\n    },\n    2\n]");
}
