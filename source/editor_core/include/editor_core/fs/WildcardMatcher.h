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
// A list of any length is looked up through tables, and whatever the list holds, a path never
// costs more than a few times what checking each pattern alone (`matches`) would, plus a few
// reads of the path. Whole paths cost a hash of the path. "<prefix>*<suffix>" patterns (the
// usual "<folder>/*", "*.<extension>") keep their prefixes and their suffixes in two trees that
// the path's beginning and its end walk once each; each prefix that begins the path then looks
// up its own suffixes or those that end the path, whichever are fewer, so a path costs its
// length and at most one look-up per such pattern. Duplicates cost nothing.
//
// The others, with "?" or several stars, share one tree of their places that a path walks once,
// character by character; a step costs the places that the path's beginning can be in at once,
// which for lists people keep is a handful, whatever the number of lines. A place whose patterns
// all end in the same characters is not entered by a path that ends otherwise. A list made to
// keep many places at once (every mix of "?" and one letter after a star, say) could make a walk
// cost its patterns times the path's length, where checking them alone may fail at once at an
// anchored end: so once the places that a walk has held pass a quarter of the tree's patterns
// plus the path's length, the walk stops and the path checks the tree's patterns one by one.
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
    // A pattern with its first and last star's places (-1 without a star), checked alone.
    struct Alone
    {
        explicit Alone(const QString &text);
        bool matches(QStringView path) const;

        QString pattern;
        int first_star;
        int last_star;
    };

    // Texts stored character by character as paths from the root, node 0.
    class CharTree
    {
    public:
        CharTree();

        // Adds the text, read forward or backward, and marks the node it ends at.
        int add(QStringView text, bool backward);
        // The node below `node` by `c`; -1 when there is none.
        int child(int node, QChar c) const;
        bool isEnd(int node) const { return ends_[size_t(node)]; }
        // Characters from the root.
        int depth(int node) const { return depths_[size_t(node)]; }
        // The nodes that the path read from its end reaches, one for each number of characters
        // read, into `route`.
        void routeFromEnd(QStringView path, std::vector<int> &route) const;
        // The node's text, stored backward, ends a path whose route from its end is `route`.
        bool onRoute(int node, const std::vector<int> &route) const;

    private:
        int addNode(int depth);

        // Keyed by parent node and character.
        QHash<quint64, int> children_;
        std::vector<bool> ends_;
        std::vector<int> depths_;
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
        // The characters that end a pattern after its last "*" or "?": a tail that every
        // pattern through a place has, or none.
        enum Tail : int
        {
            NoTail = -1,
            NotSeen = -2,
        };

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
            // The tail of every pattern through here, as a node of tails_, or a Tail.
            int tail = NotSeen;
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
        // The path against each pattern alone.
        bool matchesEach(const QString &path) const;

        std::vector<Node> nodes_;
        // Keyed by parent node and character.
        QHash<quint64, int> children_;
        // The patterns' tails, backward.
        CharTree tails_;
        // The patterns, for a path whose walk costs more than checking them one by one.
        std::vector<Alone> patterns_;
        // The pattern being added, as characters, AnyOne and AnyRun; kept for the next one.
        std::vector<int> tokens_;
    };

    void index(const QString &pattern);
    bool matchesOneStar(const QString &path) const;
    // One of the prefix's suffixes (`own`), at most `room` characters long, ends the path:
    // `route` is the path's route from its end through the suffixes, `ending` the lengths at
    // which a suffix ends on it, ascending.
    bool endsWithSuffixOf(int prefix, const std::vector<int> &own, int room, const std::vector<int> &route,
                          const std::vector<int> &ending) const;

    QStringList patterns_;
    // Patterns without "*" and "?".
    QSet<QString> literals_;
    // Patterns of one star and no "?", "<prefix>*<suffix>": the prefixes forward in one tree,
    // the suffixes backward in another, each pattern as its pair of ends and in the list of
    // its prefix's suffixes.
    CharTree prefixes_;
    CharTree suffixes_;
    QSet<quint64> one_star_pairs_;
    QHash<int, std::vector<int>> suffixes_of_;
    // The other patterns.
    PatternTree others_;
};

} // namespace core
