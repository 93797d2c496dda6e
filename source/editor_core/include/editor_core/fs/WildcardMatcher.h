#pragma once

#include <QHash>
#include <QRegExp>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <climits>
#include <vector>

namespace core {

// Wildcard patterns matched against whole paths: "*" stands for any run of characters, "/" and
// none included, "?" for exactly one character (one UTF-16 unit), and every other character for
// itself ("[" too). Matching is case-sensitive; the empty pattern matches only the empty path. No
// regular expression is involved: one pattern checks a path in at most |path| x |pattern| steps,
// so user patterns cannot stall the editor.
//
// No pattern is checked by itself against a path: a list of any length is looked up through
// tables. Whole paths and "<prefix>*<suffix>" patterns (the usual "<folder>/*", "*.<extension>")
// cost a path about its own length however many there are. The others, with "?" or several
// stars, share one tree of their places that a path walks once, character by character; a step
// costs the places that the path's beginning can be in at once, which for lists people keep is a
// handful, whatever the number of lines. Only a list made for it (say, every mix of "?" and one
// letter at one length) keeps a place per pattern, and then a step costs what checking the
// patterns one by one would. Duplicates cost nothing.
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

    // The patterns with "?" or several stars as one tree of the places inside them, read from the
    // start; patterns that begin alike share their places. A run of stars and question marks
    // becomes its question marks followed by one star ("*?*" is "?*"), so a star's place has
    // only characters after it. The tree is walked by every path, holding the set of places
    // that the path read so far can be in: a star's place, once reached, stays in it.
    class PatternTree
    {
    public:
        PatternTree();

        // Room for patterns of `characters` characters in all.
        void reserve(int characters);
        void add(const QString &pattern);
        bool isEmpty() const { return nodes_.size() == 1; }
        // The whole path matches a pattern of the tree.
        bool matches(const QString &path) const;

    private:
        struct Node
        {
            // The only character's child, or -1: none, or several (then in children_).
            int child = -1;
            // The child by "?", or -1.
            int any = -1;
            // The place of the star that follows, or -1.
            int star = -1;
            // For a star's place: the place of the star before it in the same patterns, or -1.
            int outer_star = -1;
            // Patterns through this place, so that a star can tell whether every pattern through
            // the star before it also goes through it.
            int through = 0;
            // The fewest and the most characters that the patterns through here still take;
            // the most is INT_MAX when a star follows.
            int shortest = INT_MAX;
            int longest = 0;
            ushort child_char = 0;
            bool many_children = false;
            // A pattern ends here.
            bool end = false;
        };

        // Places of one walk: the plain places reached by the last character, and the star
        // places reached so far.
        struct Walk;

        int childOf(int node, QChar c) const;
        int addChild(int node, QChar c);
        int addAny(int node);
        int addStar(int node, int outer_star);
        // Enters `node` with `remaining` characters of the path left; true when that ends a
        // pattern's match.
        bool enter(Walk &walk, int node, int remaining) const;

        std::vector<Node> nodes_;
        // Keyed by parent node and character.
        QHash<quint64, int> children_;
        // The pattern being added, as characters, AnyOne and AnyRun; kept for the next one.
        std::vector<int> tokens_;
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
    // The other patterns.
    PatternTree others_;
};

} // namespace core
