#include <apps_utils/AllowedPathPattern.h>

#include <gtest/gtest.h>

namespace {

struct PatternCase
{
    const char *pattern;
    const char *text;
    bool matches;
};

const PatternCase patternCases[] = {
    // A trailing '*' matches whatever follows; a single '*' matches every text.
    {"data/*", "data/x.png", true},
    {"data/*", "data/", true},
    {"data/*", "data", false},
    {"data/*", "other/data/x", false},
    {"*", "", true},
    {"*", "any/path.png", true},
    // A '*' before a rest anchors that rest at the end of the text.
    {"*.png", "a/b.png", true},
    {"*.png", ".png", true},
    {"*.png", "a/b.jpg", false},
    {"*.png", "ng", false},
    {"a*c", "abbbc", true},
    {"a*c", "ac", true},
    {"*a?", "a", false},
    {"*??", "a", true},
    {"*a*", "xab", true},
    {"*a*", "xba", false},
    // '?' is one character, or the end of the text.
    {"a?c", "abc", true},
    {"a?c", "abd", false},
    {"ab?", "ab", true},
    {"ab?", "abcd", false},
    // Without wildcards only the identical text matches.
    {"abc", "abc", true},
    {"abc", "abcx", false},
    {"abc", "ab", false},
    {"ABC", "abc", false},
    {"", "", true},
    {"", "a", false},
    // Alternatives: the first that matches ends the search; earlier ones match by prefix.
    {"*.png|*.jpg", "a/b.png", true},
    {"*.png|*.jpg", "a/b.jpg", true},
    {"*.png|*.jpg", "a/b.tga", false},
    {"abc|def", "abcx", true},
    {"abc|def", "def", true},
    {"abc|def", "defx", false},
    {"abc|def", "ab", false},
    {"x|*", "anything", true},
    // A '*' in an alternative that already failed is an ordinary character, not an end.
    {"b*|*.png", "a.png", true},
};

} // namespace

TEST(AllowedPathPattern_Table, EachCase_MatchesAsTheAlgorithmSays)
{
    for (const PatternCase &c : patternCases)
        EXPECT_EQ(apps_utils::matchAllowedPattern(c.pattern, c.text), c.matches) << c.pattern << " vs " << c.text;
}

TEST(AllowedPathPattern_List, AnyPatternMatches_EmptyListMatchesNothing)
{
    Korvane::Vector<Korvane::String> patterns;
    EXPECT_FALSE(apps_utils::matchAllowedPatterns(patterns, ""));
    patterns.append(Korvane::String("core/*"));
    patterns.append(Korvane::String("*.meta"));
    EXPECT_TRUE(apps_utils::matchAllowedPatterns(patterns, "core/korvane.ypk"));
    EXPECT_TRUE(apps_utils::matchAllowedPatterns(patterns, "textures/wood.png.meta"));
    EXPECT_FALSE(apps_utils::matchAllowedPatterns(patterns, "textures/wood.png"));
}
