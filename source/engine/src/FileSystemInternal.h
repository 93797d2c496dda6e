#pragma once

#include "FileSystemIndex.h"

#include <korvane/KorvaneString.h>

#include <functional>

// What Dir, File and FileSystemAssets share with the file system.

namespace Korvane::detail {

// How a path given to Dir or File reaches the disk.
enum class PathUse {
    // Dir: absolute paths as they are, virtual ones in the root mount.
    Folder,
    // File through the file system: virtual, absolute and GUID paths, looked up mount by mount.
    MountedFile,
    // File opened by an absolute path as it stands.
    RawFile,
};

struct DiskPath
{
    StringStack<256> path;
    // The path lies in a read-only mount: nothing may be written there.
    bool read_only = false;
};

// False (logged by the guard) for a path that leaves its mount, and for a virtual path while
// the file system is down.
bool toDiskPath(const char *path, PathUse use, DiskPath &result);

// Grows with every change of the index: what was taken from it is stale once this moved on.
int indexRevision();

// Runs `read` on the index under the file system's lock; false when it is not initialized.
bool readIndex(const std::function<void(const FileSystemIndex &index)> &read);

} // namespace Korvane::detail
