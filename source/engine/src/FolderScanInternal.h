#pragma once

#include "FileSystemIndex.h"

#include <korvane/KorvaneFolderScan.h>

#include <functional>
#include <memory>

struct stat;

namespace Korvane::detail {

// Whether two lookups found one file: its device, type, links, size and times agree. Inode
// numbers aren't compared, as a FUSE file system may number each name it is asked for apart.
bool isSameFile(const struct stat &a, const struct stat &b);

enum class FolderReading {
    // Every file with its stamp.
    StampsOnly,
    // And the meta beside each file read and parsed.
    WithMetas,
    // Files of runtimes: whether each is a file, no times.
    RuntimeFiles,
};

// One folder of a mount, read as asked. Links that lead out of `mount` are marked (never
// followed further); without a mount none is.
ScannedFolder listFolder(const QByteArray &absolute_folder, const MountFolders *mount, FolderReading reading);

// The threads worth giving a walk of a whole mount.
int walkThreads();

// Walks the mount's tree from `folder` (virtual, "" or ending in "/") as the index reads it, on
// up to `threads` threads (none: on the caller's alone); a thread the system refuses to start
// leaves the walk to the others, the caller's at least. The caller waits, and `waiting` (when set)
// runs on its thread now and then meanwhile, so it can keep a screen painted. Throws
// std::bad_alloc when memory runs out, once the threads that did start have ended.
std::shared_ptr<FolderScan> scanTree(const MountFolders &mount, const QByteArray &folder, int threads,
                                     const std::function<void()> &waiting = {});

} // namespace Korvane::detail
