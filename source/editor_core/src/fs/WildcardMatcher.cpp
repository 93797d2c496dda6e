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

WildcardMatcher::CharTree::CharTree()
    : ends_(1, false)
{
}

int WildcardMatcher::CharTree::addRoot()
{
    ends_.push_back(false);
    return int(ends_.size()) - 1;
}

int WildcardMatcher::CharTree::add(int root, QStringView text, bool backward)
{
    int node = root;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[backward ? text.size() - 1 - i : i];
        const quint64 key = quint64(node) << 16 | c.unicode();
        const auto found = children_.constFind(key);
        if (found != children_.constEnd()) {
            node = found.value();
        } else {
            ends_.push_back(false);
            node = int(ends_.size()) - 1;
            children_.insert(key, node);
        }
    }
    ends_[size_t(node)] = true;
    return node;
}

int WildcardMatcher::CharTree::child(int node, QChar c) const
{
    return children_.value(quint64(node) << 16 | c.unicode(), -1);
}

WildcardMatcher::WildcardMatcher(const QStringList &patterns)
{
    setPatterns(patterns);
}

void WildcardMatcher::setPatterns(const QStringList &patterns)
{
    patterns_ = patterns;
    literals_.clear();
    prefixes_ = CharTree();
    suffix_roots_.clear();
    suffixes_ = CharTree();
    compiled_.clear();
    QSet<QString> seen;
    for (const QString &pattern : patterns) {
        if (!seen.contains(pattern)) {
            seen.insert(pattern);
            index(pattern);
        }
    }
}

void WildcardMatcher::index(const QString &pattern)
{
    const int stars = pattern.count(star);
    if (stars > 1 || pattern.contains(anyOne)) {
        compiled_.push_back(compile(pattern));
        return;
    }
    if (stars == 0) {
        literals_.insert(pattern);
        return;
    }
    const int split = pattern.indexOf(star);
    const int prefix_end = prefixes_.add(0, QStringView(pattern).left(split), false);
    auto root = suffix_roots_.constFind(prefix_end);
    if (root == suffix_roots_.constEnd())
        root = suffix_roots_.insert(prefix_end, suffixes_.addRoot());
    suffixes_.add(root.value(), QStringView(pattern).mid(split + 1), true);
}

bool WildcardMatcher::exactMatch(const QString &path) const
{
    if (literals_.contains(path) || matchesOneStar(path))
        return true;
    for (const Compiled &pattern : compiled_) {
        if (matches(pattern, path))
            return true;
    }
    return false;
}

bool WildcardMatcher::matchesOneStar(const QString &path) const
{
    if (suffix_roots_.isEmpty())
        return false;
    // Down the prefixes that start the path; under each, the suffixes that end it.
    int node = 0;
    for (int length = 0;; ++length) {
        const auto root = suffix_roots_.constFind(node);
        if (root != suffix_roots_.constEnd() && endsWithSuffix(root.value(), path, length))
            return true;
        if (length == path.size())
            return false;
        node = prefixes_.child(node, path[length]);
        if (node < 0)
            return false;
    }
}

bool WildcardMatcher::endsWithSuffix(int root, const QString &path, int kept) const
{
    int node = root;
    for (int i = path.size();; --i) {
        if (suffixes_.isEnd(node))
            return true;
        if (i == kept)
            return false;
        node = suffixes_.child(node, path[i - 1]);
        if (node < 0)
            return false;
    }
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
