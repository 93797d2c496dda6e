#pragma once

#include <build_tool_core/AssetPathExaminer.h>
#include <build_tool_core/AssetWildcard.h>

#include <editor_core/fs/WildcardMatcher.h>

#include <korvane/KorvaneVector.h>

#include <QRegExp>
#include <QString>

namespace build {

// Answers by the user's asset wildcards, matched against the whole path with a leading "/"
// (so "core/*" and "/core/*" are one pattern): the flags of every matching wildcard, ORed.
class AssetWildcardExaminer : public AssetPathExaminer
{
public:
    // Drops the wildcards with an empty or invalid pattern or without a flag, and merges equal
    // patterns into one with their flags ORed.
    explicit AssetWildcardExaminer(const AssetWildcardList &wildcards);

    Flags examine(const QString &virtual_file_path) const override;

private:
    Korvane::Vector<QRegExp> matchers_;
    // The same patterns, compiled once for matching in time bounded by the lengths of path and
    // pattern.
    Korvane::Vector<core::WildcardMatcher> wildcards_;
    Korvane::Vector<Flags> flags_;
};

} // namespace build
