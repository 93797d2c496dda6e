#include <editor_core/fs/WildcardMatcher.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using core::WildcardMatcher;

struct MatchCase
{
    const char *pattern;
    const char *path;
    bool matches;
};

// Every case is also checked against the QRegExp form, which must agree.
const MatchCase cases[] = {
    // "*" crosses folders and matches nothing too.
    {"*.world", "levels/city.world", true},
    {"*.world", ".world", true},
    {"*.world", "levels/city.world.bak", false},
    {"core/*", "core/materials/base.mat", true},
    {"core/*", "core/", true},
    {"core/*", "core", false},
    {"core/*", "data/core/x", false},
    {"/*/screenshots/*", "/textures/screenshots/shot.png", true},
    {"*", "", true},
    {"*", "a/b/c", true},
    {"**", "x", true},
    {"a*b*c", "abc", true},
    {"a*b*c", "aXbYc", true},
    {"a*b*c", "acb", false},
    {"a*a", "a", false},
    {"a*a", "aa", true},
    // "?" is exactly one character, "/" included.
    {"?.png", "a.png", true},
    {"?.png", ".png", false},
    {"?.png", "ab.png", false},
    {"a?b", "a/b", true},
    // Everything else is literal: brackets, dots, regular-expression characters.
    {"[ab].png", "[ab].png", true},
    {"[ab].png", "a.png", false},
    {"a.png", "aXpng", false},
    {"(x)+$", "(x)+$", true},
    {"c:\\data\\*", "c:\\data\\file", true},
    // Whole path, case-sensitive.
    {"wood", "wood.mat", false},
    {"wood", "my_wood", false},
    {"*.PNG", "a.png", false},
    {"Data/*", "data/x", false},
    // The empty pattern matches only the empty path.
    {"", "", true},
    {"", "a", false},
    {"a", "", false},
};

TEST(WildcardMatcher_Table, EachCase_MatchesAsTheWildcardSaysAndAsItsRegExp)
{
    for (const MatchCase &c : cases) {
        EXPECT_EQ(WildcardMatcher::matches(c.pattern, c.path), c.matches) << c.pattern << " vs " << c.path;
        const QRegExp expression = WildcardMatcher::createMatcher(c.pattern);
        ASSERT_TRUE(expression.isValid()) << c.pattern;
        EXPECT_EQ(expression.exactMatch(c.path), c.matches) << "QRegExp " << c.pattern << " vs " << c.path;
    }
}

TEST(WildcardMatcher_Patterns, AnyPatternMatches_AndSetPatternsReplacesThem)
{
    WildcardMatcher matcher({"*.brush", "screenshots/*"});
    EXPECT_TRUE(matcher.exactMatch("brushes/stone.brush"));
    EXPECT_TRUE(matcher.exactMatch("screenshots/shot.png"));
    EXPECT_FALSE(matcher.exactMatch("textures/shot.png"));

    matcher.setPatterns({"*.png"});
    EXPECT_EQ(matcher.patterns(), QStringList({"*.png"}));
    EXPECT_TRUE(matcher.exactMatch("textures/shot.png"));
    EXPECT_FALSE(matcher.exactMatch("brushes/stone.brush"));

    matcher.setPatterns({});
    EXPECT_FALSE(matcher.exactMatch(""));
}

TEST(WildcardMatcher_Patterns, IndexedPatterns_MatchAsEachPatternAlone)
{
    // Whole paths, one star and the rest are looked up in different ways: each list must match
    // what its patterns do one by one.
    const QStringList patterns = {"/a/b.png", "/a/*", "*.world", "/levels/*.world", "/x*x", "*", "", "/a/?.png",
                                  "*b*", "/a/b.png", "/c*", "*.png", "/c/d*.mat", "/c/*.mat"};
    const QStringList paths = {"",          "/",          "/a/b.png", "/a/c.png", "/a",       "/levels/a.world",
                               "/levels/a", "/xx",        "/x",       "/xyx",     "/c/d.mat", "/c/de.mat",
                               "/c/e.mat",  "/c",         "/b",       "/a/b.pn",  ".world",   "/levels/.world"};
    for (int first = 0; first < patterns.size(); ++first) {
        for (int count = 1; first + count <= patterns.size(); ++count) {
            const QStringList chosen = patterns.mid(first, count);
            const WildcardMatcher matcher(chosen);
            for (const QString &path : paths) {
                const bool expected = std::any_of(chosen.cbegin(), chosen.cend(), [&path](const QString &pattern) {
                    return WildcardMatcher::matches(pattern, path);
                });
                EXPECT_EQ(matcher.exactMatch(path), expected) << chosen.join(' ').toStdString() << " vs "
                                                              << path.toStdString();
            }
        }
    }
}

TEST(WildcardMatcher_Pathological, ManyStarsOverLongPath_AnswersAtOnce)
{
    // A backtracking matcher tries every split of the path among the stars: with 30 stars over
    // 20000 characters that never ends. Left-most fitting of each segment answers in one pass.
    QString pattern;
    for (int i = 0; i < 30; ++i)
        pattern += QStringLiteral("a*");
    const QString path(20000, QLatin1Char('a'));

    EXPECT_TRUE(WildcardMatcher::matches(pattern + QStringLiteral("a"), path));
    EXPECT_FALSE(WildcardMatcher::matches(pattern + QStringLiteral("b"), path));
    EXPECT_FALSE(WildcardMatcher::matches(pattern + QStringLiteral("b*a"), path));
    EXPECT_FALSE(WildcardMatcher::matches(QStringLiteral("*?a*b*"), path));
}

} // namespace
