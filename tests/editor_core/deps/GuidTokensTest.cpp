/*
 * Tests two scanners over raw text. forEachGuidToken reports each run of exactly forty hex digits
 * that touches no letter, digit or underscore, together with its byte offset. forEachSceneToken
 * also tracks node elements: it reports each node's id and decoded name when the node opens, and
 * tags each GUID with the index of the innermost open node, or -1 outside any node. The tables
 * list accepted and rejected contexts case by case.
 */
#include <editor_core/deps/GuidTokens.h>

#include <korvane/KorvaneGUID.h>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Korvane::KGUID;

const std::string A = "d00000000000000000000000000000000000a001";
const std::string B = "d00000000000000000000000000000000000b002";

// Collects tokens in order; the check inside confirms the offset points at the token itself, and
// lower-casing the source lets an upper-case token match the reported string.
std::vector<std::string> tokensOf(const std::string &text)
{
    std::vector<std::string> tokens;
    deps::forEachGuidToken(text.data(), text.size(), [&](const KGUID &guid, size_t offset) {
        EXPECT_EQ(QByteArray::fromStdString(text.substr(offset, 40)).toLower().toStdString(), guid.makeString().get());
        tokens.emplace_back(guid.makeString().get());
    });
    return tokens;
}

struct TokenCase
{
    const char *what;
    std::string text;
    std::vector<std::string> tokens;
};

TEST(GuidTokens_ForEachGuidToken, TableOfTexts_FindsExactlyTheTokens)
{
    const std::string upper = QString::fromStdString(A).toUpper().toStdString();
    const TokenCase cases[] = {
        {"bare", A, {A}},
        {"guid path", "guid://" + A, {A}},
        {"upper case reads as the same GUID", "GUID://" + upper, {A}},
        {"in an attribute", "<surface material=\"guid://" + A + "\"/>", {A}},
        {"two, in order", A + " " + B + "\n" + A, {A, B, A}},
        {"between punctuation", "(" + A + ");" + B + "-", {A, B}},
        {"39 digits", A.substr(1), {}},
        {"41 digits", "0" + A, {}},
        {"80 digits", A + B, {}},
        {"letter before", "x" + A, {}},
        {"letter after", A + "g", {}},
        {"upper-case letter after", A + "G", {}},
        {"underscore before", "_" + A, {}},
        {"underscore after", A + "_", {}},
        {"one slash short of the prefix still bounds it", "guid:/" + A, {A}},
        {"forty zeros is the empty GUID", std::string(40, '0'), {std::string(40, '0')}},
        {"empty text", "", {}},
    };
    for (const TokenCase &c : cases)
        EXPECT_EQ(tokensOf(c.text), c.tokens) << c.what;
}

// The ends of the given range count as boundaries, so the letters just outside it do not
// disqualify the token; offsets count from the given start pointer.
TEST(GuidTokens_ForEachGuidToken, RangeEnds_CountAsTouchingNothing)
{
    const std::string text = "x" + A + "y";
    std::vector<std::string> tokens;
    deps::forEachGuidToken(text.data() + 1, 40, [&](const KGUID &guid, size_t offset) {
        EXPECT_EQ(offset, 0u);
        tokens.emplace_back(guid.makeString().get());
    });
    EXPECT_EQ(tokens, std::vector<std::string>{A});
}

struct SceneToken
{
    int node;
    std::string guid;

    friend bool operator==(const SceneToken &a, const SceneToken &b) { return a.node == b.node && a.guid == b.guid; }
};

std::ostream &operator<<(std::ostream &out, const SceneToken &token)
{
    return out << token.node << ":" << token.guid;
}

struct Scene
{
    std::vector<std::pair<int, std::string>> nodes;
    std::vector<SceneToken> tokens;
};

// Records nodes in opening order; a node's position in scene.nodes is the index that the token
// callback receives.
Scene sceneOf(const std::string &text)
{
    Scene scene;
    deps::forEachSceneToken(
        text.data(), text.size(), [&](int id, Korvane::String name) { scene.nodes.emplace_back(id, name.get()); },
        [&](int node, const KGUID &guid) { scene.tokens.push_back({node, guid.makeString().get()}); });
    return scene;
}

TEST(GuidTokens_ForEachSceneToken, NestedNodes_TokensBelongToTheInnermostNode)
{
    const Scene scene = sceneOf("<world a=\"" + A + "\">\n"
                                "<node id=\"7\" name=\"outer\" mesh=\"guid://" + A + "\">\n"
                                "  <surface material=\"guid://" + B + "\"/>\n"
                                "  <node id=\"8\" name=\"inner\"><transform>" + B + "</transform></node>\n"
                                "  <param>" + A + "</param>\n"
                                "</node>\n"
                                "<settings render=\"guid://" + B + "\"/>\n"
                                "</world>\n");
    EXPECT_EQ(scene.nodes, (std::vector<std::pair<int, std::string>>{{7, "outer"}, {8, "inner"}}));
    // The world attribute lies outside any node (-1); outer's own attribute and its surface give
    // 0; inner's transform gives 1; the param after inner closes is back at 0; settings after
    // outer closes is -1 again.
    EXPECT_EQ(scene.tokens, (std::vector<SceneToken>{{-1, A}, {0, A}, {0, B}, {1, B}, {0, A}, {-1, B}}));
}

TEST(GuidTokens_ForEachSceneToken, MarkupEdgeCases_DoNotOpenOrCloseNodes)
{
    const Scene scene = sceneOf("<nodes>"
                                "<!-- <node id=\"99\" name=\"commented\"> " + A + " -->"
                                "<node id=\"1\" name=\"a &amp; &lt;b&gt; &#65;&#x42;\" note='x > y' ref=\"" + A + "\"/>"
                                "<node id=\"2\" name=\"second\"><![CDATA[ </node> " + B + " ]]></node>"
                                "<nodes_extra>" + B + "</nodes_extra>"
                                "</nodes>");
    EXPECT_EQ(scene.nodes, (std::vector<std::pair<int, std::string>>{{1, "a & <b> AB"}, {2, "second"}}));
    // The GUID inside the comment is still reported, with -1, but the node tag there is not
    // opened. Entities in the name are decoded, and a '>' in a single-quoted value does not end
    // the tag. The self-closing node's ref gets 0, the "</node>" inside CDATA closes nothing, so B
    // there gets 1, and "nodes_extra" is not a node, so its B gets -1.
    EXPECT_EQ(scene.tokens, (std::vector<SceneToken>{{-1, A}, {0, A}, {1, B}, {-1, B}}));
}

TEST(GuidTokens_ForEachSceneToken, Unterminated_StopsAtTheEnd)
{
    const Scene scene = sceneOf("<node id=\"3\" name=\"cut\" mesh=\"guid://" + A);
    EXPECT_EQ(scene.nodes, (std::vector<std::pair<int, std::string>>{{3, "cut"}}));
    // Text that ends inside an attribute value still reports the opened node and the complete GUID
    // before the end.
    EXPECT_EQ(scene.tokens, (std::vector<SceneToken>{{0, A}}));
}

} // namespace
