/*
 * Indexes the assets, plain files and folders found under an ordered list of mount folders. It
 * keeps lookups by GUID, by path, from runtime to owning asset, and of the children of each
 * folder. collect compares the disk with the index through a Collector and returns a Batch of
 * removals, additions, moves and changes without touching the database; apply then writes such a
 * batch in. A folder's listing comes from the engine's scan while the folder's stamp still
 * matches, and from a fresh scan otherwise. After the comparison, a spelling pass, move pairing
 * and a duplicate-GUID pass refine the batch.
 */
#include "AssetDatabase.h"

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneLog.h>

#include <QDir>

#include <algorithm>
#include <sys/stat.h>

namespace as::detail {

using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;

namespace {

// Appended to a file's path to give the path of its meta file.
const QString MetaSuffix = QLatin1Char('.') + META_EXTENSION;
const QLatin1String CorePrefix("core/");
// The editor's own resources: the engine loads them by path, so they stay plain files and
// auto import leaves them alone.
const QLatin1String EditorPrefix("editor2/");

QString withoutTrailingSlash(const QString &folder)
{
    // Removes one trailing slash but keeps the root: "/data/" becomes "/data", while "/" stays
    // "/".
    return folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.left(folder.size() - 1) : folder;
}

bool isDirectory(const QString &path)
{
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder here.
    return ::stat(path.toUtf8().constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A dot-folder on the way below the mount: nothing there is indexed.
bool liesInHiddenFolder(const QString &virtual_path)
{
    const QStringList parts = virtual_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Any dot-named part counts, e.g. "a/.cache/b/" is hidden.
    return std::any_of(parts.begin(), parts.end(), [](const QString &part) { return part.startsWith(QLatin1Char('.')); });
}

// A file of a folder with its stamps; `scanned` is the entry of an engine walk whose meta was
// read then, null for a folder read from the disk now.
struct FolderFile
{
    QString path;
    FileStamp file;
    FileStamp meta;
    const Korvane::ScannedFile *scanned = nullptr;
    // The engine's index warned already when the meta read then was no valid one.
    bool meta_warned = false;
};

// A file that the engine's index takes: a file, or a link to one that stays in its mount.
bool engineIndexes(const Korvane::ScannedFile *file)
{
    // A null entry, a missing target, or a link that leaves the root are not indexed.
    return file && file->stamp.exists && !file->leaves_root;
}

// The entries of one folder that are indexed: files but metas, and real folders but dot-folders,
// each sorted by name. One listing gives the stamps of the files and of their metas.
struct FolderEntries
{
    FolderEntries(const QString &folder, const Korvane::ScannedFolder &listing, bool from_scan)
    {
        const QString prefix = folder + QLatin1Char('/');
        for (const Korvane::ScannedFile &entry : listing.files) {
            // Meta files are not entries of their own; their stamps are attached to the file they
            // describe.
            if (entry.name.endsWith(".meta"))
                continue;
            const Korvane::ScannedFile *meta = listing.findFile(entry.name + ".meta");
            FolderFile file;
            file.path = prefix + QString::fromUtf8(entry.name);
            file.file = entry.stamp;
            // A file without a meta gets a default stamp.
            file.meta = meta ? meta->stamp : FileStamp();
            if (from_scan && entry.meta_read) {
                file.scanned = &entry;
                // Set only when the engine indexed both the file and its meta, since only then did
                // the engine's warning come out.
                file.meta_warned = engineIndexes(&entry) && engineIndexes(meta);
            }
            files.append(file);
        }
        for (const QByteArray &name : listing.folders)
            if (!name.startsWith('.'))
                folders.append(prefix + QString::fromUtf8(name));
        // Every path has the same prefix, so sorting by path sorts by name.
        std::sort(files.begin(), files.end(), [](const FolderFile &a, const FolderFile &b) { return a.path < b.path; });
        folders.sort();
    }

    QVector<FolderFile> files;
    QStringList folders;
};

} // namespace

FileStamp stampOf(const QString &path)
{
    return Korvane::fileStampOf(path.toUtf8().constData());
}

QString parentFolder(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a/b" gives "/a"; "/a", or a path with no slash, gives "/".
    return slash > 0 ? path.left(slash) : QStringLiteral("/");
}

int Mounts::mountOf(const QString &path) const
{
    // The first matching mount wins, and a path equal to a mount folder without its trailing slash
    // also matches it.
    for (int i = 0; i < folders.size(); ++i)
        if (path.startsWith(folders[i]) || path == withoutTrailingSlash(folders[i]))
            return i;
    return -1;
}

QString Mounts::virtualPath(int mount, const QString &path) const
{
    // The part after the mount folder's own text; this is the same for every mount that holds the
    // same relative file.
    return path.mid(folders[mount].size());
}

bool Mounts::isShadowed(int mount, const QString &virtual_path) const
{
    // Mounts earlier in the list take precedence: a file at the same virtual path in any of them
    // hides this one.
    for (int i = 0; i < mount; ++i)
        if (QFileInfo::exists(folders[i] + virtual_path))
            return true;
    return false;
}

bool Batch::isEmpty() const
{
    return removed.isEmpty() && added.isEmpty() && moved.isEmpty() && changed.isEmpty() && removed_dirs.isEmpty()
           && added_dirs.isEmpty() && moved_dirs.isEmpty() && removed_plain.isEmpty() && added_plain.isEmpty()
           && importable.isEmpty();
}

// One comparison of the database with the disk.
class AssetDatabase::Collector
{
public:
    Collector(const AssetDatabase &database, Batch &batch, bool deep, const MountScans &scans)
        : db_(database)
        , batch_(batch)
        , deep_(deep)
        , scans_(scans)
    {
    }

    // Compares one folder's entries with the database; `step` is told of each entry done and
    // stops the comparison by returning false. False when stopped.
    bool compareFolder(const QString &folder, int mount, const std::function<bool()> &step = {})
    {
        const Listing listing = list(folder, mount);
        const FolderEntries entries(folder, *listing.folder, listing.from_scan);
        // Starts with everything the database has in this folder; each entry found on disk is
        // struck off, and whatever remains has gone.
        QSet<QString> unseen = db_.childrenOf(folder);
        for (const FolderFile &file : entries.files) {
            unseen.remove(file.path);
            compareFile(file, mount);
            // Called after each file and subfolder of this folder, so cancelling takes effect
            // between entries.
            if (step && !step())
                return false;
        }
        for (const QString &sub : entries.folders) {
            unseen.remove(sub);
            const bool known = db_.dirs_.contains(sub);
            if (!known)
                batch_.added_dirs.append({sub, mount});
            // New folders are always walked, and known ones only in a deep comparison. The
            // recursive call gets no step, so nested entries are not counted as steps.
            if ((!known || deep_) && !compareFolder(sub, mount))
                return false;
            if (step && !step())
                return false;
        }
        for (const QString &gone : unseen)
            removeDeep(gone);
        return true;
    }

    int countEntries(const QString &folder, int mount) const
    {
        const Listing listing = list(folder, mount);
        const FolderEntries entries(folder, *listing.folder, listing.from_scan);
        // Direct entries only, which matches the steps that compareFolder reports for a given
        // folder.
        return entries.files.size() + entries.folders.size();
    }

    // One path in a known folder that is no folder on disk: a file is compared, and whatever
    // the database had there goes when nothing is there any more.
    void compareEntry(const QString &path, int mount)
    {
        FolderFile file;
        file.path = path;
        file.file = stampOf(path);
        file.meta = stampOf(path + MetaSuffix);
        if (file.file.exists)
            compareFile(file, mount);
        else
            removeDeep(path);
    }

    void compareFile(const FolderFile &entry, int mount)
    {
        const QString &path = entry.path;
        const AssetRecord *asset = db_.findAssetAt(path);
        const PlainRecord *plain = db_.findPlain(path);
        // A shadowed file leaves the database, even if it was indexed before.
        if (db_.mounts_.isShadowed(mount, db_.mounts_.virtualPath(mount, path))) {
            removeDeep(path);
            return;
        }
        const FileStamp &file = entry.file;
        const FileStamp &meta_stamp = entry.meta;
        const bool same_asset = asset && asset->file == file && asset->meta == meta_stamp;
        // Nothing is recorded when both the file stamp and the meta stamp match the known asset or
        // plain record.
        if (same_asset || (plain && plain->file == file && plain->meta == meta_stamp))
            return;

        AssetMeta meta;
        // The meta reader warns about a meta it cannot use; the file then counts as plain.
        bool valid = false;
        if (entry.scanned) {
            // From a scan, the meta must still exist now, and the engine must have parsed it when
            // it walked the folder.
            valid = meta_stamp.exists && entry.scanned->meta;
            if (valid)
                meta = *entry.scanned->meta;
            else if (meta_stamp.exists && !entry.meta_warned)
                Korvane::warnInvalidMeta((path + MetaSuffix).toUtf8().constData());
        } else {
            // Without a scan entry, the meta is read from disk now.
            valid = meta_stamp.exists && meta.load((path + MetaSuffix).toUtf8().constData());
        }
        if (valid) {
            const AssetRecord record = makeAsset(path, mount, file, meta_stamp, std::move(meta));
            // Same GUID at the same path: the asset changed. It is listed as a source change only
            // when the file's own stamp moved, not for a meta-only edit.
            if (asset && asset->asset.getGUID() == record.asset.getGUID()) {
                batch_.changed.append(record);
                if (asset->file != file)
                    batch_.source_changed.insert(record.asset.getGUID());
                return;
            }
            // Another GUID, or a file that was not an asset before: whatever was here goes, and
            // the new asset is added. pairMoves may later turn the pair into a move.
            removeDeep(path);
            batch_.added.append(record);
            return;
        }
        // A file with no usable meta becomes plain, and any asset known at its path is dropped.
        if (asset)
            removeDeep(path);
        batch_.added_plain.append({path, mount, file, meta_stamp, FileInfo::Indexed});
        // Offered for auto import only when the file is new to the database, has no meta at all,
        // typeFromPath gives something other than BEGIN, and it lies outside the editor prefix.
        if (!asset && !plain && !meta_stamp.exists && typeFromPath(path) != BEGIN
            && !db_.mounts_.virtualPath(mount, path).startsWith(EditorPrefix))
            batch_.importable.append(path);
    }

    // Everything the database has at `path` and below goes.
    void removeDeep(const QString &path)
    {
        // One path is checked as an asset, a plain file and a folder, because the database may
        // hold more than one of them there.
        if (const AssetRecord *asset = db_.findAssetAt(path))
            batch_.removed.append(*asset);
        if (const PlainRecord *plain = db_.findPlain(path))
            batch_.removed_plain.append(*plain);
        if (const DirRecord *dir = db_.findDir(path)) {
            batch_.removed_dirs.append(*dir);
            // Children are removed in sorted order, so the batch comes out the same on every run.
            QStringList children = db_.childrenOf(path).values();
            children.sort();
            for (const QString &child : children)
                removeDeep(child);
        }
    }

private:
    // A folder's entries: from the engine's walk while the folder is as it was then, else
    // from the disk now.
    struct Listing
    {
        std::shared_ptr<const Korvane::ScannedFolder> owned;
        const Korvane::ScannedFolder *folder = nullptr;
        bool from_scan = false;
    };

    Listing list(const QString &folder, int mount) const
    {
        Listing listing;
        const QByteArray absolute = (folder + QLatin1Char('/')).toUtf8();
        const std::shared_ptr<const Korvane::FolderScan> scan = scans_.value(mount);
        // The mount's scan is used only when the folder lies under the scan's root and the scanned
        // folder's stamp equals the folder's stamp now.
        if (scan && absolute.startsWith(scan->root)) {
            const Korvane::ScannedFolder *scanned = scan->find(absolute.mid(scan->root.size()));
            if (scanned && scanned->stamp == Korvane::folderStampOf(absolute.constData())) {
                listing.folder = scanned;
                listing.from_scan = true;
                return listing;
            }
        }
        // Otherwise the folder is scanned again; the listing owns the result, so its folder
        // pointer stays valid while the listing lives.
        listing.owned = std::make_shared<Korvane::ScannedFolder>(Korvane::scanFolder(absolute));
        listing.folder = listing.owned.get();
        return listing;
    }

    AssetRecord makeAsset(const QString &path, int mount, const FileStamp &file, const FileStamp &meta_stamp,
                          AssetMeta meta) const
    {
        // Core assets are those whose virtual path starts with "core/".
        const bool core = db_.mounts_.virtualPath(mount, path).startsWith(CorePrefix);
        return {Asset(std::move(meta), core), path, mount, file, meta_stamp, FileInfo::Indexed};
    }

    const AssetDatabase &db_;
    Batch &batch_;
    const bool deep_;
    const MountScans &scans_;
};

namespace {

// An asset that left one path and came back at another in the same batch moved.
void pairMoves(Batch &batch)
{
    QHash<KGUID, int> added_by_guid;
    for (int i = 0; i < batch.added.size(); ++i)
        added_by_guid.insert(batch.added[i].asset.getGUID(), i);
    QVector<AssetRecord> removed;
    QSet<int> moved_in;
    for (const AssetRecord &old : batch.removed) {
        const int index = added_by_guid.value(old.asset.getGUID(), -1);
        if (index < 0) {
            removed.append(old);
            continue;
        }
        // An asset removed at "a/x" and added at "b/x" with the same GUID becomes one move from
        // its old record to its new one.
        batch.moved.append({old, batch.added[index]});
        moved_in.insert(index);
    }
    QVector<AssetRecord> added;
    for (int i = 0; i < batch.added.size(); ++i)
        if (!moved_in.contains(i))
            added.append(batch.added[i]);
    // Both lists are rebuilt without the paired records, so a moved asset appears only in moved.
    batch.removed = removed;
    batch.added = added;
}

} // namespace

void AssetDatabase::settleSpellings(Batch &batch) const
{
    QVector<AssetRecord> added;
    for (const AssetRecord &record : batch.added) {
        const AssetRecord *holder = findAsset(record.asset.getGUID());
        // Twins: the known holder of this GUID sits at a path that differs from the new one only
        // in letter case.
        const bool twins = holder && holder->path != record.path
                           && holder->path.compare(record.path, Qt::CaseInsensitive) == 0;
        if (!twins) {
            added.append(record);
            continue;
        }
        const bool holder_listed = Korvane::isSpeltAsListed(holder->path.toUtf8().constData());
        const bool newcomer_listed = Korvane::isSpeltAsListed(record.path.toUtf8().constData());
        // The known spelling matches the disk listing and the new one does not, so the newcomer is
        // dropped.
        if (holder_listed && !newcomer_listed)
            continue;
        if (newcomer_listed && !holder_listed) {
            // The old spelling may have read as a change of the known asset (its stamps taken
            // through another name): it is gone instead.
            const auto at_holder = [holder](const AssetRecord &known) { return known.path == holder->path; };
            batch.changed.erase(std::remove_if(batch.changed.begin(), batch.changed.end(), at_holder),
                                batch.changed.end());
            if (std::none_of(batch.removed.begin(), batch.removed.end(), at_holder))
                batch.removed.append(*holder);
        }
        // Both or neither spelling is listed: the newcomer is kept, and the duplicate-GUID pass in
        // collect then turns it into a plain file because the holder still holds the GUID.
        added.append(record);
    }
    batch.added = added;
}

Batch AssetDatabase::collect(const QStringList &paths, bool deep, const std::function<bool(int, int)> &progress,
                             const MountScans &scans) const
{
    Batch batch;
    Collector collector(*this, batch, deep, scans);
    // Each path becomes a folder to compare or a single file; a folder or file the database
    // does not know yet is seen from the nearest folder above it that it knows.
    QStringList folders;
    QStringList files;
    for (const QString &given : paths) {
        // Cleaned, with the trailing slash dropped, so paths compare equal to the database's keys.
        QString path = withoutTrailingSlash(core::cleanPath(given));
        const int mount = mounts_.mountOf(path);
        // Paths outside every mount, or under a dot-folder, are ignored.
        if (mount < 0 || liesInHiddenFolder(mounts_.virtualPath(mount, path + QLatin1Char('/'))))
            continue;
        const QString root = withoutTrailingSlash(mounts_.folders[mount]);
        const auto known = [this, &root](const QString &folder) { return folder == root || dirs_.contains(folder); };
        // Anything but a folder on disk, in a known folder: a file, or something gone.
        if (path != root && !isDirectory(path) && known(parentFolder(path))) {
            files.append(path);
            continue;
        }
        // Climbs to the nearest known folder; the mount root always counts as known, so the loop
        // ends there at worst. For a new "/m/a/b/c.png" with only "/m/a" known, the climb stops at
        // "/m/a", and its comparison then finds "b" as a new folder.
        while (!known(path))
            path = parentFolder(path);
        if (!folders.contains(path))
            folders.append(path);
    }
    // A folder's comparison covers its own files.
    for (const QString &file : files)
        if (!folders.contains(parentFolder(file)))
            collector.compareEntry(file, mounts_.mountOf(file));

    // With progress, each entry of the given folders is a step.
    int total = 0;
    // The listing pass for the total runs only when progress is wanted.
    if (progress)
        for (const QString &folder : folders)
            total += collector.countEntries(folder, mounts_.mountOf(folder));
    int done = 0;
    // Each step raises done and reports (done, total); a false answer from progress stops the
    // walk.
    const std::function<bool()> step = [&] { return !progress || progress(++done, total); };
    for (const QString &folder : folders)
        if (!collector.compareFolder(folder, mounts_.mountOf(folder), step))
            return Batch();
    // Spellings are settled first, so a dropped twin cannot be paired as a move.
    settleSpellings(batch);
    pairMoves(batch);

    // A GUID that another asset holds makes the newcomer a plain file.
    QSet<KGUID> leaving;
    for (const AssetRecord &gone : batch.removed)
        leaving.insert(gone.asset.getGUID());
    QHash<KGUID, QString> arriving;
    QVector<AssetRecord> added;
    for (const AssetRecord &record : batch.added) {
        const KGUID guid = record.asset.getGUID();
        // A holder leaving in this batch no longer holds its GUID, so the newcomer may take it.
        const AssetRecord *holder = leaving.contains(guid) ? nullptr : findAsset(guid);
        // Also catches two newcomers with the same GUID: the first is kept, and each later one is
        // demoted.
        const QString held_at = holder ? holder->path : arriving.value(guid);
        if (!held_at.isEmpty()) {
            Korvane::Log::warning("Asset manager: duplicate GUID %s in %s and %s\n", guid.makeString().get(),
                                  qUtf8Printable(addAExt(held_at)), qUtf8Printable(addAExt(record.path)));
            // Demoted to a plain file with the same stamps, so it is not compared again until it
            // changes.
            batch.added_plain.append({record.path, record.mount, record.file, record.meta, FileInfo::Indexed});
            continue;
        }
        arriving.insert(guid, record.path);
        added.append(record);
    }
    batch.added = added;
    return batch;
}

void AssetDatabase::apply(const Batch &batch)
{
    // Every asset that leaves or changes is erased before anything is inserted. This way its old
    // path, runtime and child entries are gone before the new record's entries are added.
    for (const AssetRecord &record : batch.removed)
        eraseAsset(record.asset.getGUID());
    for (const auto &move : batch.moved)
        eraseAsset(move.first.asset.getGUID());
    for (const AssetRecord &record : batch.changed)
        eraseAsset(record.asset.getGUID());
    for (const PlainRecord &record : batch.removed_plain)
        erasePlain(record.path);
    // Folders are removed before new ones are added, so a folder that is removed and added again
    // in one batch ends up present.
    for (const DirRecord &record : batch.removed_dirs)
        eraseDir(record.path);
    for (const DirRecord &record : batch.added_dirs)
        insertDir(record);
    for (const PlainRecord &record : batch.added_plain) {
        // Replaces any plain record already at this path, together with its child entry.
        erasePlain(record.path);
        insertPlain(record);
    }
    for (const auto &move : batch.moved)
        insertAsset(move.second);
    for (const AssetRecord &record : batch.changed)
        insertAsset(record);
    for (const AssetRecord &record : batch.added)
        insertAsset(record);
}

QString AssetDatabase::absolutePath(const QString &path) const
{
    if (QDir::isAbsolutePath(path) || mounts_.folders.isEmpty())
        return withoutTrailingSlash(core::cleanPath(path));
    const QString relative = core::cleanPath(path);
    for (const QString &folder : mounts_.folders) {
        const QString candidate = withoutTrailingSlash(folder + relative);
        // The first mount that knows the relative path as an asset, plain file or folder wins.
        if (asset_by_path_.contains(candidate) || plain_.contains(candidate) || dirs_.contains(candidate))
            return candidate;
    }
    // If no mount knows it, the path is placed in the first mount.
    return withoutTrailingSlash(mounts_.folders.first() + relative);
}

const AssetRecord *AssetDatabase::findAsset(const KGUID &guid) const
{
    const auto it = assets_.constFind(guid);
    // The pointer refers into the hash and stays valid only until the hash is next changed.
    return it == assets_.cend() ? nullptr : &*it;
}

const AssetRecord *AssetDatabase::findAssetAt(const QString &path) const
{
    const auto it = asset_by_path_.constFind(path);
    // Path to GUID, then GUID to record; a stale path entry would give nullptr here.
    return it == asset_by_path_.cend() ? nullptr : findAsset(*it);
}

const PlainRecord *AssetDatabase::findPlain(const QString &path) const
{
    const auto it = plain_.constFind(path);
    return it == plain_.cend() ? nullptr : &*it;
}

const DirRecord *AssetDatabase::findDir(const QString &path) const
{
    const auto it = dirs_.constFind(path);
    return it == dirs_.cend() ? nullptr : &*it;
}

void AssetDatabase::setState(const KGUID &guid, int state)
{
    const auto it = assets_.find(guid);
    // An unknown GUID is ignored.
    if (it != assets_.end())
        it->state = state;
}

void AssetDatabase::setPlainState(const QString &path, int state)
{
    const auto it = plain_.find(path);
    if (it != plain_.end())
        it->state = state;
}

FileInfo AssetDatabase::infoOf(const AssetRecord &record) const
{
    // Only assets can be hidden; plain files always report 0.
    const uint8_t hidden = record.asset.isHidden() ? 1 : 0;
    return FileInfo(record.path, record.file.size, record.state, hidden, FileInfo::File);
}

FileInfo AssetDatabase::infoOf(const PlainRecord &record) const
{
    return FileInfo(record.path, record.file.size, record.state, 0, FileInfo::File);
}

FileInfo AssetDatabase::infoOf(const DirRecord &record)
{
    // Folders carry no size and are always reported as indexed.
    return FileInfo(record.path, 0, FileInfo::Indexed, 0, FileInfo::Folder);
}

void AssetDatabase::insertAsset(const AssetRecord &record)
{
    const KGUID guid = record.asset.getGUID();
    assets_.insert(guid, record);
    // The path, runtime and child indexes are kept in step with assets_, and eraseAsset undoes
    // each of them.
    asset_by_path_.insert(record.path, guid);
    for (const AssetMetaRuntime &runtime : record.asset.meta().runtimes)
        runtime_owner_.insert(runtime.guid, guid);
    children_[parentFolder(record.path)].insert(record.path);
}

void AssetDatabase::eraseAsset(const KGUID &guid)
{
    const auto it = assets_.find(guid);
    if (it == assets_.end())
        return;
    // The owners removed are taken from the stored record's runtimes, which are the ones
    // insertAsset added.
    for (const AssetMetaRuntime &runtime : it->asset.meta().runtimes)
        runtime_owner_.remove(runtime.guid);
    asset_by_path_.remove(it->path);
    // operator[] creates an empty set when the parent has none.
    children_[parentFolder(it->path)].remove(it->path);
    assets_.erase(it);
}

void AssetDatabase::insertPlain(const PlainRecord &record)
{
    plain_.insert(record.path, record);
    children_[parentFolder(record.path)].insert(record.path);
}

void AssetDatabase::erasePlain(const QString &path)
{
    // The child entry is removed only when a plain record was actually there.
    if (plain_.remove(path) > 0)
        children_[parentFolder(path)].remove(path);
}

void AssetDatabase::insertDir(const DirRecord &record)
{
    dirs_.insert(record.path, record);
    children_[parentFolder(record.path)].insert(record.path);
}

void AssetDatabase::eraseDir(const QString &path)
{
    if (dirs_.remove(path) == 0)
        return;
    children_[parentFolder(path)].remove(path);
    // Drops this folder's own list of children; the records of those children are not erased here.
    children_.remove(path);
}

} // namespace as::detail
