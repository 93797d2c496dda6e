#include <editor_core/fs/WildcardMatcher.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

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

// What the list gives with each pattern checked alone.
bool matchesOneByOne(const QStringList &patterns, const QString &path)
{
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&path](const QString &pattern) { return WildcardMatcher::matches(pattern, path); });
}

// `longest` characters or fewer drawn from the alphabet, as many as `random` says.
QString randomText(std::mt19937 &random, const char *alphabet, int longest)
{
    const int size = int(qstrlen(alphabet));
    QString result;
    for (int length = int(random() % unsigned(longest + 1)); length > 0; --length)
        result += QLatin1Char(alphabet[random() % unsigned(size)]);
    return result;
}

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
                                  "*a*a*a",   "/??",      "?*?/*?",    "/a*.png",         "*b.png", "/?*.mat",
                                  "?*c",      "*x?b*c",   "*?x*b?c",   "/a/*b.png"};
    const QStringList paths = {"",          "/",          "/a/b.png",        "/a/c.png",      "/a",        "/levels/a.world",
                               "/levels/a", "/xx",        "/x",              "/xyx",          "/c/d.mat",  "/c/de.mat",
                               "/c/e.mat",  "/c",         "/b",              "/a/b.pn",       ".world",    "/levels/.world",
                               "a",         "ab",         "ba",              "/ab",           "/xaxbx",    "/a/x/b.png",
                               "/levels/b/a.world",       "/a/b.pngx",       "/aaa",          "/a/a/a",    "/\xC3\xA4",
                               "/\xF0\x9F\x98\x80",   "//",              "/c/.mat",       "/a/xb.png", "/xyb/c",
                               "/xaxbyc",   "/a.png"};
    for (int first = 0; first < patterns.size(); ++first) {
        for (int count = 1; first + count <= patterns.size(); ++count) {
            const QStringList chosen = patterns.mid(first, count);
            const WildcardMatcher matcher(chosen);
            for (const QString &path : paths) {
                EXPECT_EQ(matcher.exactMatch(path), matchesOneByOne(chosen, path))
                    << chosen.join(' ').toStdString() << " vs " << path.toStdString();
            }
        }
    }
}

// Random lists of up to `most` patterns made by `pattern`, each against `probes` paths made by
// `path`: each list must match as its patterns do one by one.
void expectRandomListsMatchOneByOne(std::mt19937 &random, int lists, int most, int probes,
                                    const std::function<QString()> &pattern, const std::function<QString()> &path)
{
    for (int list = 0; list < lists; ++list) {
        QStringList patterns;
        for (int count = 1 + int(random() % unsigned(most)); count > 0; --count)
            patterns.append(pattern());
        const WildcardMatcher matcher(patterns);
        for (int probe = 0; probe < probes; ++probe) {
            const QString probed = path();
            ASSERT_EQ(matcher.exactMatch(probed), matchesOneByOne(patterns, probed))
                << patterns.join(' ').toStdString() << " vs " << probed.toStdString();
        }
    }
}

TEST(WildcardMatcher_Patterns, RandomLists_MatchAsEachPatternAlone)
{
    // Short patterns over few characters share beginnings, question marks and stars in every
    // way; a fixed seed keeps a failure repeatable.
    std::mt19937 random(2024);
    expectRandomListsMatchOneByOne(
        random, 3000, 8, 30, [&random] { return randomText(random, "ab/?**", 7); },
        [&random] { return randomText(random, "ab/", 9); });
}

TEST(WildcardMatcher_Patterns, RandomCostlyLists_MatchAsEachPatternAlone)
{
    // Mixes of "?" and "a" after a star keep many places at once on paths of "a": some paths
    // walk the tree, some stop walking and check the patterns one by one, some end in none of
    // the patterns' tails. Every way must give what the patterns give alone.
    std::mt19937 random(91);
    const char *const middles[] = {"", "b", "?", "*b?"};
    const char *const tails[] = {"c", "c?", "?c", "", "ac", "bc"};
    expectRandomListsMatchOneByOne(
        random, 300, 200, 20,
        [&] {
            const QString mix = randomText(random, "aa?", 6);
            const QLatin1String middle(middles[random() % 4]);
            return QStringLiteral("*") + mix + QStringLiteral("*") + middle + QStringLiteral("*")
                + QLatin1String(tails[random() % 6]);
        },
        [&random] { return randomText(random, "aaaaabc/", 24); });
}

TEST(WildcardMatcher_Patterns, RandomPatterns_MatchAsTheirRegExp)
{
    // Each pattern alone, the lists' reference, against the regular expression it stands for.
    std::mt19937 random(7);
    for (int probe = 0; probe < 20000; ++probe) {
        const QString pattern = randomText(random, "ab/?**", 8);
        const QString path = randomText(random, "ab/", 10);
        ASSERT_EQ(WildcardMatcher::matches(pattern, path), WildcardMatcher::createMatcher(pattern).exactMatch(path))
            << pattern.toStdString() << " vs " << path.toStdString();
    }
}

struct CostlyList
{
    const char *name;
    QStringList patterns;
    QStringList paths;
};

// Lists made to cost an index far more than each pattern alone, which fails at once or finds its
// leftmost fit.
std::vector<CostlyList> costlyLists()
{
    std::vector<CostlyList> lists;
    // "*<every mix of ? and a but all ?, 12 long>*b*c", against paths mostly of "a": ending in
    // something else, in "c" without a "b", in "c" with one (matched).
    CostlyList mixes{"mixes", {}, {}};
    for (int mix = 1; mix < 1 << 12; ++mix) {
        QString pattern = QStringLiteral("*");
        for (int bit = 0; bit < 12; ++bit)
            pattern += QLatin1Char(mix & 1 << bit ? 'a' : '?');
        mixes.patterns.append(pattern + QStringLiteral("*b*c"));
    }
    std::mt19937 random(3);
    for (const char *end : {"a", "xc", "bc", "b?c"}) {
        for (int n = 0; n < 8; ++n) {
            QString path = QStringLiteral("/");
            while (path.size() < 62)
                path += QLatin1Char(random() % 4 != 0 ? 'a' : "x/a"[random() % 3]);
            mixes.paths.append(path + QLatin1String(end));
        }
    }
    mixes.paths.append(QString(12, QLatin1Char('a')) + QStringLiteral("bc"));
    mixes.paths.append(QStringLiteral("a?aaaaaaaaaabc"));
    lists.push_back(mixes);

    // "a<k times>*ba<500 times>": one star each, every prefix begins a path of "a" and every
    // suffix, read from its end, almost ends it.
    CostlyList one_star{"one star", {}, {}};
    for (int k = 1; k <= 300; ++k)
        one_star.patterns.append(QString(k, QLatin1Char('a')) + QStringLiteral("*b") + QString(500, QLatin1Char('a')));
    const QString run(500, QLatin1Char('a'));
    for (const char *begin : {"", "aab", "ab", "a"})
        one_star.paths.append(QLatin1String(begin) + run + (*begin ? QString() : run));
    lists.push_back(one_star);
    return lists;
}

TEST(WildcardMatcher_Pathological, CostlyLists_MatchAsEachPatternAlone)
{
    for (const CostlyList &list : costlyLists()) {
        const WildcardMatcher matcher(list.patterns);
        int matched = 0;
        for (const QString &path : list.paths) {
            const bool alone = matchesOneByOne(list.patterns, path);
            EXPECT_EQ(matcher.exactMatch(path), alone) << list.name << " vs " << path.toStdString();
            matched += alone ? 1 : 0;
        }
        // Both answers are among the cases.
        EXPECT_GT(matched, 0) << list.name;
        EXPECT_LT(matched, list.paths.size()) << list.name;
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
