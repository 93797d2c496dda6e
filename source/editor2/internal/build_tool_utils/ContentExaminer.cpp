/*
 * Combines an extension examiner over the registered asset and package extensions with the user's
 * wildcard examiner. A file with one of those extensions gets only the flags the wildcards give
 * it. Any other file gets both flags.
 */
#include "ContentExaminer.h"

#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace build {

namespace {

Korvane::Hash<QString> assetAndPackageExtensions()
{
    const QStringList registered = as::getRegisteredExtensions();
    Korvane::Vector<Korvane::String> packages;
    // Before the file system is initialised no package extensions are known, so package files fall
    // into the "any other file" case and are kept.
    if (Korvane::FileSystem::isInitialized())
        Korvane::FileSystem::getSupportedPackagesExtensions(packages);
    Korvane::Hash<QString> extensions;
    // An extension that appears in both lists is stored only once in the hash.
    extensions.reserve(registered.size() + packages.size());
    for (const QString &extension : registered)
        extensions.insert(extension);
    for (const Korvane::String &extension : packages)
        extensions.insert(QString::fromUtf8(extension.get()));
    return extensions;
}

} // namespace

// With both flags set, any extension hit is nonzero, which is what examine tests for.
ContentExaminer::ContentExaminer(const AssetWildcardList &wildcards)
    : extension_examiner_(assetAndPackageExtensions(), Flags{true, true})
    , wildcard_examiner_(wildcards)
{
}

AssetPathExaminer::Flags ContentExaminer::examine(const QString &virtual_file_path) const
{
    const Flags by_extension = extension_examiner_.examine(virtual_file_path);
    if (by_extension.source || by_extension.runtime)
        return wildcard_examiner_.examine(virtual_file_path);
    return Flags{true, true};
}

} // namespace build
