/*
 * Tests ScriptParser's scan of script source for quoted literals. parseQuotedStrings appends the
 * unescaped contents of each single- or double-quoted literal outside comments to an existing
 * vector. findFilesInQuotedStrings maps literals to GUIDs through a table of candidate paths,
 * matching a literal equal to a candidate or ending in "/" followed by it.
 */
#include <editor_core/deps/ScriptParser.h>

#include <korvane/KorvaneGUID.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Korvane::KGUID;

std::vector<std::string> literalsOf(const std::string &text)
{
    // The vector starts with "kept", so every case also checks that the parser appends rather than
    // clearing.
    Korvane::Vector<Korvane::String> out;
    out.append(Korvane::String("kept"));
    deps::ScriptParser::details::parseQuotedStrings(text.data(), int(text.size()), out);
    std::vector<std::string> literals;
    for (const Korvane::String &literal : out)
        literals.emplace_back(literal.get(), size_t(literal.size()));
    return literals;
}

TEST(ScriptParser_ParseQuotedStrings, TableOfSources_AppendsTheLiterals)
{
    // Escapes become the characters they stand for. A line break ends an unterminated literal and
    // drops it, and an unterminated block comment hides the rest of the text.
    const struct
    {
        const char *what;
        std::string text;
        std::vector<std::string> literals;
    } cases[] = {
        {"double and single quotes", "f(\"textures/a.png\", 'b');", {"kept", "textures/a.png", "b"}},
        {"escapes", R"(s = "a\"b\\c\n";)", {"kept", "a\"b\\c\n"}},
        {"a quote of the other kind inside", "\"it's\" '\"'", {"kept", "it's", "\""}},
        {"line comments", "// \"not this\"\nx = \"this\"; // don't", {"kept", "this"}},
        {"block comments", "/* \"not\n this\" */ \"this\" /* 'unterminated", {"kept", "this"}},
        {"a line break ends an unterminated literal", "\"cut\nx = \"next\"", {"kept", "next"}},
        {"empty literal", "\"\"", {"kept", ""}},
        {"unterminated at the end", "\"open", {"kept"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(literalsOf(c.text), c.literals) << c.what;
}

TEST(ScriptParser_FindFilesInQuotedStrings, Candidates_NamedWholeOrAfterASlash)
{
    const KGUID stripes = KGUID::fromString("d00000000000000000000000000000000000a001");
    const KGUID physics = KGUID::fromString("d00000000000000000000000000000000000a002");
    const KGUID wood = KGUID::fromString("d00000000000000000000000000000000000a003");
    const KGUID unnamed = KGUID::fromString("d00000000000000000000000000000000000a004");
    Korvane::HashMap<Korvane::String, KGUID> candidates;
    candidates[Korvane::String("textures/stripes.png")] = stripes;
    candidates[Korvane::String("crate_physics")] = physics;
    candidates[Korvane::String("textures/wood.png")] = wood;
    candidates[Korvane::String("meshes/box.mesh")] = unnamed;

    const char *source = "const char *a = \"crate_physics\";\n"
                         "load(\"data/textures/stripes.png\"); load(\"textures/stripes.png\");\n"
                         "// load(\"meshes/box.mesh\");\n"
                         "load(\"wood.png\"); load(\"xtextures/wood.png\"); load(\"textures/wood.png.bak\");\n";
    // stripes matches twice but is listed once, in order of first match. The commented-out
    // box.mesh, the bare "wood.png", "xtextures/" with no slash boundary and the ".bak" suffix all
    // miss.
    EXPECT_EQ(deps::ScriptParser::findFilesInQuotedStrings(source, candidates), (Korvane::Vector<KGUID>{physics, stripes}));
    EXPECT_TRUE(deps::ScriptParser::findFilesInQuotedStrings("", candidates).empty());
    // An empty source and an empty candidate table each give an empty result.
    EXPECT_TRUE(deps::ScriptParser::findFilesInQuotedStrings("\"crate_physics\"", {}).empty());
}

} // namespace
