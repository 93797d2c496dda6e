#include "FileSystemIndex.h"

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneLog.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Korvane::detail {

namespace {

const QByteArray RuntimesFolder = QByteArrayLiteral(".runtimes");
const QByteArray MetaSuffix = QByteArrayLiteral(".meta");

// The names in one folder that the index looks at: files (and links to files that stay in
// the mount) and real folders; links to folders are never followed.
struct FolderListing
{
    std::vector<QByteArray> files;
    std::vector<QByteArray> folders;
};

bool listFolder(const MountFolders &mount, const QByteArray &folder, FolderListing &listing)
{
    const QByteArray absolute_folder = mount.data_path + folder;
    DIR *dir = ::opendir(absolute_folder.constData());
    if (!dir)
        return false;
    const int dir_fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        struct stat info;
        if (type == DT_UNKNOWN) {
            if (::fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            listing.folders.emplace_back(name);
        } else if (type == DT_REG) {
            listing.files.emplace_back(name);
        } else if (type == DT_LNK && ::fstatat(dir_fd, name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
            const QByteArray absolute = absolute_folder + name;
            if (staysInsideMount(mount, absolute))
                listing.files.emplace_back(name);
            else
                refusePath(absolute.constData(), "its link leads out of its mount");
        }
    }
    ::closedir(dir);
    std::sort(listing.files.begin(), listing.files.end());
    return true;
}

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

// ".runtimes/<aa>/<guid>[.<ext>]" with <aa> the first two digits of the GUID: its GUID. Any
// other place or name under ".runtimes" gives the empty GUID.
KGUID runtimeGUIDOf(const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    if (parts.size() != 3 || parts[0] != RuntimesFolder)
        return KGUID();
    const QByteArray &name = parts[2];
    const int dot = name.indexOf('.');
    const KGUID guid = KGUID::fromString((dot < 0 ? name : name.left(dot)).constData());
    if (!guid.isValid() || parts[1] != QByteArray(guid.makeString().get(), 2))
        return KGUID();
    return guid;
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

bool isIndexableFile(const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    return !path.isEmpty() && !path.endsWith(MetaSuffix) && avoidsHiddenFolders(parts, parts.size() - 1);
}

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

bool staysInsideMount(const MountFolders &mount, const QByteArray &absolute)
{
    // A path that does not exist yet is judged by the nearest folder above it that does.
    QByteArray probe = absolute;
    char resolved[PATH_MAX];
    while (!::realpath(probe.constData(), resolved)) {
        const int slash = probe.lastIndexOf('/', probe.size() - 2);
        if (slash < 0)
            return false;
        probe.truncate(std::max(slash, 1));
    }
    QByteArray real(resolved);
    if (!real.endsWith('/'))
        real += '/';
    return real.startsWith(mount.real_path);
}

void FileSystemIndex::addMount(const std::vector<MountFolders> &mounts, int mount)
{
    std::vector<Candidate> candidates;
    collect(mounts[size_t(mount)], QByteArray(), candidates);
    addCandidates(mounts, mount, candidates);
}

void FileSystemIndex::refresh(const std::vector<MountFolders> &mounts, const QByteArray &path)
{
    remove(path);
    const QByteArray prefix = path.isEmpty() ? QByteArray() : path + '/';
    std::vector<QByteArray> below;
    for (auto it = guid_by_path_.cbegin(); it != guid_by_path_.cend(); ++it)
        if (it.key().startsWith(prefix))
            below.push_back(it.key());
    for (const QByteArray &key : below)
        remove(key);

    for (size_t mount = 0; mount < mounts.size(); ++mount) {
        const QByteArray absolute = mounts[mount].data_path + path;
        std::vector<Candidate> candidates;
        if (isRegularFile(absolute) && isIndexableFile(path) && staysInsideMount(mounts[mount], absolute)) {
            candidates.push_back({path, isRegularFile(absolute + MetaSuffix), path.startsWith(RuntimesFolder + '/')});
        } else if (isFolder(absolute)) {
            if (path == RuntimesFolder || path.startsWith(RuntimesFolder + '/'))
                collectRuntimes(mounts[mount], candidates);
            else if (isIndexableFolder(path))
                collect(mounts[mount], prefix, candidates);
        }
        addCandidates(mounts, int(mount), candidates);
    }
}

KGUID FileSystemIndex::guidOf(const QByteArray &path) const
{
    return guid_by_path_.value(path);
}

FileLocation FileSystemIndex::locate(const KGUID &guid) const
{
    const auto file = file_by_guid_.constFind(guid);
    if (file != file_by_guid_.cend())
        return *file;
    const auto runtime = runtimes_.constFind(guid);
    if (runtime == runtimes_.cend() || runtime->source)
        return FileLocation();
    // A listed runtime that is missing: where the import writes it, in its asset's mount.
    const FileLocation asset_file = assets_.value(runtime->asset).file;
    const StringStack<41> text = guid.makeString();
    QByteArray path = RuntimesFolder + '/' + QByteArray(text.get(), 2) + '/' + QByteArray(text.get(), text.size());
    if (!runtime->ext.isEmpty())
        path += '.' + runtime->ext;
    return FileLocation{asset_file.mount, path};
}

void FileSystemIndex::forEachPath(const std::function<void(const QByteArray &path)> &visit) const
{
    for (auto it = guid_by_path_.cbegin(); it != guid_by_path_.cend(); ++it)
        visit(it.key());
}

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

KGUID FileSystemIndex::assetOf(const KGUID &guid) const
{
    return runtimes_.value(guid).asset;
}

void FileSystemIndex::collect(const MountFolders &mount, const QByteArray &folder, std::vector<Candidate> &candidates) const
{
    FolderListing listing;
    if (!listFolder(mount, folder, listing))
        return;
    for (const QByteArray &name : listing.files) {
        if (name.endsWith(MetaSuffix))
            continue;
        const bool has_meta = std::binary_search(listing.files.begin(), listing.files.end(), name + MetaSuffix);
        candidates.push_back({folder + name, has_meta, false});
    }
    for (const QByteArray &name : listing.folders) {
        if (!name.startsWith('.'))
            collect(mount, folder + name + '/', candidates);
        else if (folder.isEmpty() && name == RuntimesFolder)
            collectRuntimes(mount, candidates);
    }
}

void FileSystemIndex::collectRuntimes(const MountFolders &mount, std::vector<Candidate> &candidates) const
{
    const QByteArray root = RuntimesFolder + '/';
    FolderListing top;
    if (!listFolder(mount, root, top))
        return;
    for (const QByteArray &sub : top.folders) {
        const QByteArray folder = root + sub + '/';
        FolderListing listing;
        if (!listFolder(mount, folder, listing))
            continue;
        for (const QByteArray &name : listing.files)
            if (!name.endsWith(MetaSuffix))
                candidates.push_back({folder + name, false, true});
    }
}

void FileSystemIndex::addCandidates(const std::vector<MountFolders> &mounts, int mount, std::vector<Candidate> &candidates)
{
    // Byte order of the virtual paths decides which of two metas with one GUID wins.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return a.path < b.path; });
    for (const Candidate &candidate : candidates)
        addFile(mounts, mount, candidate);
}

void FileSystemIndex::addFile(const std::vector<MountFolders> &mounts, int mount, const Candidate &candidate)
{
    // An earlier mount holding the same virtual path shadows this file.
    if (guid_by_path_.contains(candidate.path))
        return;
    if (candidate.runtime) {
        addRuntimeFile(mount, candidate.path);
        return;
    }
    if (candidate.has_meta && addAsset(mounts, mount, candidate.path))
        return;
    const KGUID guid = KGUID::fromVirtualPath(candidate.path.constData());
    guid_by_path_.insert(candidate.path, guid);
    file_by_guid_.insert(guid, FileLocation{mount, candidate.path});
}

bool FileSystemIndex::addAsset(const std::vector<MountFolders> &mounts, int mount, const QByteArray &path)
{
    const QByteArray meta_path = mounts[size_t(mount)].data_path + path + MetaSuffix;
    AssetMeta meta;
    if (!meta.load(meta_path.constData()))
        return false;

    std::vector<KGUID> guids{meta.guid};
    for (const AssetMetaRuntime &runtime : meta.runtimes)
        guids.push_back(runtime.guid);
    for (const KGUID &guid : guids) {
        KGUID owner = assets_.contains(guid) ? guid : runtimes_.value(guid).asset;
        if (owner.isValid()) {
            Log::warning("File system: duplicate GUID %s in %s and %s\n", guid.makeString().get(),
                         metaPathOf(mounts, owner).constData(), meta_path.constData());
            return false;
        }
    }

    const FileLocation file{mount, path};
    AssetRecord record;
    record.file = file;
    for (const AssetMetaRuntime &runtime : meta.runtimes) {
        runtimes_.insert(runtime.guid, RuntimeRecord{meta.guid, runtime.source, runtime.primary, runtime.ext.toUtf8()});
        record.runtimes.push_back(runtime.guid);
        if (runtime.source)
            record.source = runtime.guid;
    }
    guid_by_path_.insert(path, record.source);
    file_by_guid_.insert(record.source, file);
    file_by_guid_.insert(meta.guid, file);
    assets_.insert(meta.guid, std::move(record));
    return true;
}

void FileSystemIndex::addRuntimeFile(int mount, const QByteArray &path)
{
    const KGUID guid = runtimeGUIDOf(path);
    // A name that spells no GUID, or one that another file already has, stays out.
    if (!guid.isValid() || file_by_guid_.contains(guid))
        return;
    guid_by_path_.insert(path, guid);
    file_by_guid_.insert(guid, FileLocation{mount, path});
}

void FileSystemIndex::remove(const QByteArray &path)
{
    const auto entry = guid_by_path_.find(path);
    if (entry == guid_by_path_.end())
        return;
    const KGUID guid = entry.value();
    guid_by_path_.erase(entry);
    const auto runtime = runtimes_.constFind(guid);
    if (runtime != runtimes_.cend() && runtime->source) {
        // An asset file: its meta's GUIDs go with it; runtime files on disk stay indexed.
        const KGUID asset = runtime->asset;
        const AssetRecord record = assets_.take(asset);
        for (const KGUID &listed : record.runtimes)
            runtimes_.remove(listed);
        file_by_guid_.remove(asset);
        file_by_guid_.remove(guid);
        return;
    }
    const auto file = file_by_guid_.find(guid);
    if (file != file_by_guid_.end() && file->path == path)
        file_by_guid_.erase(file);
}

QByteArray FileSystemIndex::metaPathOf(const std::vector<MountFolders> &mounts, const KGUID &asset) const
{
    const FileLocation file = assets_.value(asset).file;
    return mounts[size_t(file.mount)].data_path + file.path + MetaSuffix;
}

} // namespace Korvane::detail
