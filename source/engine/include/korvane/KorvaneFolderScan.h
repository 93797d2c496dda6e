#pragma once

#include <korvane/KorvaneAssetMeta.h>

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

// What tells a file's version apart: a rewrite changes its time, a replacement its inode.
struct FileStamp
{
    // A regular file (a folder for a folder's stamp), links followed.
    bool exists = false;
    int64_t mtime_ns = 0;
    uint64_t size = 0;
    uint64_t inode = 0;

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.exists == b.exists && a.mtime_ns == b.mtime_ns && a.size == b.size && a.inode == b.inode;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};

// The stamp of the regular file at `path`; a missing path or anything else gives no stamp.
FileStamp fileStampOf(const char *path);
// The stamp of the folder at `path` (links not followed): a change of its entries changes it.
FileStamp folderStampOf(const char *path);
// Whether the entry at `path` has that very spelling. A disk blind to letter case (exFAT, FAT)
// finds an entry under every spelling of its name, so after a rename that changed only case the
// old spelling still finds it; only the folder's listing tells which one it has. The folder is
// listed only where another spelling finds the same file, so ask only where two spellings meet.
bool isSpeltAsListed(const char *path);

// An entry of a folder that is no folder: a file, a link to one, or anything else (a broken link,
// a pipe) whose stamp then says it is no file.
struct ScannedFile
{
    QByteArray name;
    FileStamp stamp;
    bool link = false;
    // A link whose target lies outside the folder that was scanned.
    bool leaves_root = false;
    // Whether "<name>.meta" was read, and what it holds when it is a valid asset meta.
    bool meta_read = false;
    std::shared_ptr<const AssetMeta> meta;
};

struct ScannedFolder
{
    // The folder's own stamp when it was listed.
    FileStamp stamp;
    // Sorted by name bytes, metas included.
    std::vector<ScannedFile> files;
    // Real folders, never links to folders; sorted by name bytes.
    std::vector<QByteArray> folders;

    // The file of that name; null when there is none.
    const ScannedFile *findFile(const QByteArray &name) const;
};

// One walk of a folder tree: the folders that the file system indexes (no dot-folder but the
// top ".runtimes" and its subfolders), each listed once, with the asset metas beside their files
// read and parsed. Made by the file system, shared with whoever would otherwise read the same
// folders again.
struct FolderScan
{
    // The folder walked, absolute, ending in "/".
    QByteArray root;
    // By virtual path below the root: "" for the root itself, else ending in "/".
    QHash<QByteArray, ScannedFolder> folders;

    const ScannedFolder *find(const QByteArray &folder) const;
};

// Lists one folder without reading any meta; an unreadable folder gives no entries.
ScannedFolder scanFolder(const QByteArray &absolute_folder);

// The walk that indexed a mount of the file system (by `FileSystem::init` or `addMount`), for a
// caller that would otherwise read the same folders again: handed out once; null once taken,
// after a rescan or for an unknown mount. What changed on disk since then is not in it: a
// folder's stamp tells whether its entries still stand.
std::shared_ptr<const FolderScan> takeFileSystemScan(int mount);

// The warning `AssetMeta::load` gives, for a meta read some other way and found unusable.
void warnInvalidMeta(const char *path);

} // namespace Korvane
