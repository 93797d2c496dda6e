#pragma once

#include "EngineAllocator.h"

#include <korvane/KorvaneFolderScan.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QByteArray>
#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace Korvane::detail {

// What the index needs of a mount: its folder and its real folder, both ending in "/", and the
// boundary its paths may not leave.
struct MountFolders
{
    QByteArray data_path;
    QByteArray real_path;
    ProjectBoundary boundary;
};

// Where a file lies: a mount number and a virtual path (no leading or trailing "/"), and for a
// file inside a package the package's own virtual path in that mount.
struct FileLocation
{
    int mount = -1;
    QByteArray path;
    QByteArray package;

    bool isValid() const { return mount >= 0; }
};

// The one log line of a refused path.
void refusePath(const char *path, const char *reason);

// True when `absolute`, opened as the kernel opens it, stays in the mount's folder.
bool staysInsideMount(const MountFolders &mount, const QByteArray &absolute);

// The GUID index of the mounted files. Metas give the asset GUIDs and the GUIDs of their
// runtimes; a file under ".runtimes/<aa>/" is known by the GUID its name spells; every other
// file by the GUID of its virtual path. Dot-folders other than the top ".runtimes" and every
// "*.meta" stay out. Not thread-safe: the file system guards it.
class FileSystemIndex
{
public:
    // Indexes the files of one mount that no earlier mount shadows, as `scan` (a walk of the
    // whole mount) found them. Every "*.pkq" in it is mounted read-only, its entries relative
    // to its folder; a file on disk wins over a packed one, and a package is a plain file of
    // the index only when a meta makes it an asset.
    void addMount(const std::vector<MountFolders> &mounts, int mount, const FolderScan &scan);
    // Takes every file of `mount` out again, after addMount of it ran out of memory half-way.
    // Allocates nothing, as memory has no room.
    void dropMount(int mount);
    // Indexes again what is on disk at a virtual path: a file, a folder, or nothing any more.
    void refresh(const std::vector<MountFolders> &mounts, const QByteArray &path);
    // Takes what the index holds at a virtual path, and below it, out without looking at the
    // disk: for a name that has gone though the disk still finds it (another spelling of it).
    void forget(const QByteArray &path);

    int fileCount() const { return guid_by_path_.size(); }
    // The file GUID of a virtual path; empty when the index does not hold it.
    KGUID guidOf(const QByteArray &path) const;
    // The file of a GUID. A listed runtime whose file is missing gets the place the import
    // writes it to; an unknown GUID an invalid location.
    FileLocation locate(const KGUID &guid) const;
    void forEachPath(const std::function<void(const QByteArray &path)> &visit) const;

    bool isRuntime(const KGUID &guid) const;
    bool isPrimary(const KGUID &guid) const;
    // The asset a runtime (source included) belongs to; empty for anything else.
    KGUID assetOf(const KGUID &guid) const;
    bool isAsset(const KGUID &guid) const { return assets_.contains(guid); }

private:
    struct RuntimeRecord
    {
        KGUID asset;
        bool source = false;
        bool primary = false;
        QByteArray ext;
    };

    struct ListedRuntime
    {
        KGUID guid;
        RuntimeRecord record;
    };

    // What the index takes from a valid asset meta.
    struct MetaSummary
    {
        KGUID asset;
        KGUID source;
        std::vector<ListedRuntime> runtimes;
    };

    // A file found on disk or in a package. Metas are read with their folder, so registering
    // in path order later needs no further file access.
    struct Candidate
    {
        QByteArray path;
        // The package holding the file; empty on disk.
        QByteArray package;
        // A file under ".runtimes": the GUID its place and name spell (may be empty).
        bool runtime = false;
        KGUID runtime_guid;
        // Set when the file has a valid meta.
        std::unique_ptr<MetaSummary> meta;
    };
    // As many as the mount has files: held by the engine allocator, so that an index memory has
    // no room for is refused as the rest of the engine's large blocks are.
    using Candidates = std::vector<Candidate, EngineAllocator<Candidate>>;

    struct AssetRecord
    {
        KGUID source;
        FileLocation file;
        // As many as its meta lists.
        std::vector<KGUID, EngineAllocator<KGUID>> runtimes;
    };

    // Appends the files below `folder` (empty or ending in "/") in the byte order of their
    // virtual paths, the order that decides which of two metas with one GUID wins.
    // The entries of the packages met go to `packed`, which is registered after `candidates`.
    static void collect(const FolderScan &scan, const MountFolders &mount, const QByteArray &folder,
                        Candidates &candidates, Candidates &packed);
    // The entries of the package at `path`; none (logged by the reader) for a damaged one.
    static void collectPackage(const MountFolders &mount, const QByteArray &path, Candidates &packed);
    // What the index takes of a parsed meta; a null one (unusable) is warned about as `where`.
    static std::unique_ptr<MetaSummary> summarize(const AssetMeta *meta, const QByteArray &where);
    static void collectRuntimes(const FolderScan &scan, Candidates &candidates);
    // The valid meta at the absolute `path`, or in a package's bytes; null otherwise.
    static std::unique_ptr<MetaSummary> readMeta(const QByteArray &path);
    static std::unique_ptr<MetaSummary> readPackedMeta(const QByteArray &data, const QByteArray &where);
    void addCandidates(const std::vector<MountFolders> &mounts, int mount, const Candidates &candidates);
    void addFile(const std::vector<MountFolders> &mounts, int mount, const Candidate &candidate);
    bool addAsset(const std::vector<MountFolders> &mounts, int mount, const Candidate &candidate);
    void addRuntimeFile(int mount, const Candidate &candidate);
    void remove(const QByteArray &path);
    void forget(const QByteArray &path, bool with_below);
    void removePackage(const QByteArray &package);
    QByteArray metaPathOf(const std::vector<MountFolders> &mounts, const KGUID &asset) const;
    // Where an indexed asset's file is; an empty location for one the index lacks.
    FileLocation assetFile(const KGUID &asset) const;

    QHash<QByteArray, KGUID> guid_by_path_;
    QHash<KGUID, FileLocation> file_by_guid_;
    QHash<KGUID, RuntimeRecord> runtimes_;
    QHash<KGUID, AssetRecord> assets_;
};

} // namespace Korvane::detail
