#include <editor_core/fs/WildcardMatcher.h>

namespace core {

namespace {

const QChar star('*');
const QChar anyOne('?');

// The piece matches the path's characters from `position` on.
bool matchesAt(const QString &path, int position, const QString &piece)
{
    if (position < 0 || position + piece.size() > path.size())
        return false;
    for (int i = 0; i < piece.size(); ++i) {
        if (piece[i] != anyOne && piece[i] != path[position + i])
            return false;
    }
    return true;
}

// The leftmost place in [from, to) where the whole piece fits and matches; -1 for none.
int findPiece(const QString &path, int from, int to, const QString &piece)
{
    for (int position = from; position + piece.size() <= to; ++position) {
        if (matchesAt(path, position, piece))
            return position;
    }
    return -1;
}

} // namespace

WildcardMatcher::WildcardMatcher(const QStringList &patterns)
{
    setPatterns(patterns);
}

void WildcardMatcher::setPatterns(const QStringList &patterns)
{
    patterns_ = patterns;
    compiled_.clear();
    compiled_.reserve(size_t(patterns.size()));
    for (const QString &pattern : patterns)
        compiled_.push_back(compile(pattern));
}

bool WildcardMatcher::exactMatch(const QString &path) const
{
    for (const Compiled &pattern : compiled_) {
        if (matches(pattern, path))
            return true;
    }
    return false;
}

bool WildcardMatcher::matches(const QString &pattern, const QString &path)
{
    return matches(compile(pattern), path);
}

QRegExp WildcardMatcher::createMatcher(const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == star)
            expression += QLatin1String(".*");
        else if (c == anyOne)
            expression += QLatin1Char('.');
        else
            expression += QRegExp::escape(QString(c));
    }
    return QRegExp(expression, Qt::CaseSensitive, QRegExp::RegExp2);
}

WildcardMatcher::Compiled WildcardMatcher::compile(const QString &pattern)
{
    return {pattern.split(star)};
}

bool WildcardMatcher::matches(const Compiled &pattern, const QString &path)
{
    const QStringList &pieces = pattern.pieces;
    if (pieces.size() == 1)
        return path.size() == pieces.first().size() && matchesAt(path, 0, pieces.first());

    // The first piece is anchored at the start and the last at the end; the stars between
    // them let each middle piece go to its leftmost fit, which never spoils a later fit.
    const QString &first = pieces.first();
    const QString &last = pieces.last();
    const int end = path.size() - last.size();
    if (end < first.size() || !matchesAt(path, 0, first) || !matchesAt(path, end, last))
        return false;
    int position = first.size();
    for (int i = 1; i + 1 < pieces.size(); ++i) {
        const int found = findPiece(path, position, end, pieces[i]);
        if (found < 0)
            return false;
        position = found + pieces[i].size();
    }
    return true;
}

} // namespace core
