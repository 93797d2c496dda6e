/*
 * Keeps an in-memory index linking the virtual paths of mounted folders and .pkq packages to
 * GUIDs, together with asset and runtime records read from .meta files. addMount and refresh
 * gather candidates from a folder scan, from package contents or from single stat calls, and
 * addCandidates passes them in order to addFile, which skips any path already indexed, so earlier
 * candidates and earlier mounts win. An asset file with an accepted meta is indexed under its
 * meta's source GUID, and that GUID and the asset GUID both locate the file. Files under .runtimes
 * take the GUID their name spells, and any other file gets a GUID from its virtual path. forget,
 * remove, removePackage and dropMount undo these entries across guid_by_path_, file_by_guid_,
 * assets_ and runtimes_.
 */
#include "FileSystemIndex.h"

#include "FolderScanInternal.h"
#include "MetaFile.h"

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvanePackagePkq.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace Korvane::detail {

namespace {

// The only dot-folder the index enters, and only at a mount's root; its subfolders are named by
// the first two characters of a GUID's string.
const QByteArray RuntimesFolder = QByteArrayLiteral(".runtimes");
const QByteArray MetaSuffix = QByteArrayLiteral(".meta");
// Compared against the lowercased name, so ".PKQ" counts as a package too.
const QByteArray PackageSuffix = QByteArrayLiteral(".pkq");
// A packed meta larger than this is no meta: its bytes are never read.
constexpr uint64_t MaxPackedMetaSize = 16u << 20;

// A file of a listed folder that the index takes: a file, or a link to one that stays in its
// mount. A link that leaves it is refused, once, when its folder is read.
bool isIndexable(const ScannedFile &file)
{
    return file.stamp.exists && !file.leaves_root;
}

// Warns about each listed file whose link leaves the mount; collect and collectRuntimes call it
// once for each folder listing they handle.
void refuseLinksLeaving(const QByteArray &absolute_folder, const ScannedFolder &listing)
{
    for (const ScannedFile &file : listing.files)
        if (file.stamp.exists && file.leaves_root)
            refusePath((absolute_folder + file.name).constData(), "its link leads out of its mount");
}

bool isPackageName(const QByteArray &name)
{
    return name.toLower().endsWith(PackageSuffix);
}

// ::stat follows links, so a link to a regular file counts as one; a failed stat counts as neither
// file nor folder.
bool isRegularFile(const QByteArray &absolute)
{
    struct stat info;
    return ::stat(absolute.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const QByteArray &absolute)
{
    struct stat info;
    return ::stat(absolute.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The GUID of the file `name` in ".runtimes/<folder>/": the digits before the first ".", when
// <folder> is their first two. Any other name or place gives the empty GUID.
KGUID runtimeGUIDOf(const QByteArray &folder, const QByteArray &name)
{
    const int dot = name.indexOf('.');
    const KGUID guid = KGUID::fromString((dot < 0 ? name : name.left(dot)).constData());
    // The folder must be exactly two bytes equal to the first two characters of the GUID's string,
    // so a well-formed name placed in the wrong two-letter folder still gives the empty GUID.
    if (!guid.isValid() || folder.size() != 2 || std::memcmp(folder.constData(), guid.makeString().get(), 2) != 0)
        return KGUID();
    return guid;
}

// As above, for a whole virtual path.
KGUID runtimeGUIDOf(const QByteArray &path)
{
    // Only a path of exactly three parts (".runtimes", folder, file) qualifies; a deeper or
    // shallower path gives the empty GUID.
    const QList<QByteArray> parts = path.split('/');
    if (parts.size() != 3 || parts[0] != RuntimesFolder)
        return KGUID();
    return runtimeGUIDOf(parts[1], parts[2]);
}

// Whether the first `count` names of a virtual path avoid the dot-folders that the index skips:
// every one but ".runtimes" at the top.
bool avoidsHiddenFolders(const QList<QByteArray> &parts, int count)
{
    for (int i = 0; i < count; ++i)
        if (parts[i].startsWith('.') && !(i == 0 && parts[i] == RuntimesFolder))
            return false;
    return true;
}

// The file's own name may begin with a dot; only its folders are checked. E.g. "a/.b/c" fails,
// while "a/.x" and ".runtimes/ab/x" pass.
bool isIndexableFile(const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    return !path.isEmpty() && !path.endsWith(MetaSuffix) && avoidsHiddenFolders(parts, parts.size() - 1);
}

// The empty path is the mount root; for other paths every part is checked, the last one included.
bool isIndexableFolder(const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    return path.isEmpty() || avoidsHiddenFolders(parts, parts.size());
}

} // namespace

void refusePath(const char *path, const char *reason)
{
    Log::warning("File system: refused path %s: %s\n", path, reason);
}

// refresh relies on this for a single file, since no folder scan has set leaves_root for it.
bool staysInsideMount(const MountFolders &mount, const QByteArray &absolute)
{
    return mount.boundary.keeps(QString::fromUtf8(absolute), LastStep::Followed);
}

// Adds one mount in two passes: loose files first, then the entries of its packages. A loose file
// therefore keeps its virtual path against a packed entry, and a packed meta whose GUIDs a loose
// meta already claimed is rejected.
void FileSystemIndex::addMount(const std::vector<MountFolders> &mounts, int mount, const FolderScan &scan)
{
    Candidates candidates;
    Candidates packed;
    collect(scan, mounts[size_t(mount)], QByteArray(), candidates, packed);
    addCandidates(mounts, mount, candidates);
    addCandidates(mounts, mount, packed);
}

void FileSystemIndex::dropMount(int mount)
{
    // Its files were added only at paths and asset GUIDs that no earlier mount had, so taking them
    // out leaves the earlier mounts' as they were (an unlisted runtime file of theirs whose GUID
    // the new mount's meta gave its asset file stays unknown, as the new mount had taken it over).
    // The runtimes of an asset cut short before its record was made belong to no asset.
    for (auto asset = assets_.begin(); asset != assets_.end();) {
        if (asset->file.mount == mount)
            asset = assets_.erase(asset);
        else
            ++asset;
    }
    // A runtime record stays only while its asset has a record, so the dropped mount's runtimes go
    // with its assets.
    for (auto runtime = runtimes_.begin(); runtime != runtimes_.end();) {
        if (assets_.contains(runtime->asset))
            ++runtime;
        else
            runtime = runtimes_.erase(runtime);
    }
    // An asset file has two GUID entries, source and asset, but its path maps only to the source,
    // so the path entry is erased once, at the source key.
    for (auto file = file_by_guid_.begin(); file != file_by_guid_.end();) {
        if (file->mount != mount) {
            ++file;
            continue;
        }
        const auto path = guid_by_path_.find(file->path);
        if (path != guid_by_path_.end() && path.value() == file.key())
            guid_by_path_.erase(path);
        file = file_by_guid_.erase(file);
    }
}

// Drops whatever the index holds at the path, and below it for a folder or a vanished path, then
// looks again in every mount in order, so an earlier mount's file still shadows a later one's.
void FileSystemIndex::refresh(const std::vector<MountFolders> &mounts, const QByteArray &path)
{
    // The path counts as a file if it was indexed as one or if any mount now holds a regular file
    // there; only otherwise are entries below it forgotten.
    bool is_file = guid_by_path_.contains(path);
    for (const MountFolders &mount : mounts)
        is_file = is_file || isRegularFile(mount.data_path + path);
    forget(path, !is_file);
    // Scan folder keys end in '/' and the root's key is empty; refresh uses the same form.
    const QByteArray prefix = path.isEmpty() ? QByteArray() : path + '/';

    for (size_t mount = 0; mount < mounts.size(); ++mount) {
        const QByteArray absolute = mounts[mount].data_path + path;
        Candidates candidates;
        Candidates packed;
        // A single file gets the same checks a scan would apply: regular, no .meta, under no
        // skipped dot-folder, and its link does not lead out of the mount.
        if (isRegularFile(absolute) && isIndexableFile(path) && staysInsideMount(mounts[mount], absolute)) {
            Candidate candidate;
            candidate.path = path;
            // Any file under .runtimes/ becomes a runtime candidate; runtimeGUIDOf leaves its GUID
            // empty unless the file sits at .runtimes/<two chars>/<guid>, and addRuntimeFile then
            // drops it.
            candidate.runtime = path.startsWith(RuntimesFolder + '/');
            if (candidate.runtime)
                candidate.runtime_guid = runtimeGUIDOf(path);
            else if (isRegularFile(absolute + MetaSuffix))
                candidate.meta = readMeta(absolute + MetaSuffix);
            // A package is indexed itself only when it has a readable meta; its contents go to
            // packed either way.
            const bool package = !candidate.runtime && isPackageName(path);
            if (package)
                collectPackage(mounts[mount], path, packed);
            if (!package || candidate.meta)
                candidates.push_back(std::move(candidate));
        } else if (isFolder(absolute)) {
            // Any path in .runtimes rescans from .runtimes/, because collectRuntimes always starts
            // at its top.
            if (path == RuntimesFolder || path.startsWith(RuntimesFolder + '/'))
                collectRuntimes(*scanTree(mounts[mount], RuntimesFolder + '/', 0), candidates);
            else if (isIndexableFolder(path))
                collect(*scanTree(mounts[mount], prefix, 0), mounts[mount], prefix, candidates, packed);
        }
        // Each mount's candidates are added before the next mount is looked at, loose ones before
        // packed ones, as in addMount.
        addCandidates(mounts, int(mount), candidates);
        addCandidates(mounts, int(mount), packed);
    }
}

// A path that is not indexed as a file is treated as a folder or a vanished path, so everything
// below it is forgotten too.
void FileSystemIndex::forget(const QByteArray &path)
{
    forget(path, !guid_by_path_.contains(path));
}

void FileSystemIndex::forget(const QByteArray &path, bool with_below)
{
    remove(path);
    // Entries read from inside a package sit beside it in the virtual tree, not below it, so the
    // package needs its own sweep.
    if (isPackageName(path))
        removePackage(path);
    // Only a folder, or one that is gone, can have entries below it: a file spares the walk
    // over the whole index.
    if (!with_below)
        return;
    // The slash stops "ab" from matching "abc/x"; the empty path matches every key and empties the
    // index.
    const QByteArray prefix = path.isEmpty() ? QByteArray() : path + '/';
    // Keys are gathered first because remove erases from guid_by_path_ while the loop would still
    // be iterating over it.
    std::vector<QByteArray> below;
    for (auto it = guid_by_path_.cbegin(); it != guid_by_path_.cend(); ++it)
        if (it.key().startsWith(prefix))
            below.push_back(it.key());
    for (const QByteArray &key : below)
        remove(key);
}

KGUID FileSystemIndex::guidOf(const QByteArray &path) const
{
    return guid_by_path_.value(path);
}

// Falls back to where a listed but absent runtime belongs: the mount of its asset's file.
FileLocation FileSystemIndex::locate(const KGUID &guid) const
{
    const auto file = file_by_guid_.constFind(guid);
    if (file != file_by_guid_.cend())
        return *file;
    const auto runtime = runtimes_.constFind(guid);
    // Unknown GUIDs, and source runtimes, which are the asset file's own GUID, get an empty
    // location.
    if (runtime == runtimes_.cend() || runtime->source)
        return FileLocation();
    // A listed runtime that is missing: where the import writes it, in its asset's mount.
    const FileLocation asset_file = assetFile(runtime->asset);
    const StringStack<41> text = guid.makeString();
    // The path has the form .runtimes/<first two characters>/<whole string>, with "." and ext
    // appended when ext is set; this is the form runtimeGUIDOf accepts.
    QByteArray path = RuntimesFolder + '/' + QByteArray(text.get(), 2) + '/' + QByteArray(text.get(), text.size());
    if (!runtime->ext.isEmpty())
        path += '.' + runtime->ext;
    return FileLocation{asset_file.mount, path, QByteArray()};
}

// Only files are keys, never folders, and they are visited in the map's iteration order.
void FileSystemIndex::forEachPath(const std::function<void(const QByteArray &path)> &visit) const
{
    for (auto it = guid_by_path_.cbegin(); it != guid_by_path_.cend(); ++it)
        visit(it.key());
}

// True only for a GUID that a meta lists as a runtime other than its source.
bool FileSystemIndex::isRuntime(const KGUID &guid) const
{
    const auto runtime = runtimes_.constFind(guid);
    return runtime != runtimes_.cend() && !runtime->source;
}

bool FileSystemIndex::isPrimary(const KGUID &guid) const
{
    const auto runtime = runtimes_.constFind(guid);
    return runtime != runtimes_.cend() && runtime->primary;
}

// Covers every listed runtime, the source included; an unlisted GUID reads a default record.
KGUID FileSystemIndex::assetOf(const KGUID &guid) const
{
    return runtimes_.value(guid).asset;
}

// Walks one scanned folder and its subfolders, appending files as candidates in the byte order of
// their whole virtual paths. The entries of each package go to packed as that package is met.
void FileSystemIndex::collect(const FolderScan &scan, const MountFolders &mount, const QByteArray &folder,
                              Candidates &candidates, Candidates &packed)
{
    const ScannedFolder *listing = scan.find(folder);
    if (!listing)
        return;
    const QByteArray absolute_folder = mount.data_path + folder;
    refuseLinksLeaving(absolute_folder, *listing);
    // Files and folders in one byte order, a folder sorting as its name and "/", so the
    // candidates come out in the byte order of their whole virtual paths.
    struct Entry
    {
        QByteArray key;
        const ScannedFile *file;
        const QByteArray *folder;
    };
    std::vector<Entry> entries;
    entries.reserve(listing->files.size() + listing->folders.size());
    // A *.meta file is never a candidate itself; it is only the meta of its sibling.
    for (const ScannedFile &file : listing->files)
        if (isIndexable(file) && !file.name.endsWith(MetaSuffix))
            entries.push_back({file.name, &file, nullptr});
    // Dot-folders are skipped, except .runtimes at the mount root, which goes to collectRuntimes.
    for (const QByteArray &name : listing->folders)
        if (!name.startsWith('.') || (folder.isEmpty() && name == RuntimesFolder))
            entries.push_back({name + '/', nullptr, &name});
    // E.g. "a-b" (0x2D) sorts before "a/" (0x2F), which sorts before "a0" (0x30), so folder a's
    // files fall between them, just as the paths "a-b", "a/x" and "a0" would.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.key < b.key; });

    for (const Entry &entry : entries) {
        if (entry.folder && *entry.folder == RuntimesFolder) {
            collectRuntimes(scan, candidates);
        } else if (entry.folder) {
            collect(scan, mount, folder + entry.key, candidates, packed);
        } else {
            const ScannedFile &file = *entry.file;
            Candidate candidate;
            candidate.path = folder + file.name;
            const QByteArray meta_name = file.name + MetaSuffix;
            const ScannedFile *meta_file = listing->findFile(meta_name);
            if (meta_file && isIndexable(*meta_file))
                candidate.meta = summarize(file.meta.get(), absolute_folder + meta_name);
            const bool package = isPackageName(file.name);
            if (package)
                collectPackage(mount, candidate.path, packed);
            if (!package || candidate.meta)
                candidates.push_back(std::move(candidate));
        }
    }
}

// Takes files only from .runtimes/<folder>/: files at the top of .runtimes and deeper folders are
// never candidates.
void FileSystemIndex::collectRuntimes(const FolderScan &scan, Candidates &candidates)
{
    const QByteArray root = RuntimesFolder + '/';
    const ScannedFolder *top = scan.find(root);
    if (!top)
        return;
    refuseLinksLeaving(scan.root + root, *top);
    for (const QByteArray &name : top->folders) {
        const QByteArray folder = root + name + '/';
        const ScannedFolder *listing = scan.find(folder);
        if (!listing)
            continue;
        refuseLinksLeaving(scan.root + folder, *listing);
        for (const ScannedFile &file : listing->files) {
            if (!isIndexable(file) || file.name.endsWith(MetaSuffix))
                continue;
            Candidate candidate;
            candidate.path = folder + file.name;
            candidate.runtime = true;
            // The GUID may come out empty here; addRuntimeFile then leaves the file out.
            candidate.runtime_guid = runtimeGUIDOf(name, file.name);
            candidates.push_back(std::move(candidate));
        }
    }
}

// Lists a loaded .pkq's entries as candidates placed beside the package, taking metas from sibling
// entries; a package that fails to load adds nothing.
void FileSystemIndex::collectPackage(const MountFolders &mount, const QByteArray &path, Candidates &packed)
{
    const QByteArray absolute = mount.data_path + path;
    const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
    if (!package->load(absolute.constData()))
        return;
    // Names are hashed so each entry can find its sibling .meta; a repeated name keeps the later
    // index.
    QHash<QByteArray, int> entries;
    for (int i = 0; i < package->getNumFiles(); ++i)
        entries.insert(QByteArray(package->getFileName(i)), i);
    const int slash = path.lastIndexOf('/');
    // E.g. the package "art/p.pkq" with the entry "x.png" yields the candidate "art/x.png".
    const QByteArray folder = slash < 0 ? QByteArray() : path.left(slash + 1);
    Candidates found;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        Candidate candidate;
        candidate.path = folder + it.key();
        candidate.package = path;
        if (it.key().endsWith(MetaSuffix) || !isIndexableFile(candidate.path))
            continue;
        candidate.runtime = candidate.path.startsWith(RuntimesFolder + '/');
        const auto meta = entries.constFind(it.key() + MetaSuffix);
        if (candidate.runtime) {
            candidate.runtime_guid = runtimeGUIDOf(candidate.path);
        } else if (meta != entries.cend()) {
            // Only names the meta in a warning.
            const QByteArray where = absolute + '/' + meta.key();
            QByteArray data;
            const uint64_t size = package->getFileSize(meta.value());
            // An oversized meta, or one whose read fails, leaves data empty, and readPackedMeta
            // reports it as invalid.
            if (size <= MaxPackedMetaSize) {
                data.resize(int(size));
                if (!package->readFile(meta.value(), data.data(), size_t(size)))
                    data.clear();
            }
            candidate.meta = readPackedMeta(data, where);
        }
        found.push_back(std::move(candidate));
    }
    // The hash gives no order, so sorting makes packed candidates arrive in byte order like loose
    // ones.
    std::sort(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) { return a.path < b.path; });
    for (Candidate &candidate : found)
        packed.push_back(std::move(candidate));
}

// A meta that is unreadable, empty or fails to parse gives nullptr after a warning.
std::unique_ptr<FileSystemIndex::MetaSummary> FileSystemIndex::readMeta(const QByteArray &path)
{
    QByteArray data;
    AssetMeta meta;
    const bool valid = readMetaFile(AT_FDCWD, path.constData(), data) && !data.isEmpty() && meta.fromXml(data);
    return summarize(valid ? &meta : nullptr, path);
}

std::unique_ptr<FileSystemIndex::MetaSummary> FileSystemIndex::readPackedMeta(const QByteArray &data, const QByteArray &where)
{
    AssetMeta meta;
    const bool valid = !data.isEmpty() && meta.fromXml(data);
    return summarize(valid ? &meta : nullptr, where);
}

// Flattens a meta into its asset GUID, its source GUID, and one record per runtime naming the
// asset.
std::unique_ptr<FileSystemIndex::MetaSummary> FileSystemIndex::summarize(const AssetMeta *meta, const QByteArray &where)
{
    if (!meta) {
        warnInvalidMeta(where.constData());
        return nullptr;
    }
    auto summary = std::make_unique<MetaSummary>();
    summary->asset = meta->guid;
    for (const AssetMetaRuntime &runtime : meta->runtimes) {
        summary->runtimes.push_back({runtime.guid, {meta->guid, runtime.source, runtime.primary, runtime.ext.toUtf8()}});
        // If several runtimes are flagged as source, the last one wins.
        if (runtime.source)
            summary->source = runtime.guid;
    }
    return summary;
}

// Reserves all four maps up front: one file entry per candidate plus one for each meta's asset
// GUID. E.g. 10 candidates, 2 of them with metas listing 3 runtimes each, reserve 12 file entries
// and 6 runtimes.
void FileSystemIndex::addCandidates(const std::vector<MountFolders> &mounts, int mount, const Candidates &candidates)
{
    int assets = 0;
    int runtimes = 0;
    for (const Candidate &candidate : candidates) {
        if (candidate.meta) {
            ++assets;
            runtimes += int(candidate.meta->runtimes.size());
        }
    }
    guid_by_path_.reserve(guid_by_path_.size() + int(candidates.size()));
    file_by_guid_.reserve(file_by_guid_.size() + int(candidates.size()) + assets);
    assets_.reserve(assets_.size() + assets);
    runtimes_.reserve(runtimes_.size() + runtimes);
    for (const Candidate &candidate : candidates)
        addFile(mounts, mount, candidate);
}

void FileSystemIndex::addFile(const std::vector<MountFolders> &mounts, int mount, const Candidate &candidate)
{
    // An earlier mount holding the same virtual path shadows this file.
    if (guid_by_path_.contains(candidate.path))
        return;
    if (candidate.runtime) {
        addRuntimeFile(mount, candidate);
        return;
    }
    // When the meta's GUIDs clash, the file falls through and is indexed as a plain file under its
    // virtual-path GUID.
    if (candidate.meta && addAsset(mounts, mount, candidate))
        return;
    const KGUID guid = KGUID::fromVirtualPath(candidate.path.constData());
    guid_by_path_.insert(candidate.path, guid);
    file_by_guid_.insert(guid, FileLocation{mount, candidate.path, candidate.package});
}

bool FileSystemIndex::addAsset(const std::vector<MountFolders> &mounts, int mount, const Candidate &candidate)
{
    const MetaSummary &meta = *candidate.meta;
    // An asset GUID owns itself and a listed runtime maps to its asset; any other GUID gets the
    // default KGUID, which reject treats as free.
    auto owner_of = [this](const KGUID &guid) { return assets_.contains(guid) ? guid : runtimes_.value(guid).asset; };
    auto reject = [&](const KGUID &guid) {
        const KGUID owner = owner_of(guid);
        if (!owner.isValid())
            return false;
        const QByteArray meta_path = mounts[size_t(mount)].data_path + candidate.path + MetaSuffix;
        Log::warning("File system: duplicate GUID %s in %s and %s\n", guid.makeString().get(),
                     metaPathOf(mounts, owner).constData(), meta_path.constData());
        return true;
    };
    if (reject(meta.asset))
        return false;
    for (const ListedRuntime &runtime : meta.runtimes)
        if (reject(runtime.guid))
            return false;

    const FileLocation file{mount, candidate.path, candidate.package};
    // The runtime list is the allocation memory may refuse: it is made whole before anything
    // enters the index, and moved into its record, never copied, so a refusal leaves no runtime
    // naming an asset the index lacks.
    std::vector<KGUID, EngineAllocator<KGUID>> listed;
    listed.reserve(meta.runtimes.size());
    for (const ListedRuntime &runtime : meta.runtimes)
        listed.push_back(runtime.guid);
    AssetRecord &record = assets_[meta.asset];
    record.source = meta.source;
    record.file = file;
    record.runtimes = std::move(listed);
    for (const ListedRuntime &runtime : meta.runtimes)
        runtimes_.insert(runtime.guid, runtime.record);
    // The path maps to the source GUID while both GUIDs locate the file; remove and dropMount
    // depend on this pairing.
    guid_by_path_.insert(candidate.path, meta.source);
    file_by_guid_.insert(meta.source, file);
    file_by_guid_.insert(meta.asset, file);
    return true;
}

void FileSystemIndex::addRuntimeFile(int mount, const Candidate &candidate)
{
    // A name that spells no GUID, or one that another file already has, stays out.
    if (!candidate.runtime_guid.isValid() || file_by_guid_.contains(candidate.runtime_guid))
        return;
    guid_by_path_.insert(candidate.path, candidate.runtime_guid);
    file_by_guid_.insert(candidate.runtime_guid, FileLocation{mount, candidate.path, candidate.package});
}

void FileSystemIndex::remove(const QByteArray &path)
{
    const auto entry = guid_by_path_.find(path);
    if (entry == guid_by_path_.end())
        return;
    const KGUID guid = entry.value();
    guid_by_path_.erase(entry);
    const auto runtime = runtimes_.constFind(guid);
    // A path's GUID marks an asset file when it is a meta's source runtime.
    if (runtime != runtimes_.cend() && runtime->source) {
        // An asset file: its meta's GUIDs go with it; runtime files on disk stay indexed.
        // Erased in place: a copy of the record could be refused memory half-way through.
        const KGUID asset = runtime->asset;
        const auto record = assets_.find(asset);
        if (record != assets_.end()) {
            for (const KGUID &listed : record->runtimes)
                runtimes_.remove(listed);
            assets_.erase(record);
        }
        file_by_guid_.remove(asset);
        file_by_guid_.remove(guid);
        return;
    }
    // Otherwise the GUID entry is dropped only if it still names this path.
    const auto file = file_by_guid_.find(guid);
    if (file != file_by_guid_.end() && file->path == path)
        file_by_guid_.erase(file);
}

// Packed paths are gathered first because remove erases from file_by_guid_; going through remove
// lets packed assets take their runtimes with them.
void FileSystemIndex::removePackage(const QByteArray &package)
{
    std::vector<QByteArray> packed;
    for (auto it = file_by_guid_.cbegin(); it != file_by_guid_.cend(); ++it)
        if (it->package == package)
            packed.push_back(it->path);
    for (const QByteArray &path : packed)
        remove(path);
}

// Builds the path from the asset file's mount data_path, its virtual path and ".meta".
QByteArray FileSystemIndex::metaPathOf(const std::vector<MountFolders> &mounts, const KGUID &asset) const
{
    const FileLocation file = assetFile(asset);
    return mounts[size_t(file.mount)].data_path + file.path + MetaSuffix;
}

FileLocation FileSystemIndex::assetFile(const KGUID &asset) const
{
    // Looked up in place: a copy of the record would ask memory of a query.
    const auto record = assets_.constFind(asset);
    return record == assets_.cend() ? FileLocation() : record->file;
}

} // namespace Korvane::detail
