#include <editor_core/fs/WildcardMatcher.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
    // One character is one UTF-16 unit: a letter outside the basic plane takes two.
    {"/?", "/\xC3\xA4", true},
    {"/?", "/\xF0\x9F\x98\x80", false},
    {"/??", "/\xF0\x9F\x98\x80", true},
    {"*?*", "", false},
    {"*?*", "x", true},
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
    // Whole paths, one star and the rest are looked up in different ways, the rest in one tree
    // of shared places: each list must match what its patterns do one by one.
    const QStringList patterns = {"/a/b.png", "/a/*",     "*.world",   "/levels/*.world", "/x*x",   "*",     "",
                                  "/a/?.png", "*b*",      "/a/b.png",  "/c*",             "*.png",  "/c/d*.mat",
                                  "/c/*.mat", "?",        "??*",       "*?*",             "**",     "a?",
                                  "?a",       "*a*b*",    "/?/*.png",  "*.?orld",         "/c/?*.mat", "*?",
                                  "/x*x*x",   "/levels/**.world", "/le?els/*", "/a/b.png?", "*/?.png", "/?",
                                  "*a*a*a",   "/??",      "?*?/*?"};
    const QStringList paths = {"",          "/",          "/a/b.png",        "/a/c.png",      "/a",        "/levels/a.world",
                               "/levels/a", "/xx",        "/x",              "/xyx",          "/c/d.mat",  "/c/de.mat",
                               "/c/e.mat",  "/c",         "/b",              "/a/b.pn",       ".world",    "/levels/.world",
                               "a",         "ab",         "ba",              "/ab",           "/xaxbx",    "/a/x/b.png",
                               "/levels/b/a.world",       "/a/b.pngx",       "/aaa",          "/a/a/a",    "/\xC3\xA4",
                               "/\xF0\x9F\x98\x80",   "//",              "/c/.mat"};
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

TEST(WildcardMatcher_Patterns, RandomLists_MatchAsEachPatternAlone)
{
    // Short patterns over few characters share beginnings, question marks and stars in every
    // way; a fixed seed keeps a failure repeatable.
    std::mt19937 random(2024);
    const auto text = [&random](const char *alphabet, int longest) {
        const int size = int(qstrlen(alphabet));
        QString result;
        for (int length = int(random() % unsigned(longest + 1)); length > 0; --length)
            result += QLatin1Char(alphabet[random() % unsigned(size)]);
        return result;
    };
    for (int list = 0; list < 3000; ++list) {
        QStringList patterns;
        for (int count = 1 + int(random() % 8); count > 0; --count)
            patterns.append(text("ab/?**", 7));
        const WildcardMatcher matcher(patterns);
        for (int probe = 0; probe < 30; ++probe) {
            const QString path = text("ab/", 9);
            const bool expected = std::any_of(patterns.cbegin(), patterns.cend(), [&path](const QString &pattern) {
                return WildcardMatcher::matches(pattern, path);
            });
            ASSERT_EQ(matcher.exactMatch(path), expected) << patterns.join(' ').toStdString() << " vs "
                                                          << path.toStdString();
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

TEST(WildcardMatcher_Pathological, ListedPatternOfManyStarsOverLongPath_AnswersAtOnce)
{
    // A path passes every star of the pattern in turn: were each star it reaches kept, every
    // character would step through thousands of them.
    QString stars;
    for (int i = 0; i < 10000; ++i)
        stars += QStringLiteral("a*");
    const QString path(100000, QLatin1Char('a'));

    EXPECT_TRUE(WildcardMatcher({stars + QStringLiteral("a"), QStringLiteral("?b")}).exactMatch(path));
    EXPECT_FALSE(WildcardMatcher({stars + QStringLiteral("b"), QStringLiteral("?b")}).exactMatch(path));
    EXPECT_FALSE(WildcardMatcher({stars + QStringLiteral("b*a"), QStringLiteral("*?a*b*")}).exactMatch(path));
}

} // namespace
