#pragma once

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/FileInfo.h>

#include <korvane/KorvaneFolderScan.h>
#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace as::detail {

using FileStamp = Korvane::FileStamp;

FileStamp stampOf(const QString &path);

// The walks that the engine's file system made of the mounts (by mount number; null where there
// is none), whose folders a comparison takes instead of reading them again while their stamps
// still stand.
using MountScans = QVector<std::shared_ptr<const Korvane::FolderScan>>;

// The folders indexed, in lookup order: a virtual path found in an earlier one shadows the
// later ones.
struct Mounts
{
    // Absolute, each ending in "/".
    QStringList folders;
    QVector<bool> writable;

    // The first mount holding the absolute path (its folder included); -1 for none.
    int mountOf(const QString &path) const;
    QString virtualPath(int mount, const QString &path) const;
    bool isShadowed(int mount, const QString &virtual_path) const;
};

struct AssetRecord
{
    Asset asset;
    QString path;
    int mount = -1;
    FileStamp file;
    FileStamp meta;
    int state = FileInfo::Indexed;
};

// A file that is no asset: no meta, a broken one, or one that lost to another for its GUID.
struct PlainRecord
{
    QString path;
    int mount = -1;
    FileStamp file;
    FileStamp meta;
    int state = FileInfo::Indexed;
};

struct DirRecord
{
    QString path;
    int mount = -1;
};

// The difference between the database and the disk in some folders, in the terms of the
// manager's signals.
struct Batch
{
    QVector<AssetRecord> removed;
    QVector<AssetRecord> added;
    // Old and new record of an asset found at another path.
    QVector<QPair<AssetRecord, AssetRecord>> moved;
    // The new records of assets whose file or meta changed in place.
    QVector<AssetRecord> changed;
    QVector<DirRecord> removed_dirs;
    QVector<DirRecord> added_dirs;
    QVector<QPair<QString, QString>> moved_dirs;
    QVector<PlainRecord> removed_plain;
    // New plain files and plain files that changed.
    QVector<PlainRecord> added_plain;
    // New files without a meta whose extension is registered, outside the editor's own folder.
    QStringList importable;
    // Assets among `changed` whose file changed, not only their meta.
    QSet<Korvane::KGUID> source_changed;

    bool isEmpty() const;
};

// The asset database: every asset, plain file and folder of the mounts, with the lookups the
// manager answers from. A plain value with no thread of its own: built on a worker at start,
// then owned by the GUI thread.
class AssetDatabase
{
public:
    void setMounts(Mounts mounts) { mounts_ = std::move(mounts); }
    const Mounts &mounts() const { return mounts_; }

    // How the paths (absolute) differ on disk from the database. A file is compared alone when
    // the database knows its folder; of a folder its own entries are compared, and new folders
    // whole; `deep` compares whole subtrees. Paths the database does not know are seen from
    // the nearest folder above them that it knows. `progress` gets (done, total) per entry of
    // the folders and stops the work by returning false. Folders found in `scans` unchanged
    // are taken from there, their metas as parsed then.
    Batch collect(const QStringList &paths, bool deep, const std::function<bool(int, int)> &progress = {},
                  const MountScans &scans = {}) const;
    void apply(const Batch &batch);

    // An absolute path as the database keys it ("/"-separated, no trailing "/"); a relative
    // one is a virtual path, found in the first mount that indexes it (else the first mount).
    QString absolutePath(const QString &path) const;

    const AssetRecord *findAsset(const Korvane::KGUID &guid) const;
    const AssetRecord *findAssetAt(const QString &path) const;
    const PlainRecord *findPlain(const QString &path) const;
    const DirRecord *findDir(const QString &path) const;
    // The asset listing a runtime (its source included); empty for other GUIDs.
    Korvane::KGUID assetOfRuntime(const Korvane::KGUID &guid) const { return runtime_owner_.value(guid); }
    void setState(const Korvane::KGUID &guid, int state);
    void setPlainState(const QString &path, int state);

    int numAssets() const { return assets_.size(); }
    const QHash<Korvane::KGUID, AssetRecord> &assets() const { return assets_; }
    const QHash<QString, PlainRecord> &plainFiles() const { return plain_; }
    const QMap<QString, DirRecord> &dirs() const { return dirs_; }
    // The paths directly in a folder: assets, plain files and folders.
    QSet<QString> childrenOf(const QString &folder) const { return children_.value(folder); }

    FileInfo infoOf(const AssetRecord &record) const;
    FileInfo infoOf(const PlainRecord &record) const;
    static FileInfo infoOf(const DirRecord &record);

private:
    class Collector;

    // A disk blind to letter case finds a file under every spelling of its name, so after a
    // rename that changed only case the old spelling reads as the file as well as the new one.
    // A newcomer holding the GUID of an asset known under another spelling is settled by the
    // folder's listing: the spelling it lacks is gone (a newcomer dropped, or the known asset
    // removed, which makes the pair a move).
    void settleSpellings(Batch &batch) const;

    void insertAsset(const AssetRecord &record);
    void eraseAsset(const Korvane::KGUID &guid);
    void insertPlain(const PlainRecord &record);
    void erasePlain(const QString &path);
    void insertDir(const DirRecord &record);
    void eraseDir(const QString &path);

    Mounts mounts_;
    QHash<Korvane::KGUID, AssetRecord> assets_;
    QHash<QString, Korvane::KGUID> asset_by_path_;
    QHash<Korvane::KGUID, Korvane::KGUID> runtime_owner_;
    QHash<QString, PlainRecord> plain_;
    QMap<QString, DirRecord> dirs_;
    QHash<QString, QSet<QString>> children_;
};

// The folder that holds a path: everything before its last "/".
QString parentFolder(const QString &path);

} // namespace as::detail
