#pragma once

#include <QHash>
#include <QRegExp>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace core {

// Wildcard patterns matched against whole paths: "*" stands for any run of characters, "/" and
// none included, "?" for exactly one character, and every other character for itself ("[" too).
// Matching is case-sensitive; the empty pattern matches only the empty path. No regular
// expression is involved: a path is checked in at most |path| x |pattern| steps, whatever the
// pattern, so user patterns cannot stall the editor.
//
// The usual patterns (a whole path, "<folder>/*", "*.<extension>", "<prefix>*<suffix>") are
// indexed, so a path costs about its own length however many of them there are; duplicates
// cost nothing. Patterns with "?" or more than one star are checked one by one.
class WildcardMatcher
{
public:
    explicit WildcardMatcher(const QStringList &patterns = QStringList());

    void setPatterns(const QStringList &patterns);
    const QStringList &patterns() const { return patterns_; }

    // The whole path matches at least one pattern.
    bool exactMatch(const QString &path) const;
    static bool matches(const QString &pattern, const QString &path);

    // The pattern as a case-sensitive QRegExp (RegExp2 syntax) whose exactMatch is the
    // wildcard's: every character escaped, "*" as ".*", "?" as ".".
    static QRegExp createMatcher(const QString &pattern);

private:
    // A pattern split at its stars; without a star it is one segment matched as a whole.
    struct Compiled
    {
        QStringList segments;
    };

    // Texts stored character by character as paths from a root; a tree may hold many roots.
    class CharTree
    {
    public:
        CharTree();

        int addRoot();
        // Adds the text under `root`, read forward or backward, and marks the node it ends at.
        int add(int root, QStringView text, bool backward);
        // The node below `node` by `c`; -1 when there is none.
        int child(int node, QChar c) const;
        bool isEnd(int node) const { return ends_[size_t(node)]; }

    private:
        // Keyed by parent node and character.
        QHash<quint64, int> children_;
        std::vector<bool> ends_;
    };

    static Compiled compile(const QString &pattern);
    static bool matches(const Compiled &pattern, const QString &path);
    void index(const QString &pattern);
    bool matchesOneStar(const QString &path) const;
    // A suffix stored under `root` ends the path and leaves its first `kept` characters alone.
    bool endsWithSuffix(int root, const QString &path, int kept) const;

    QStringList patterns_;
    // Patterns without "*" and "?".
    QSet<QString> literals_;
    // Patterns of one star and no "?", "<prefix>*<suffix>": prefixes forward in one tree, the
    // suffixes of each prefix backward under a root of their own in another.
    CharTree prefixes_;
    QHash<int, int> suffix_roots_;
    CharTree suffixes_;
    // The other patterns, each once.
    std::vector<Compiled> compiled_;
};

} // namespace core
