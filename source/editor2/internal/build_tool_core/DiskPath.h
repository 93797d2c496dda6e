#pragma once

#include <QString>

// Folder paths as the disk sees them, for deciding whether two texts name the same place:
// "/p/link/out" and "/q/data/out" are one folder when "link" points at "/q/data", and "Data"
// and "data" are one folder on a file system that ignores letter case.

namespace build {

// The absolute, cleaned form of `path` (relative paths start at the working folder) with every
// symbolic link along it replaced by its target, also in the part that does not exist yet and
// for links whose target is missing. No trailing "/" but for a root.
QString resolveDiskPath(const QString &path);

// Whether the file system holding `path` (its nearest existing folder) tells names apart by
// letter case. Asked of the disk by looking the folder up under its name in the other case;
// a path without letters to try gets the host system's usual answer.
Qt::CaseSensitivity fileNameCaseSensitivity(const QString &path);

// `inner` is the folder `outer` or lies below it, compared by whole components; both are
// resolved paths.
bool isSameOrInside(const QString &inner, const QString &outer, Qt::CaseSensitivity sensitivity);

} // namespace build
