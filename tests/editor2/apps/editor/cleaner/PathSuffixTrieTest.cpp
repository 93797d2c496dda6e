/*
 * Tests PathSuffixTrie, which stores paths each with a callback and, on match, calls every
 * callback whose whole path, or a tail of it that starts just after a slash, equals the string.
 * matchAll inserts all paths first and then matches each string in turn, clearing the shared calls
 * vector between strings. Each callback appends its insertion index, so an expected list like {0,
 * 1} names the paths in the order their callbacks ran.
 */
#include <cleaner/PathSuffixTrie.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Inserts the paths with callbacks 0, 1, 2, ... and returns, per string, the callbacks called.
std::vector<std::vector<int>> matchAll(const std::vector<const char *> &paths, const std::vector<const char *> &strings)
{
    PathSuffixTrie trie;
    std::vector<int> calls;
    for (size_t i = 0; i < paths.size(); ++i)
        trie.insert(Korvane::String(paths[i]), [&calls, i] { calls.push_back(int(i)); });
    std::vector<std::vector<int>> result;
    for (const char *string : strings) {
        calls.clear();
        trie.match(Korvane::String(string));
        result.push_back(calls);
    }
    return result;
}

struct TrieCase
{
    const char *name;
    std::vector<const char *> paths;
    std::vector<const char *> strings;
    std::vector<std::vector<int>> expected;
};

TEST(PathSuffixTrieTest, Match_CallsEveryPathTheStringNames)
{
    // For "a//b" the tails are "/b" (after the first slash) and "b" (after the second), so both
    // match. "//b" starts at a slash rather than after one, so it does not.
    const std::vector<TrieCase> cases = {
        {"whole path and tails after a slash", {"a/b/c.x"}, {"c.x", "b/c.x", "a/b/c.x"}, {{0}, {0}, {0}}},
        {"tails inside a component or starting at a slash", {"a/b/c.x"}, {"/c.x", "b/c", ".x", "x/b/c.x", ""}, {{}, {}, {}, {}, {}}},
        {"one name in two folders names both", {"p/name", "q/name"}, {"name", "p/name", "q/name"}, {{0, 1}, {0}, {1}}},
        {"one path twice calls both", {"a/b.png", "a/b.png"}, {"b.png", "a/b.png"}, {{0, 1}, {0, 1}}},
        {"double slash marks the tail after each", {"a//b"}, {"b", "/b", "a//b", "//b"}, {{0}, {0}, {0}, {}}},
        {"empty string names a path ending in a slash", {"dir/", "x"}, {"", "dir/"}, {{0}, {0}}},
        {"empty path names only the empty string", {""}, {"", "a"}, {{0}, {}}},
        {"case-sensitive bytes", {"T/Tex.PNG", "t/\xc3\xa9.png"}, {"tex.png", "Tex.PNG", "\xc3\xa9.png"}, {{}, {0}, {1}}},
        {"a shared tail and a longer path", {"m/wood.mat", "wood.mat", "b/m/wood.mat"}, {"wood.mat", "m/wood.mat"}, {{0, 1, 2}, {0, 2}}},
    };
    for (const TrieCase &c : cases)
        EXPECT_EQ(matchAll(c.paths, c.strings), c.expected) << c.name;
}

TEST(PathSuffixTrieTest, Insert_SharedTails_ShareNodes)
{
    PathSuffixTrie trie;
    trie.insert(Korvane::String("a/x.png"), [] {});
    const int after_first = trie.nodeCount();
    // "a/x.png" and "b/x.png" differ only in their first byte.
    trie.insert(Korvane::String("b/x.png"), [] {});
    // Only the differing folder byte is new.
    EXPECT_EQ(trie.nodeCount(), after_first + 1);
}

} // namespace
