#pragma once

#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneString.h>

#include <QString>

namespace pkg::addon {

// A store id names its meta file inside the meta folder: no folder separator, not "." or "..".
bool isValidStoreId(const char *store_id);

// Judges the paths that meta files give for an add-on's entries. Metas come from the store and
// from imported packages, so a path may try to reach outside the project folder.
class ProjectPaths
{
public:
    // `project` is the project folder the entries are relative to.
    explicit ProjectPaths(const QString &project);

    // The entry path relative to the project folder: one leading "/" dropped, then normalised.
    // Empty when the rest is absolute, holds a backslash, a drive or an empty, "." or ".."
    // component, or leads outside the project folder on the disk (links followed).
    Korvane::StringStack<256> toRelative(const char *path) const;

private:
    QString project_;
    Korvane::ProjectBoundary boundary_;
};

} // namespace pkg::addon
