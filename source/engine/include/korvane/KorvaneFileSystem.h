#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace Korvane {

// A folder that the file system maps onto the virtual root.
class FileSystemMount : public APIInterface
{
public:
    // Read-only is a property of the mount, not a file permission: writes through the file
    // system are refused there whoever runs the program.
    enum Access { ReadOnly = 0, ReadWrite = 1 };

    // Made by FileSystem::init and FileSystem::addMount; `data_path` is absolute and ends in "/".
    FileSystemMount(const char *data_path, Access access);

    // The folder, absolute, ending in "/".
    const char *getDataPath() const { return data_path_.get(); }
    Access getAccess() const { return access_; }

private:
    StringStack<256> data_path_;
    Access access_;
};

// The virtual file system: the data folder (mount 0) and further mounts over one virtual root,
// with an index from GUIDs to files built from the asset metas. Every call takes virtual paths
// ("textures/wood.png"), absolute paths inside a mount and GUID paths ("guid://" + 40 hex
// digits); "\\" counts as "/", and matching is case-sensitive. A path that leaves its mount
// (through "..", by lying outside every mount, or through a link) is refused with a log line.
// Thread-safe.
class FileSystem
{
public:
    // Mounts `data_path` as mount 0 (read-write) and indexes it; false (logged) when it is no
    // folder, or when it can't be read because memory runs out while it is walked or indexed.
    // Threads the system refuses to start leave the walk to those that did, the caller's at
    // least. A file system already running is shut down first.
    static bool init(const char *data_path);
    static void shutdown();
    static bool isInitialized();

    // Adds a mount after the others and indexes it; its files come after those of earlier
    // mounts ("first hit wins"). False for a missing folder, one mounted already or one that
    // can't be read, as for init.
    static bool addMount(const char *folder, FileSystemMount::Access access = FileSystemMount::ReadWrite);
    // The value of the "-mount" argument: "<folder>" or "<folder>,ro".
    static bool addMountArgument(const char *value);
    static int getNumMounts();
    // Every mount in lookup order, the root mount first.
    static void getMounts(Vector<Ptr<FileSystemMount>> &mounts);
    static Ptr<FileSystemMount> getMount(int index);
    // The mount holding the path; empty when none does.
    static Ptr<FileSystemMount> getMount(const char *path);
    static Ptr<FileSystemMount> getRootMount();

    // Rebuilds the index from the disk; when the disk can't be read, as for init, the index
    // stays as it was (logged).
    static void rescan();
    // Patches the index after a change on disk. A path may name a file, a ".meta" (its asset
    // is read again) or a folder (everything below it).
    static void notifyAdded(const char *path);
    static void notifyRemoved(const char *path);
    static void notifyMoved(const char *old_path, const char *new_path);

    // "guid://" and 40 hex digits of either case (the prefix too may have either case).
    static bool isGUIDPath(const char *path);
    static StringStack<48> makeGUIDPath(const KGUID &guid);
    // The GUID of a GUID path; empty for any other text.
    static KGUID parseGUIDPath(const char *path);

    // The file GUID: an asset file gives its source runtime GUID, a runtime its GUID, a plain
    // file the GUID of its virtual path, a GUID path its GUID when the index knows it. A
    // ".meta", a folder or an unknown file give the empty GUID.
    static KGUID getGUID(const char *path);
    // The absolute path. A virtual path found in no mount gives its place in the root mount.
    static StringStack<256> getAbsolutePath(const char *path);
    // Empty for an unknown GUID; an asset GUID gives its file, a listed runtime the place of
    // its file even while the file is missing.
    static StringStack<256> getAbsolutePath(const KGUID &guid);
    static StringStack<256> getVirtualPath(const char *path);
    static StringStack<256> getVirtualPath(const KGUID &guid);
    static StringStack<256> guidToPath(const KGUID &guid) { return getVirtualPath(guid); }
    // The path itself when the index holds it, else the only indexed path ending in "/" + path,
    // else "".
    static StringStack<256> resolvePartialVirtualPath(const char *path);
    // A regular file exists there (".meta" files and runtimes included).
    static bool isFileExist(const char *path);
    static bool isFileExist(const KGUID &guid);
    // The path names an existing file of a mount.
    static bool isVirtualFile(const char *path);
    // The size in bytes; 0 for a missing file.
    static uint64_t getFileSize(const char *path);
    static uint64_t getFileSize(const KGUID &guid);
    // After the last "." of the file name, case kept; "" for none.
    static StringStack<256> getExtension(const char *path);
    static StringStack<256> getExtension(const KGUID &guid);
    static void getSupportedPackagesExtensions(Vector<String> &extensions);
    // The package holding a packed file; "" for a file on disk. Every "*.pkq" of a mount is
    // mounted read-only with its entries relative to its folder; a file on disk wins over a
    // packed one. A packed file's absolute path is "<package's absolute path>/<entry>", which
    // names no file on disk.
    static StringStack<256> getPackageAbsolutePath(const char *path);
    static StringStack<256> getPackageAbsolutePath(const KGUID &guid);
    static StringStack<256> getPackageVirtualPath(const char *path);
    static StringStack<256> getPackageVirtualPath(const KGUID &guid);
};

} // namespace Korvane
