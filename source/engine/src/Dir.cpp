#include <korvane/KorvaneDir.h>

#include "FileSystemInternal.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/testing/RenameFallback.h>

#include <QDir>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Korvane {

namespace {

bool diskPathOf(const char *path, detail::DiskPath &disk)
{
    return detail::toDiskPath(path, detail::PathUse::Folder, disk);
}

// The entry a disk path names, without the trailing "/" that would make the kernel follow a
// link in its place.
QByteArray entryOf(const detail::DiskPath &disk)
{
    QByteArray entry(disk.path.get(), disk.path.size());
    while (entry.size() > 1 && entry.endsWith('/'))
        entry.chop(1);
    return entry;
}

bool statIs(const char *path, mode_t type)
{
    detail::DiskPath disk;
    struct stat info;
    return diskPathOf(path, disk) && ::stat(disk.path.get(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

void sortByBytes(Vector<String> &names)
{
    std::sort(names.begin(), names.end(), [](const String &a, const String &b) { return a < b; });
}

const char *const RemovalPrefix = "Dir::rmdir():";
const char *const RenamePrefix = "Dir::rename():";

// Set by tests: act as on a file system without the rename that never replaces.
std::atomic<bool> g_noReplaceLacking{false};
// Set by tests: the error a hard link fails with; 0 to make it.
std::atomic<int> g_linkRefusal{0};

// Whether the boundary lets the entry named by `bytes` itself go, or another take its name.
bool mayTake(const QByteArray &bytes, const char *log_prefix)
{
    const QString path = pathOfBytes(bytes, log_prefix);
    return !path.isNull() && mayRemoveFile(path, log_prefix);
}

// What holds the name, as a warning says it; null when nothing does.
const char *holderOf(const char *path)
{
    struct stat info;
    if (::lstat(path, &info) != 0)
        return nullptr;
    if (S_ISLNK(info.st_mode))
        return ::stat(path, &info) == 0 ? "a link" : "a link that leads nowhere";
    if (S_ISDIR(info.st_mode))
        return "a folder";
    return S_ISREG(info.st_mode) ? "a file" : "an entry that is no file";
}

// 0, or the error met.
int hardLink(const char *from, const char *to)
{
    if (const int refusal = g_linkRefusal.load())
        return refusal;
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0) == 0 ? 0 : errno;
}

// Whether link(2) answered that the file system makes no hard links at all, rather than refusing
// this one: EPERM (FUSE and network mounts; elsewhere also a file its user may not link, which
// the rename then judges for itself), EOPNOTSUPP, or ENOSYS from a FUSE file system without a
// link call. Another file system (EXDEV), permissions, space and a read-only mount are refusals.
bool lacksHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// For a file system without the rename that never replaces: the new name is claimed by a call
// that fails on any entry there, a hard link for a file or link, an empty folder for a folder
// (which rename(2) may replace, being empty). 0, or the error met; nothing is left changed then.
int renameByClaiming(const char *from, const char *to)
{
    struct stat info;
    if (::lstat(from, &info) != 0)
        return errno;
    int error = 0;
    if (!S_ISDIR(info.st_mode)) {
        error = hardLink(from, to);
        // Nothing can claim the name there. Dir::rename found it free just before, so a plain
        // rename replaces only an entry that appeared since, and opens nothing a link points at.
        if (lacksHardLinks(error))
            return ::rename(from, to) == 0 ? 0 : errno;
        if (error != 0)
            return error;
        if (::unlink(from) == 0)
            return 0;
        error = errno;
        ::unlink(to);
        return error;
    }
    if (::mkdir(to, 0700) != 0)
        return errno;
    if (::rename(from, to) == 0)
        return 0;
    error = errno;
    ::rmdir(to);
    return error;
}

// 0, or the error met.
int renameWithoutReplacing(const char *from, const char *to)
{
    const bool lacking = g_noReplaceLacking.load();
    if (!lacking && ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int error = lacking ? EINVAL : errno;
    return error == EINVAL || error == ENOSYS ? renameByClaiming(from, to) : error;
}

void refuseRemoval(const QByteArray &path, int error)
{
    Log::warning("%s cannot remove %s: %s\n", RemovalPrefix, path.constData(), std::strerror(error));
}

std::vector<std::string> entryNames(int folder_fd)
{
    std::vector<std::string> names;
    const int listing_fd = ::dup(folder_fd);
    DIR *dir = listing_fd >= 0 ? ::fdopendir(listing_fd) : nullptr;
    if (!dir) {
        if (listing_fd >= 0)
            ::close(listing_fd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// Removes what the folder open as `folder_fd` (at `path`) holds without following a link: a
// link goes as an entry of its own, a folder is entered through a descriptor opened without
// following links, and no permission is changed. An entry that can't be removed is named in a
// warning and the rest goes on; true when nothing is left.
bool removeEntries(int folder_fd, const QByteArray &path)
{
    bool emptied = true;
    for (const std::string &name : entryNames(folder_fd)) {
        const QByteArray entry = path + '/' + QByteArray(name.data(), int(name.size()));
        struct stat info;
        if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                refuseRemoval(entry, errno);
                emptied = false;
            }
            continue;
        }
        int flags = 0;
        if (S_ISDIR(info.st_mode)) {
            const int inner_fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner_fd < 0) {
                refuseRemoval(entry, errno);
                emptied = false;
                continue;
            }
            const bool inner_emptied = removeEntries(inner_fd, entry);
            ::close(inner_fd);
            if (!inner_emptied) {
                emptied = false;
                continue;
            }
            flags = AT_REMOVEDIR;
        }
        if (::unlinkat(folder_fd, name.c_str(), flags) != 0 && errno != ENOENT) {
            refuseRemoval(entry, errno);
            emptied = false;
        }
    }
    return emptied;
}

// Removes the folder at `folder` (no link, its folder checked) and all it holds.
bool removeTree(const QByteArray &folder)
{
    const int slash = folder.lastIndexOf('/');
    const QByteArray parent = slash > 0 ? folder.left(slash) : QByteArray("/");
    const QByteArray name = folder.mid(slash + 1);
    const int parent_fd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent_fd < 0)
        return false;
    const int folder_fd = ::openat(parent_fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool removed = folder_fd >= 0 && removeEntries(folder_fd, folder);
    if (folder_fd >= 0)
        ::close(folder_fd);
    if (removed && ::unlinkat(parent_fd, name.constData(), AT_REMOVEDIR) != 0) {
        refuseRemoval(folder, errno);
        removed = false;
    }
    ::close(parent_fd);
    return removed;
}

} // namespace

Ptr<Dir> Dir::create()
{
    return Ptr<Dir>(new Dir);
}

Ptr<Dir> Dir::create(const char *path)
{
    Ptr<Dir> dir = create();
    dir->open(path);
    return dir;
}

bool Dir::open(const char *path)
{
    close();
    detail::DiskPath disk;
    if (!diskPathOf(path, disk))
        return false;
    DIR *dir = ::opendir(disk.path.get());
    if (!dir)
        return false;
    name_ = disk.path;
    if (name_.size() > 1 && name_[name_.size() - 1] == '/')
        name_.remove(name_.size() - 1);
    StringStack<256> prefix(name_);
    if (prefix != "/")
        prefix += '/';
    const int dir_fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat link_info;
        struct stat info;
        if (::fstatat(dir_fd, name, &link_info, AT_SYMLINK_NOFOLLOW) != 0 || ::fstatat(dir_fd, name, &info, 0) != 0)
            continue;
        StringStack<256> full(prefix);
        full += name;
        if (S_ISDIR(info.st_mode) && !S_ISLNK(link_info.st_mode))
            dirs_.append(full);
        else if (S_ISREG(info.st_mode))
            files_.append(full);
    }
    ::closedir(dir);
    sortByBytes(files_);
    sortByBytes(dirs_);
    opened_ = true;
    return true;
}

void Dir::close()
{
    opened_ = false;
    name_.clear();
    files_.clear();
    dirs_.clear();
}

const char *Dir::getFileName(int index) const
{
    SOFT_ASSERT_RETURN(index >= 0 && index < files_.size(), "");
    return files_[size_t(index)].get();
}

const char *Dir::getDirName(int index) const
{
    SOFT_ASSERT_RETURN(index >= 0 && index < dirs_.size(), "");
    return dirs_[size_t(index)].get();
}

bool Dir::mkdir(const char *path, bool recursive)
{
    detail::DiskPath disk;
    if (!diskPathOf(path, disk))
        return false;
    if (recursive)
        return QDir().mkpath(QString::fromUtf8(disk.path.get()));
    return ::mkdir(disk.path.get(), 0777) == 0 || (errno == EEXIST && isDir(disk.path.get()));
}

bool Dir::remove(const char *path)
{
    detail::DiskPath disk;
    return diskPathOf(path, disk) && mayTake(disk.path.get(), "Dir::remove():") && ::unlink(disk.path.get()) == 0;
}

bool Dir::rmdir(const char *path, bool recursive)
{
    detail::DiskPath disk;
    if (!diskPathOf(path, disk))
        return false;
    const QByteArray folder = entryOf(disk);
    if (folder == "/") {
        Log::error("Dir::rmdir(): won't remove the root folder\n");
        return false;
    }
    if (!mayTake(folder, RemovalPrefix))
        return false;
    if (!recursive)
        return ::rmdir(folder.constData()) == 0;
    // A link in the folder's place is removed itself, as the links inside are: emptying the
    // folder it points to would empty a folder that is no part of this one.
    struct stat info;
    if (::lstat(folder.constData(), &info) != 0)
        return false;
    if (S_ISLNK(info.st_mode))
        return ::unlink(folder.constData()) == 0;
    return S_ISDIR(info.st_mode) && removeTree(folder);
}

bool Dir::rename(const char *from, const char *to)
{
    detail::DiskPath from_disk;
    detail::DiskPath to_disk;
    if (!diskPathOf(from, from_disk) || !diskPathOf(to, to_disk))
        return false;
    const QByteArray source = entryOf(from_disk);
    const QByteArray target = entryOf(to_disk);
    if (!mayTake(source, RenamePrefix) || !mayTake(target, RenamePrefix))
        return false;
    if (const char *holder = holderOf(target.constData())) {
        Log::warning("%s cannot rename %s to %s: the name is taken by %s\n", RenamePrefix, source.constData(),
                     target.constData(), holder);
        return false;
    }
    const int error = renameWithoutReplacing(source.constData(), target.constData());
    if (error == 0)
        return true;
    Log::warning("%s cannot rename %s to %s: %s\n", RenamePrefix, source.constData(), target.constData(),
                 std::strerror(error));
    return false;
}

bool Dir::isFile(const char *path)
{
    return statIs(path, S_IFREG);
}

bool Dir::isDir(const char *path)
{
    return statIs(path, S_IFDIR);
}

namespace testing {

ScopedRenameWithoutNoReplace::ScopedRenameWithoutNoReplace()
    : previous_(g_noReplaceLacking.exchange(true))
{
}

ScopedRenameWithoutNoReplace::~ScopedRenameWithoutNoReplace()
{
    g_noReplaceLacking.store(previous_);
}

ScopedLinkRefused::ScopedLinkRefused(int error)
    : previous_(g_linkRefusal.exchange(error))
{
}

ScopedLinkRefused::~ScopedLinkRefused()
{
    g_linkRefusal.store(previous_);
}

} // namespace testing

} // namespace Korvane
