/*
 * Looks up a path's lower-cased extension in a fixed set and returns the configured flags on a
 * hit, empty flags otherwise.
 */
#include "AssetExtensionExaminer.h"

#include <editor_core/fs/PathUtils.h>

#include <utility>

namespace build {

AssetExtensionExaminer::AssetExtensionExaminer(Korvane::Hash<QString> extensions, Flags match_result)
    : extensions_(std::move(extensions))
    , match_result_(match_result)
{
}

AssetPathExaminer::Flags AssetExtensionExaminer::examine(const QString &virtual_file_path) const
{
    // Lower-casing lets "PNG" and "png" both hit a lower-case set.
    if (extensions_.contains(core::getExtension(virtual_file_path).toLower()))
        return match_result_;
    return Flags();
}

} // namespace build
