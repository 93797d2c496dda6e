#include <editor_core/fs/WildcardMatcher.h>

namespace core {

namespace {

const QChar star('*');
const QChar anyOne('?');

// The segment matches the path's characters from `position` on.
bool matchesAt(const QString &path, int position, const QString &segment)
{
    if (position < 0 || position + segment.size() > path.size())
        return false;
    for (int i = 0; i < segment.size(); ++i) {
        if (segment[i] != anyOne && segment[i] != path[position + i])
            return false;
    }
    return true;
}

// The leftmost place in [from, to) where the whole segment fits and matches; -1 for none.
int findSegment(const QString &path, int from, int to, const QString &segment)
{
    for (int position = from; position + segment.size() <= to; ++position) {
        if (matchesAt(path, position, segment))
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
    const QStringList &segments = pattern.segments;
    if (segments.size() == 1)
        return path.size() == segments.first().size() && matchesAt(path, 0, segments.first());

    // The first segment is anchored at the start and the last at the end; the stars between
    // them let each middle segment go to its leftmost fit, which never spoils a later fit.
    const QString &first = segments.first();
    const QString &last = segments.last();
    const int end = path.size() - last.size();
    if (end < first.size() || !matchesAt(path, 0, first) || !matchesAt(path, end, last))
        return false;
    int position = first.size();
    for (int i = 1; i + 1 < segments.size(); ++i) {
        const int found = findSegment(path, position, end, segments[i]);
        if (found < 0)
            return false;
        position = found + segments[i].size();
    }
    return true;
}

} // namespace core
