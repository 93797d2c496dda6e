#pragma once

#include <korvane/KorvaneGUID.h>

#include <QByteArray>
#include <QHash>

#include <functional>
#include <vector>

namespace Korvane::detail {

// What the index needs of a mount: its folder and its real folder, both ending in "/".
struct MountFolders
{
    QByteArray data_path;
    QByteArray real_path;
};

// Where a file lies: a mount number and a virtual path (no leading or trailing "/").
struct FileLocation
{
    int mount = -1;
    QByteArray path;

    bool isValid() const { return mount >= 0; }
};

// The one log line of a refused path.
void refusePath(const char *path, const char *reason);

// True when `absolute` (an existing path or one below an existing folder) stays below the
// real folder of the mount once every link is resolved.
bool staysInsideMount(const MountFolders &mount, const QByteArray &absolute);

// The GUID index of the mounted files. Metas give the asset GUIDs and the GUIDs of their
// runtimes; a file under ".runtimes/<aa>/" is known by the GUID its name spells; every other
// file by the GUID of its virtual path. Dot-folders other than the top ".runtimes" and every
// "*.meta" stay out. Not thread-safe: the file system guards it.
class FileSystemIndex
{
public:
    // Indexes the files of one mount that no earlier mount shadows.
    void addMount(const std::vector<MountFolders> &mounts, int mount);
    // Indexes again what is on disk at a virtual path: a file, a folder, or nothing any more.
    void refresh(const std::vector<MountFolders> &mounts, const QByteArray &path);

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
    struct Candidate
    {
        QByteArray path;
        bool has_meta = false;
        bool runtime = false;
    };

    struct RuntimeRecord
    {
        KGUID asset;
        bool source = false;
        bool primary = false;
        QByteArray ext;
    };

    struct AssetRecord
    {
        KGUID source;
        FileLocation file;
        std::vector<KGUID> runtimes;
    };

    void collect(const MountFolders &mount, const QByteArray &folder, std::vector<Candidate> &candidates) const;
    void collectRuntimes(const MountFolders &mount, std::vector<Candidate> &candidates) const;
    void addCandidates(const std::vector<MountFolders> &mounts, int mount, std::vector<Candidate> &candidates);
    void addFile(const std::vector<MountFolders> &mounts, int mount, const Candidate &candidate);
    bool addAsset(const std::vector<MountFolders> &mounts, int mount, const QByteArray &path);
    void addRuntimeFile(int mount, const QByteArray &path);
    void remove(const QByteArray &path);
    QByteArray metaPathOf(const std::vector<MountFolders> &mounts, const KGUID &asset) const;

    QHash<QByteArray, KGUID> guid_by_path_;
    QHash<KGUID, FileLocation> file_by_guid_;
    QHash<KGUID, RuntimeRecord> runtimes_;
    QHash<KGUID, AssetRecord> assets_;
};

} // namespace Korvane::detail
