#pragma once

#include <korvane/KorvaneProjectBoundary.h>

#include <QString>

// Folder paths as the disk sees them, for deciding whether two texts name the same place:
// "/p/link/out" and "/q/data/out" are one folder when "link" points at "/q/data", and "Data"
// and "data" are one folder on a file system that ignores letter case. The engine's project
// boundary holds the one rule; the build tool names it in its own words.

namespace build {

// The absolute form of `path` (relative paths start at the working folder) as the kernel
// walks it: every symbolic link along it replaced by its target, also in the part that does
// not exist yet and for links whose target is missing, and ".." taken after the links before
// it. No trailing "/" but for a root.
inline QString resolveDiskPath(const QString &path)
{
    return Korvane::locateOnDisk(path).path;
}

using Korvane::fileNameCaseSensitivity;
using Korvane::isSameOrInside;

} // namespace build
