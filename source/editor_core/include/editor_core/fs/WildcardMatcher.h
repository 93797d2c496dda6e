#pragma once

#include <QRegExp>
#include <QString>
#include <QStringList>

#include <vector>

namespace core {

// Wildcard patterns matched against whole paths: "*" stands for any run of characters, "/" and
// none included, "?" for exactly one character, and every other character for itself ("[" too).
// Matching is case-sensitive; the empty pattern matches only the empty path. No regular
// expression is involved: a path is checked in at most |path| x |pattern| steps, whatever the
// pattern, so user patterns cannot stall the editor.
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

    static Compiled compile(const QString &pattern);
    static bool matches(const Compiled &pattern, const QString &path);

    QStringList patterns_;
    std::vector<Compiled> compiled_;
};

} // namespace core
