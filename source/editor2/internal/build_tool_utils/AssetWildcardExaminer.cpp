/*
 * Compiles the user's asset wildcards into three index-aligned vectors (regex, matcher, flags),
 * one entry per distinct pattern. examine ORs the flags of every entry that matches a path.
 * Patterns and paths both get a leading "/" first, so they are compared in the same form.
 */
#include "AssetWildcardExaminer.h"

#include <korvane/Assert.h>

#include <algorithm>

namespace build {

namespace {

QString anchored(const QString &path)
{
    // For example "core/a.mat" becomes "/core/a.mat"; "/core/a.mat" stays as it is.
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

} // namespace

AssetWildcardExaminer::AssetWildcardExaminer(const AssetWildcardList &wildcards)
{
    for (const AssetWildcard &wildcard : wildcards) {
        if (wildcard.pattern.isEmpty() || (!wildcard.source && !wildcard.primary))
            continue;
        const QString pattern = anchored(wildcard.pattern);
        const QRegExp matcher = core::WildcardMatcher::createMatcher(pattern);
        if (!matcher.isValid())
            continue;
        // Equal compiled regexes mean one pattern; merging into the existing index keeps the three
        // vectors aligned.
        const auto known = std::find(matchers_.begin(), matchers_.end(), matcher);
        if (known != matchers_.end()) {
            Flags &flags = flags_[int(known - matchers_.begin())];
            // A wildcard's source flag feeds source; its primary flag feeds runtime.
            flags.source = flags.source || wildcard.source;
            flags.runtime = flags.runtime || wildcard.primary;
            continue;
        }
        matchers_.append(matcher);
        wildcards_.append(core::WildcardMatcher({pattern}));
        flags_.append(Flags{wildcard.source, wildcard.primary});
    }
}

AssetPathExaminer::Flags AssetWildcardExaminer::examine(const QString &virtual_file_path) const
{
    SOFT_ASSERT_RETURN(!virtual_file_path.isEmpty(), Flags());
    const QString path = anchored(virtual_file_path);
    Flags result;
    for (int index = 0; index < wildcards_.size(); ++index) {
        const core::WildcardMatcher &wildcard = wildcards_[index];
        // A pattern that is literally the anchored path counts as a match even without the
        // wildcard engine.
        if (wildcard.patterns().first() != path && !wildcard.exactMatch(path))
            continue;
        result.source = result.source || flags_[index].source;
        result.runtime = result.runtime || flags_[index].runtime;
        // Both flags are set, so no later wildcard can add anything.
        if (result.source && result.runtime)
            break;
    }
    return result;
}

} // namespace build
