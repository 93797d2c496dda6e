#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFolderScan.h>

#include "FileSystemInternal.h"
#include "FolderScanInternal.h"

#include <korvane/KorvaneLoadingScreen.h>
#include <korvane/KorvaneLog.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QReadWriteLock>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

namespace Korvane {

namespace {

constexpr char GUIDPathPrefix[] = "guid://";
constexpr int GUIDPathPrefixLength = int(sizeof(GUIDPathPrefix)) - 1;

struct State
{
    // Recursive, so a log listener may look a path up while a refusal is being logged.
    QReadWriteLock lock{QReadWriteLock::Recursive};
    bool initialized = false;
    std::vector<Ptr<FileSystemMount>> mounts;
    // The folders of `mounts`, in the same order, as the index takes them.
    std::vector<detail::MountFolders> folders;
    detail::FileSystemIndex index;
    // The walks that indexed the mounts (by mount number), kept until taken or the index is
    // rebuilt, so the editor reads no folder a second time.
    std::vector<std::shared_ptr<const FolderScan>> scans;
    // Grows with every change of the mount list, so a rescan built without the lock can tell
    // whether it still fits.
    int generation = 0;
    // Grows with every change of the index (the mount list's changes included), so what was
    // read from it can be told stale without the lock.
    std::atomic<int> revision{0};
};

State &state()
{
    // Never destroyed: handles to mounts may outlive static destruction order.
    static State *instance = new State;
    return *instance;
}

// A caller's path, resolved: a mount and a virtual path there.
struct Target
{
    int mount = 0;
    QByteArray path;
    // Something exists at the path in that mount (for a GUID path: the index knows the GUID).
    bool exists = false;
    // Written with a trailing "/": a folder, never a file.
    bool folder_form = false;
    bool absolute_form = false;
    bool guid_form = false;
    KGUID guid;
    // Set for a file inside a mounted package: the package's virtual path.
    QByteArray package;
};

enum class Scope { FirstHit, RootMount };

bool exists(const QByteArray &absolute)
{
    struct stat info;
    return ::lstat(absolute.constData(), &info) == 0;
}

bool isRegularFile(const QByteArray &absolute)
{
    struct stat info;
    return ::stat(absolute.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool hasParentStep(const QByteArray &path)
{
    for (const QByteArray &part : path.split('/'))
        if (part == "..")
            return true;
    return false;
}

// The first mount whose folder holds a normalised absolute path; -1 for none.
int mountHolding(const State &s, const QByteArray &path)
{
    for (size_t i = 0; i < s.folders.size(); ++i) {
        const QByteArray &root = s.folders[i].data_path;
        if (path == root.left(root.size() - 1) || path.startsWith(root))
            return int(i);
    }
    return -1;
}

// The one guard between callers' paths and the disk. Relative paths are virtual; absolute
// ones must lie in a mount; ".." may not climb out, nor may a link lead out. Needs the lock.
bool resolve(const State &s, const char *text, Scope scope, Target &target)
{
    if (!text || !*text || !s.initialized)
        return false;
    if (FileSystem::isGUIDPath(text)) {
        target.guid_form = true;
        target.guid = FileSystem::parseGUIDPath(text);
        const detail::FileLocation location = s.index.locate(target.guid);
        if (!location.isValid())
            return false;
        target.mount = location.mount;
        target.path = location.path;
        target.package = location.package;
        target.exists = true;
        return true;
    }

    QByteArray path(text);
    path.replace('\\', '/');
    target.folder_form = path.endsWith('/');
    const StringStack<256> normal = String::normalizePath(path.constData());
    path = QByteArray(normal.get(), normal.size());
    if (hasParentStep(path)) {
        detail::refusePath(text, "it leaves its mount");
        return false;
    }
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);

    if (path.startsWith('/')) {
        target.absolute_form = true;
        target.mount = mountHolding(s, path);
        if (target.mount < 0) {
            detail::refusePath(text, "it lies outside every mount");
            return false;
        }
        target.path = path.mid(s.folders[size_t(target.mount)].data_path.size());
        target.exists = exists(path);
    } else {
        target.path = path == "." ? QByteArray() : path;
        // First hit wins; a path that no mount holds belongs to the root mount.
        target.mount = 0;
        if (scope == Scope::FirstHit) {
            for (size_t i = 0; i < s.folders.size() && !target.exists; ++i) {
                if (exists(s.folders[i].data_path + target.path)) {
                    target.mount = int(i);
                    target.exists = true;
                }
            }
        } else {
            target.exists = exists(s.folders[0].data_path + target.path);
        }
        // Not on disk: a packed file of a mount.
        if (!target.exists && scope == Scope::FirstHit && !target.folder_form) {
            const detail::FileLocation location = s.index.locate(s.index.guidOf(target.path));
            if (location.isValid() && !location.package.isEmpty() && location.path == target.path) {
                target.mount = location.mount;
                target.package = location.package;
                target.exists = true;
            }
        }
    }

    const detail::MountFolders &mount = s.folders[size_t(target.mount)];
    if (!detail::staysInsideMount(mount, mount.data_path + target.path)) {
        detail::refusePath(text, "its link leads out of its mount");
        return false;
    }
    return true;
}

QByteArray absoluteOf(const State &s, int mount, const QByteArray &path)
{
    return s.folders[size_t(mount)].data_path + path;
}

// A packed file's absolute path is its package's followed by its name there.
QByteArray absoluteOf(const State &s, const detail::FileLocation &location)
{
    if (location.package.isEmpty())
        return absoluteOf(s, location.mount, location.path);
    const int folder_length = location.package.lastIndexOf('/') + 1;
    return absoluteOf(s, location.mount, location.package) + '/' + location.path.mid(folder_length);
}

detail::FileLocation locationOf(const Target &target)
{
    return detail::FileLocation{target.mount, target.path, target.package};
}

StringStack<256> toString(const QByteArray &text)
{
    return StringStack<256>(text.constData(), text.size());
}

// Runs `query` under the read lock on a resolved path; `fallback` when the path is refused.
template <typename Result, typename Query>
Result withTarget(const char *path, Scope scope, Result fallback, Query query)
{
    State &s = state();
    QReadLocker lock(&s.lock);
    Target target;
    if (!resolve(s, path, scope, target))
        return fallback;
    return query(s, target);
}

// Runs `query` under the read lock on the file of a GUID; `fallback` when it is unknown.
template <typename Result, typename Query>
Result withLocation(const KGUID &guid, Result fallback, Query query)
{
    State &s = state();
    QReadLocker lock(&s.lock);
    if (!s.initialized || !guid.isValid())
        return fallback;
    const detail::FileLocation location = s.index.locate(guid);
    if (!location.isValid())
        return fallback;
    return query(s, location);
}

uint64_t fileSize(const QByteArray &absolute)
{
    struct stat info;
    if (::stat(absolute.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return uint64_t(info.st_size);
}

} // namespace

FileSystemMount::FileSystemMount(const char *data_path, Access access)
    : data_path_(data_path)
    , access_(access)
{
}

namespace {

// Adds a mount of `folder` to the list; false (logged) for a missing folder or one mounted already.
bool appendMount(State &s, const char *folder, FileSystemMount::Access access)
{
    const QString absolute = QFileInfo(QString::fromUtf8(folder)).absoluteFilePath();
    const StringStack<256> data_path = String::normalizeDirPath(absolute.toUtf8().constData());
    char real[PATH_MAX];
    struct stat info;
    if (!*folder || ::stat(data_path.get(), &info) != 0 || !S_ISDIR(info.st_mode) || !::realpath(data_path.get(), real)) {
        Log::error("File system: can't mount %s: no such folder\n", folder);
        return false;
    }
    const StringStack<256> real_path = String::normalizeDirPath(real);
    for (const detail::MountFolders &mounted : s.folders) {
        if (mounted.real_path == real_path.get()) {
            Log::error("File system: can't mount %s: it is mounted already\n", folder);
            return false;
        }
    }
    s.mounts.emplace_back(new FileSystemMount(data_path.get(), access));
    s.folders.push_back({QByteArray(data_path.get(), data_path.size()), QByteArray(real_path.get(), real_path.size()),
                         ProjectBoundary(QStringList{QString::fromUtf8(data_path.get())})});
    ++s.generation;
    return true;
}

} // namespace

namespace {

// Paints the loading screen again as it stands, while the caller waits for a walk.
void keepLoadingScreenPainted()
{
    const std::string message = LoadingScreen::getMessage();
    LoadingScreen::render(message.c_str(), LoadingScreen::getProgress());
}

// Walks mount `mount` of `folders` on the threads a walk is worth and adds its files to `index`:
// the walk, or null (logged as a refusal to `action` it) when memory runs out on the way, with
// the mount's files half added to `index`.
std::shared_ptr<FolderScan> indexMount(const char *action, const std::vector<detail::MountFolders> &folders,
                                       int mount, detail::FileSystemIndex &index,
                                       const std::function<void()> &waiting = {})
{
    try {
        std::shared_ptr<FolderScan> scan =
            detail::scanTree(folders[size_t(mount)], QByteArray(), detail::walkThreads(), waiting);
        index.addMount(folders, mount, *scan);
        return scan;
    } catch (const std::bad_alloc &) {
        Log::error("File system: can't %s %s: out of memory\n", action, folders[size_t(mount)].data_path.constData());
    }
    return nullptr;
}

// Walks the last mount of the list and indexes it; false (logged) when it can't be read, and the
// mount is taken off the list again with the index of the others as it was.
bool indexLastMount(State &s, const std::function<void()> &waiting = {})
{
    const int mount = int(s.folders.size()) - 1;
    const std::shared_ptr<FolderScan> scan = indexMount("mount", s.folders, mount, s.index, waiting);
    if (!scan) {
        s.index.dropMount(mount);
        s.mounts.pop_back();
        s.folders.pop_back();
        ++s.generation;
        return false;
    }
    s.scans.resize(s.folders.size());
    s.scans[size_t(mount)] = scan;
    return true;
}

// Indexes every mount of the list anew; false (logged) when one can't be read.
bool indexFolders(const std::vector<detail::MountFolders> &folders, detail::FileSystemIndex &index)
{
    for (size_t i = 0; i < folders.size(); ++i) {
        if (!indexMount("rescan", folders, int(i), index))
            return false;
    }
    return true;
}

} // namespace

bool FileSystem::init(const char *data_path)
{
    shutdown();
    QElapsedTimer timer;
    timer.start();
    State &s = state();
    int files = 0;
    {
        QWriteLocker lock(&s.lock);
        if (!appendMount(s, data_path ? data_path : "", FileSystemMount::ReadWrite) ||
            !indexLastMount(s, keepLoadingScreenPainted))
            return false;
        s.initialized = true;
        ++s.revision;
        files = s.index.fileCount();
    }
    Log::message("Filesystem initialization (Time: %s, Files: %d, Mounts: %d)\n",
                 String::time(double(timer.nsecsElapsed()) / 1e9).get(), files, 1);
    return true;
}

void FileSystem::shutdown()
{
    State &s = state();
    QWriteLocker lock(&s.lock);
    // Handles kept elsewhere now test null.
    for (const Ptr<FileSystemMount> &mount : s.mounts)
        mount.raw()->markGone();
    s.mounts.clear();
    s.folders.clear();
    s.index = detail::FileSystemIndex();
    s.scans.clear();
    s.initialized = false;
    ++s.generation;
    ++s.revision;
}

bool FileSystem::isInitialized()
{
    State &s = state();
    QReadLocker lock(&s.lock);
    return s.initialized;
}

bool FileSystem::addMount(const char *folder, FileSystemMount::Access access)
{
    State &s = state();
    QWriteLocker lock(&s.lock);
    if (!s.initialized) {
        Log::error("File system: can't mount %s before the data folder\n", folder ? folder : "");
        return false;
    }
    if (!appendMount(s, folder ? folder : "", access) || !indexLastMount(s))
        return false;
    ++s.revision;
    return true;
}

bool FileSystem::addMountArgument(const char *value)
{
    QByteArray folder(value ? value : "");
    FileSystemMount::Access access = FileSystemMount::ReadWrite;
    if (folder.endsWith(",ro")) {
        access = FileSystemMount::ReadOnly;
        folder.chop(3);
    } else if (folder.endsWith(",rw")) {
        folder.chop(3);
    }
    return addMount(folder.constData(), access);
}

int FileSystem::getNumMounts()
{
    State &s = state();
    QReadLocker lock(&s.lock);
    return int(s.mounts.size());
}

void FileSystem::getMounts(Vector<Ptr<FileSystemMount>> &mounts)
{
    State &s = state();
    QReadLocker lock(&s.lock);
    mounts.clear();
    for (const Ptr<FileSystemMount> &mount : s.mounts)
        mounts.append(mount);
}

Ptr<FileSystemMount> FileSystem::getMount(int index)
{
    State &s = state();
    QReadLocker lock(&s.lock);
    if (index < 0 || size_t(index) >= s.mounts.size())
        return Ptr<FileSystemMount>();
    return s.mounts[size_t(index)];
}

Ptr<FileSystemMount> FileSystem::getMount(const char *path)
{
    return withTarget(path, Scope::FirstHit, Ptr<FileSystemMount>(), [](const State &s, const Target &target) {
        return target.exists || target.absolute_form ? s.mounts[size_t(target.mount)] : Ptr<FileSystemMount>();
    });
}

Ptr<FileSystemMount> FileSystem::getRootMount()
{
    return getMount(0);
}

void FileSystem::rescan()
{
    State &s = state();
    std::vector<detail::MountFolders> folders;
    int generation = 0;
    {
        QReadLocker lock(&s.lock);
        if (!s.initialized)
            return;
        folders = s.folders;
        generation = s.generation;
    }
    // Built without the lock, so lookups go on meanwhile.
    detail::FileSystemIndex index;
    if (!indexFolders(folders, index))
        return;
    QWriteLocker lock(&s.lock);
    s.scans.clear();
    if (s.generation == generation) {
        s.index = std::move(index);
        ++s.revision;
        return;
    }
    if (!s.initialized)
        return;
    index = detail::FileSystemIndex();
    if (!indexFolders(s.folders, index))
        return;
    s.index = std::move(index);
    ++s.revision;
}

std::shared_ptr<const FolderScan> takeFileSystemScan(int mount)
{
    State &s = state();
    QWriteLocker lock(&s.lock);
    if (mount < 0 || size_t(mount) >= s.scans.size())
        return nullptr;
    return std::move(s.scans[size_t(mount)]);
}

namespace {

// The virtual path whose index entries a change at `path` touches: a ".meta" stands for its
// asset file.
bool changedPath(const State &s, const char *path, QByteArray &changed)
{
    Target target;
    if (!resolve(s, path, Scope::FirstHit, target))
        return false;
    changed = target.path;
    if (changed.endsWith(".meta"))
        changed.chop(5);
    return true;
}

// Whether two virtual paths name one entry of one folder, spelt apart only by case.
bool differOnlyByCase(const QByteArray &a, const QByteArray &b)
{
    return a != b && QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

void refresh(const char *path)
{
    State &s = state();
    QWriteLocker lock(&s.lock);
    QByteArray changed;
    if (changedPath(s, path, changed)) {
        s.index.refresh(s.folders, changed);
        ++s.revision;
    }
}

} // namespace

void FileSystem::notifyAdded(const char *path)
{
    refresh(path);
}

void FileSystem::notifyRemoved(const char *path)
{
    refresh(path);
}

void FileSystem::notifyMoved(const char *old_path, const char *new_path)
{
    State &s = state();
    QWriteLocker lock(&s.lock);
    // Both are resolved first: a GUID path names the old place only until the index changes.
    QByteArray old_changed;
    QByteArray new_changed;
    const bool old_known = changedPath(s, old_path, old_changed);
    const bool new_known = changedPath(s, new_path, new_changed);
    // The old place goes first, so the moved meta's GUIDs are free again. A move that changed
    // only case leaves a name that a disk blind to case still finds: it is not read again.
    if (old_known && new_known && differOnlyByCase(old_changed, new_changed))
        s.index.forget(old_changed);
    else if (old_known)
        s.index.refresh(s.folders, old_changed);
    if (new_known)
        s.index.refresh(s.folders, new_changed);
    ++s.revision;
}

bool FileSystem::isGUIDPath(const char *path)
{
    return path && std::strlen(path) == size_t(GUIDPathPrefixLength) + 40
           && String::startsWith(path, GUIDPathPrefix, false) && KGUID().setString(path + GUIDPathPrefixLength);
}

StringStack<48> FileSystem::makeGUIDPath(const KGUID &guid)
{
    StringStack<48> path(GUIDPathPrefix);
    path += guid.makeString();
    return path;
}

KGUID FileSystem::parseGUIDPath(const char *path)
{
    return isGUIDPath(path) ? KGUID::fromString(path + GUIDPathPrefixLength) : KGUID();
}

KGUID FileSystem::getGUID(const char *path)
{
    return withTarget(path, Scope::FirstHit, KGUID(), [](const State &s, const Target &target) {
        if (target.guid_form)
            return target.guid;
        if (target.folder_form)
            return KGUID();
        const KGUID guid = s.index.guidOf(target.path);
        // The index holds the file of the first mount; a shadowed copy has no GUID.
        return guid.isValid() && s.index.locate(guid).mount == target.mount ? guid : KGUID();
    });
}

StringStack<256> FileSystem::getAbsolutePath(const char *path)
{
    return withTarget(path, Scope::FirstHit, StringStack<256>(), [](const State &s, const Target &target) {
        return toString(absoluteOf(s, locationOf(target)));
    });
}

StringStack<256> FileSystem::getAbsolutePath(const KGUID &guid)
{
    return withLocation(guid, StringStack<256>(), [](const State &s, const detail::FileLocation &location) {
        return toString(absoluteOf(s, location));
    });
}

StringStack<256> FileSystem::getVirtualPath(const char *path)
{
    return withTarget(path, Scope::FirstHit, StringStack<256>(),
                      [](const State &, const Target &target) { return toString(target.path); });
}

StringStack<256> FileSystem::getVirtualPath(const KGUID &guid)
{
    return withLocation(guid, StringStack<256>(),
                        [](const State &, const detail::FileLocation &location) { return toString(location.path); });
}

StringStack<256> FileSystem::resolvePartialVirtualPath(const char *path)
{
    return withTarget(path, Scope::FirstHit, StringStack<256>(), [](const State &s, const Target &target) {
        if (target.folder_form || target.path.isEmpty())
            return StringStack<256>();
        if (s.index.guidOf(target.path).isValid())
            return toString(target.path);
        const QByteArray tail = '/' + target.path;
        QByteArray found;
        int matches = 0;
        s.index.forEachPath([&](const QByteArray &candidate) {
            if (candidate.endsWith(tail)) {
                found = candidate;
                ++matches;
            }
        });
        return matches == 1 ? toString(found) : StringStack<256>();
    });
}

bool FileSystem::isFileExist(const char *path)
{
    return withTarget(path, Scope::FirstHit, false, [](const State &s, const Target &target) {
        return !target.folder_form
               && (!target.package.isEmpty() || isRegularFile(absoluteOf(s, target.mount, target.path)));
    });
}

bool FileSystem::isFileExist(const KGUID &guid)
{
    return withLocation(guid, false, [](const State &s, const detail::FileLocation &location) {
        return !location.package.isEmpty() || isRegularFile(absoluteOf(s, location.mount, location.path));
    });
}

bool FileSystem::isVirtualFile(const char *path)
{
    return getGUID(path).isValid();
}

uint64_t FileSystem::getFileSize(const char *path)
{
    return withTarget(path, Scope::FirstHit, uint64_t(0), [](const State &s, const Target &target) {
        return target.folder_form ? 0 : fileSize(absoluteOf(s, target.mount, target.path));
    });
}

uint64_t FileSystem::getFileSize(const KGUID &guid)
{
    return withLocation(guid, uint64_t(0), [](const State &s, const detail::FileLocation &location) {
        return fileSize(absoluteOf(s, location.mount, location.path));
    });
}

StringStack<256> FileSystem::getExtension(const char *path)
{
    return withTarget(path, Scope::FirstHit, StringStack<256>(), [](const State &, const Target &target) {
        return target.folder_form ? StringStack<256>() : String::extension(target.path.constData());
    });
}

StringStack<256> FileSystem::getExtension(const KGUID &guid)
{
    return withLocation(guid, StringStack<256>(), [](const State &, const detail::FileLocation &location) {
        return String::extension(location.path.constData());
    });
}

void FileSystem::getSupportedPackagesExtensions(Vector<String> &extensions)
{
    extensions.clear();
    extensions.append(String("pkq"));
}

StringStack<256> FileSystem::getPackageAbsolutePath(const char *path)
{
    return withTarget(path, Scope::FirstHit, StringStack<256>(), [](const State &s, const Target &target) {
        return target.package.isEmpty() ? StringStack<256>() : toString(absoluteOf(s, target.mount, target.package));
    });
}

StringStack<256> FileSystem::getPackageAbsolutePath(const KGUID &guid)
{
    return withLocation(guid, StringStack<256>(), [](const State &s, const detail::FileLocation &location) {
        return location.package.isEmpty() ? StringStack<256>()
                                          : toString(absoluteOf(s, location.mount, location.package));
    });
}

StringStack<256> FileSystem::getPackageVirtualPath(const char *path)
{
    return withTarget(path, Scope::FirstHit, StringStack<256>(),
                      [](const State &, const Target &target) { return toString(target.package); });
}

StringStack<256> FileSystem::getPackageVirtualPath(const KGUID &guid)
{
    return withLocation(guid, StringStack<256>(),
                        [](const State &, const detail::FileLocation &location) { return toString(location.package); });
}

namespace detail {

bool toDiskPath(const char *path, PathUse use, DiskPath &result)
{
    if (!path || !*path)
        return false;
    State &s = state();
    QReadLocker lock(&s.lock);
    const bool absolute = path[0] == '/' || path[0] == '\\';
    if (use == PathUse::RawFile || (use == PathUse::Folder && absolute)) {
        QByteArray raw(path);
        raw.replace('\\', '/');
        result.path = String::normalizePath(raw.constData());
        const int mount = mountHolding(s, QByteArray(result.path.get(), result.path.size()));
        result.read_only = mount >= 0 && s.mounts[size_t(mount)]->getAccess() == FileSystemMount::ReadOnly;
        return true;
    }
    if (!s.initialized) {
        Log::error("File system: virtual path %s needs the file system\n", path);
        return false;
    }
    Target target;
    if (!resolve(s, path, use == PathUse::Folder ? Scope::RootMount : Scope::FirstHit, target))
        return false;
    result.path = toString(absoluteOf(s, locationOf(target)));
    // Packed files are read-only whatever their mount.
    result.read_only = !target.package.isEmpty()
                       || s.mounts[size_t(target.mount)]->getAccess() == FileSystemMount::ReadOnly;
    return true;
}

int indexRevision()
{
    return state().revision.load();
}

bool readIndex(const std::function<void(const FileSystemIndex &index)> &read)
{
    State &s = state();
    QReadLocker lock(&s.lock);
    if (!s.initialized)
        return false;
    read(s.index);
    return true;
}

} // namespace detail

} // namespace Korvane
