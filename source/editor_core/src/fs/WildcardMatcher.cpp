#include <editor_core/fs/WildcardMatcher.h>

#include <algorithm>

namespace core {

namespace {

const QChar star('*');
const QChar anyOne('?');

// The segment matches the path's characters from `position` on.
bool matchesAt(QStringView path, int position, QStringView segment)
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
int findSegment(QStringView path, int from, int to, QStringView segment)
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
    , depths_(1, 0)
{
}

int WildcardMatcher::CharTree::addNode(int depth)
{
    ends_.push_back(false);
    depths_.push_back(depth);
    return int(ends_.size()) - 1;
}

int WildcardMatcher::CharTree::add(QStringView text, bool backward)
{
    int node = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[backward ? text.size() - 1 - i : i];
        const quint64 key = quint64(node) << 16 | c.unicode();
        const auto found = children_.constFind(key);
        if (found != children_.constEnd()) {
            node = found.value();
        } else {
            node = addNode(depth(node) + 1);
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

void WildcardMatcher::CharTree::routeFromEnd(QStringView path, std::vector<int> &route) const
{
    route.clear();
    int node = 0;
    route.push_back(node);
    for (int i = path.size(); i > 0; --i) {
        node = child(node, path[i - 1]);
        if (node < 0)
            return;
        route.push_back(node);
    }
}

bool WildcardMatcher::CharTree::onRoute(int node, const std::vector<int> &route) const
{
    const size_t characters = size_t(depth(node));
    return characters < route.size() && route[characters] == node;
}

namespace {

// What a pattern holds once its runs of stars and question marks are put in order: characters,
// AnyOne for "?" and AnyRun for "*".
enum Token : int
{
    AnyOne = -1,
    AnyRun = -2,
};

// The tokens of the pattern, into `tokens`.
void tokenize(const QString &pattern, std::vector<int> &tokens)
{
    tokens.clear();
    for (int i = 0; i < pattern.size();) {
        if (pattern[i] != star && pattern[i] != anyOne) {
            tokens.push_back(pattern[i++].unicode());
            continue;
        }
        bool has_star = false;
        for (; i < pattern.size() && (pattern[i] == star || pattern[i] == anyOne); ++i) {
            if (pattern[i] == star)
                has_star = true;
            else
                tokens.push_back(AnyOne);
        }
        if (has_star)
            tokens.push_back(AnyRun);
    }
}

// Patterns that neither the table of whole paths nor the one-star trees hold.
bool needsTree(const QString &pattern)
{
    return pattern.count(star) > 1 || pattern.contains(anyOne);
}

} // namespace

struct WildcardMatcher::PatternTree::Walk
{
    // The path's route from its end through the tails.
    std::vector<int> route;
    // Plain places reached by the last character, and those reached by the current one.
    std::vector<int> places;
    std::vector<int> next;
    // Star places reached so far, in ascending order; those reached by the current character;
    // those that a star reached by it made useless.
    std::vector<int> stars;
    std::vector<int> new_stars;
    std::vector<int> dropped;

    void clear()
    {
        places.clear();
        next.clear();
        stars.clear();
        new_stars.clear();
        dropped.clear();
    }

    // Moves on to the next character. Only the stars reached now are sorted, so that a step
    // costs about the places it holds.
    void step()
    {
        places.swap(next);
        next.clear();
        if (!new_stars.empty()) {
            std::sort(new_stars.begin(), new_stars.end());
            const auto old = std::ptrdiff_t(stars.size());
            stars.insert(stars.end(), new_stars.begin(), new_stars.end());
            std::inplace_merge(stars.begin(), stars.begin() + old, stars.end());
            stars.erase(std::unique(stars.begin(), stars.end()), stars.end());
            new_stars.clear();
        }
        if (!dropped.empty()) {
            std::sort(dropped.begin(), dropped.end());
            const auto kept = std::remove_if(stars.begin(), stars.end(), [this](int star) {
                return std::binary_search(dropped.begin(), dropped.end(), star);
            });
            stars.erase(kept, stars.end());
            dropped.clear();
        }
    }
};

WildcardMatcher::PatternTree::PatternTree()
    : nodes_(1)
{
}

void WildcardMatcher::PatternTree::add(const QString &pattern)
{
    tokenize(pattern, tokens_);
    // The characters that the pattern still takes after each token, and whether a star is
    // among them (the token's own included): so that a place knows how much of a path can be
    // left when it is reached.
    int still = 0;
    int last_star_token = -1;
    for (size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i] == AnyRun)
            last_star_token = int(i);
        else
            ++still;
    }
    // The characters after its last star or question mark end every path that it matches.
    int tail_begin = pattern.size();
    while (tail_begin > 0 && pattern[tail_begin - 1] != star && pattern[tail_begin - 1] != anyOne)
        --tail_begin;
    const int tail = tail_begin < pattern.size() ? tails_.add(QStringView(pattern).mid(tail_begin), true) : NoTail;
    const auto pass = [this, tail](int node, int characters, bool unbounded) {
        Node &place = nodes_[size_t(node)];
        ++place.through;
        place.shortest = std::min(place.shortest, characters);
        place.longest = unbounded ? INT_MAX : std::max(place.longest, characters);
        place.tail = place.tail == NotSeen || place.tail == tail ? tail : NoTail;
    };

    int node = 0;
    int last_star = -1;
    pass(node, still, last_star_token >= 0);
    for (size_t i = 0; i < tokens_.size(); ++i) {
        const int token = tokens_[i];
        if (token == AnyRun) {
            node = addStar(node, last_star);
            last_star = node;
        } else {
            --still;
            if (token == AnyOne) {
                node = addAny(node);
            } else {
                const int child = childOf(node, QChar(ushort(token)));
                node = child >= 0 ? child : addChild(node, QChar(ushort(token)));
            }
        }
        pass(node, still, int(i) <= last_star_token);
    }
    nodes_[size_t(node)].end = true;
    patterns_.emplace_back(pattern);
}

void WildcardMatcher::PatternTree::reserve(int characters)
{
    nodes_.reserve(nodes_.size() + size_t(characters));
}

int WildcardMatcher::PatternTree::childOf(int node, QChar c) const
{
    const Node &parent = nodes_[size_t(node)];
    if (!parent.many_children)
        return parent.child >= 0 && parent.child_char == c.unicode() ? parent.child : -1;
    return children_.value(quint64(node) << 16 | c.unicode(), -1);
}

int WildcardMatcher::PatternTree::addChild(int node, QChar c)
{
    const int child = int(nodes_.size());
    nodes_.emplace_back();
    Node &parent = nodes_[size_t(node)];
    if (!parent.many_children && parent.child < 0) {
        parent.child = child;
        parent.child_char = c.unicode();
        return child;
    }
    if (!parent.many_children) {
        children_.insert(quint64(node) << 16 | parent.child_char, parent.child);
        parent.many_children = true;
        parent.child = -1;
    }
    children_.insert(quint64(node) << 16 | c.unicode(), child);
    return child;
}

int WildcardMatcher::PatternTree::addAny(int node)
{
    if (nodes_[size_t(node)].any < 0) {
        nodes_.emplace_back();
        nodes_[size_t(node)].any = int(nodes_.size()) - 1;
    }
    return nodes_[size_t(node)].any;
}

int WildcardMatcher::PatternTree::addStar(int node, int outer_star)
{
    if (nodes_[size_t(node)].star < 0) {
        nodes_.emplace_back();
        nodes_.back().outer_star = outer_star;
        nodes_[size_t(node)].star = int(nodes_.size()) - 1;
    }
    return nodes_[size_t(node)].star;
}

bool WildcardMatcher::PatternTree::enter(Walk &walk, int node, int remaining) const
{
    const Node &place = nodes_[size_t(node)];
    if (remaining < place.shortest || remaining > place.longest)
        return false;
    if (place.tail >= 0 && !tails_.onRoute(place.tail, walk.route))
        return false;
    if (place.end && remaining == 0)
        return true;
    if (place.child >= 0 || place.many_children || place.any >= 0)
        walk.next.push_back(node);
    if (place.star < 0)
        return false;
    const Node &star_place = nodes_[size_t(place.star)];
    // A star that ends a pattern takes whatever is left.
    if (star_place.end)
        return true;
    if (star_place.shortest > remaining)
        return false;
    if (star_place.tail >= 0 && !tails_.onRoute(star_place.tail, walk.route))
        return false;
    walk.new_stars.push_back(place.star);
    // The star before it in the same patterns can only lead here again: the one reached now
    // stays reached, so the earlier one is of no more use. This keeps a pattern of many stars
    // at one star place, however many of its stars a path passes.
    if (star_place.outer_star >= 0 && nodes_[size_t(star_place.outer_star)].through == star_place.through)
        walk.dropped.push_back(star_place.outer_star);
    return false;
}

bool WildcardMatcher::PatternTree::matches(const QString &path) const
{
    if (isEmpty())
        return false;
    // Kept between calls, so that a walk allocates nothing once the places of earlier paths fit.
    thread_local Walk walk;
    walk.clear();
    const int length = path.size();
    tails_.routeFromEnd(path, walk.route);
    if (enter(walk, 0, length))
        return true;
    walk.step();
    // Checking a pattern alone costs at least a few comparisons, where a place of the walk
    // costs a few times more (its node is seldom in the cache): a walk that holds more places
    // than a quarter of the patterns, beside a place for each character of the path, stops and
    // checks them one by one instead.
    const qint64 most_places = qint64(patterns_.size()) / 4 + length;
    qint64 places = 0;
    for (int i = 0; i < length; ++i) {
        if (walk.places.empty() && walk.stars.empty())
            return false;
        places += qint64(walk.places.size() + walk.stars.size());
        if (places > most_places)
            return matchesEach(path);
        const QChar c = path[i];
        const int remaining = length - i - 1;
        for (const int node : walk.places) {
            const int child = childOf(node, c);
            if (child >= 0 && enter(walk, child, remaining))
                return true;
            const int any = nodes_[size_t(node)].any;
            if (any >= 0 && enter(walk, any, remaining))
                return true;
        }
        // A star place whose patterns need more than what is left is dropped for good.
        size_t kept = 0;
        for (size_t k = 0; k < walk.stars.size(); ++k) {
            const int star_node = walk.stars[k];
            if (nodes_[size_t(star_node)].shortest > remaining + 1)
                continue;
            walk.stars[kept++] = star_node;
            const int child = childOf(star_node, c);
            if (child >= 0 && enter(walk, child, remaining))
                return true;
        }
        walk.stars.resize(kept);
        walk.step();
    }
    return false;
}

bool WildcardMatcher::PatternTree::matchesEach(const QString &path) const
{
    return std::any_of(patterns_.cbegin(), patterns_.cend(),
                       [&path](const Alone &pattern) { return pattern.matches(path); });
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
    suffixes_ = CharTree();
    one_star_pairs_.clear();
    suffixes_of_.clear();
    others_ = PatternTree();
    // The tree's places, at most a character each, made without moving the earlier ones.
    int tree_characters = 0;
    for (const QString &pattern : patterns)
        tree_characters += needsTree(pattern) ? pattern.size() : 0;
    others_.reserve(tree_characters);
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
    if (needsTree(pattern)) {
        others_.add(pattern);
        return;
    }
    const int split = pattern.indexOf(star);
    if (split < 0) {
        literals_.insert(pattern);
        return;
    }
    // Patterns that differ differ in their prefix or their suffix: each pair is one pattern.
    const int prefix = prefixes_.add(QStringView(pattern).left(split), false);
    const int suffix = suffixes_.add(QStringView(pattern).mid(split + 1), true);
    one_star_pairs_.insert(quint64(prefix) << 32 | quint64(suffix));
    suffixes_of_[prefix].push_back(suffix);
}

bool WildcardMatcher::exactMatch(const QString &path) const
{
    return literals_.contains(path) || matchesOneStar(path) || others_.matches(path);
}

bool WildcardMatcher::matchesOneStar(const QString &path) const
{
    if (suffixes_of_.isEmpty())
        return false;
    // The suffixes that end the path, from its end; then down the prefixes that begin it.
    thread_local std::vector<int> route;
    thread_local std::vector<int> ending;
    suffixes_.routeFromEnd(path, route);
    ending.clear();
    for (size_t characters = 0; characters < route.size(); ++characters) {
        if (suffixes_.isEnd(route[characters]))
            ending.push_back(int(characters));
    }
    if (ending.empty())
        return false;
    int node = 0;
    for (int length = 0;; ++length) {
        const auto own = suffixes_of_.constFind(node);
        if (own != suffixes_of_.constEnd() && endsWithSuffixOf(node, *own, path.size() - length, route, ending))
            return true;
        if (length == path.size())
            return false;
        node = prefixes_.child(node, path[length]);
        if (node < 0)
            return false;
    }
}

bool WildcardMatcher::endsWithSuffixOf(int prefix, const std::vector<int> &own, int room, const std::vector<int> &route,
                                       const std::vector<int> &ending) const
{
    // Whichever is shorter: the prefix's suffixes, each looked for on the route, or the suffixes
    // that end the path, each looked up with the prefix.
    if (own.size() <= ending.size()) {
        return std::any_of(own.cbegin(), own.cend(), [&](int suffix) {
            return suffixes_.depth(suffix) <= room && suffixes_.onRoute(suffix, route);
        });
    }
    for (const int characters : ending) {
        if (characters > room)
            return false;
        if (one_star_pairs_.contains(quint64(prefix) << 32 | quint64(route[size_t(characters)])))
            return true;
    }
    return false;
}

bool WildcardMatcher::matches(const QString &pattern, const QString &path)
{
    return Alone(pattern).matches(path);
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

WildcardMatcher::Alone::Alone(const QString &text)
    : pattern(text)
    , first_star(text.indexOf(star))
    , last_star(text.lastIndexOf(star))
{
}

bool WildcardMatcher::Alone::matches(QStringView path) const
{
    const QStringView text(pattern);
    if (first_star < 0)
        return path.size() == text.size() && matchesAt(path, 0, text);

    // The piece before the first star is anchored at the start and the one after the last at
    // the end; the stars between them let each middle piece go to its leftmost fit, which never
    // spoils a later fit.
    const QStringView first = text.left(first_star);
    const QStringView last = text.mid(last_star + 1);
    const int end = path.size() - last.size();
    if (end < first.size() || !matchesAt(path, 0, first) || !matchesAt(path, end, last))
        return false;
    int position = first.size();
    for (int begin = first_star + 1; begin <= last_star;) {
        const int stop = int(text.indexOf(star, begin));
        const QStringView segment = text.mid(begin, stop - begin);
        if (!segment.isEmpty()) {
            const int found = findSegment(path, position, end, segment);
            if (found < 0)
                return false;
            position = found + segment.size();
        }
        begin = stop + 1;
    }
    return true;
}

} // namespace core
