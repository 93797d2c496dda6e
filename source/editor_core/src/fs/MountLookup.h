#pragma once

#include <QString>

namespace fs::detail {

// Where an absolute path lies among the file system's mounts.
struct MountPlace
{
    int mount = -1;
    // The path relative to the mount's folder; "" for the folder itself.
    QString virtualPath;

    bool isValid() const { return mount >= 0; }
};

// The first mount, in lookup order, whose folder holds the absolute path. Unlike the engine's
// lookups this logs nothing for a path outside every mount: asking is no misuse here.
MountPlace findMount(const QString &absolutePath);
// Some read-only mount holds the absolute path.
bool isInReadOnlyMount(const QString &absolutePath);

} // namespace fs::detail
