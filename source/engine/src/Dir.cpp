#include <korvane/KorvaneDir.h>

#include "FileSystemInternal.h"
#include "FolderScanInternal.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/testing/RenameFallback.h>

#include <QDir>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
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
// Set by tests: look names up as a file system that folds case does, and whether its rename(2)
// keeps the old spelling of a name given another case.
std::atomic<bool> g_caseFolding{false};
std::atomic<bool> g_caseKeptByRename{false};
// Set by tests: called once, by the first rename that has found its new name free, before it
// takes the name.
std::atomic<const std::function<void()> *> g_beforeTaking{nullptr};

// Whether the boundary lets the entry named by `bytes` itself go, or another take its name.
bool mayTake(const QByteArray &bytes, const char *log_prefix)
{
    const QString path = pathOfBytes(bytes, log_prefix);
    return !path.isNull() && mayRemoveFile(path, log_prefix);
}

// The folder holding the entry `path` names, and the entry's own name in it.
QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

QByteArray nameIn(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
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

// The names listed by the folder holding the entry `path` names; none when it can't be read.
std::optional<std::vector<std::string>> namesBeside(const QByteArray &path)
{
    const int folder_fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0)
        return std::nullopt;
    std::vector<std::string> names = entryNames(folder_fd);
    ::close(folder_fd);
    return names;
}

// Whether the folder's listing has the exact name of the entry `path` names; none when the
// folder can't be read.
std::optional<bool> isListed(const QByteArray &path)
{
    const std::optional<std::vector<std::string>> names = namesBeside(path);
    if (!names)
        return std::nullopt;
    return std::find(names->begin(), names->end(), nameIn(path).toStdString()) != names->end();
}

bool sameButForCase(const QByteArray &a, const QByteArray &b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The path by which the entry `path` names is reached: `path` itself, but where tests stand in
// for a file system that folds case and nothing has the exact name, the entry of its folder whose
// name differs only by case.
QByteArray lookedUp(const QByteArray &path)
{
    struct stat info;
    if (!g_caseFolding.load() || ::lstat(path.constData(), &info) == 0 || errno != ENOENT)
        return path;
    for (const std::string &name : namesBeside(path).value_or(std::vector<std::string>())) {
        const QByteArray entry(name.data(), int(name.size()));
        if (sameButForCase(entry, nameIn(path)))
            return folderOf(path) + '/' + entry;
    }
    return path;
}

// What holds the name, as a warning says it; null when nothing does.
const char *holderOf(const QByteArray &name)
{
    const QByteArray found = lookedUp(name);
    const char *path = found.constData();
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

// Where hard links are lacking too: the name is claimed by an empty file made there by open(2)
// with O_EXCL, which fails on any entry (a link too, followed nowhere), and rename(2) replaces
// the claim. Two writers that both found the name free so exclude each other: the second one's
// claim fails. Should the rename fail, the claim goes again, only while it is still the empty
// file made here. 0, or the error met.
int renameOntoClaimedFile(const char *from, const char *to)
{
    const int claim_fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim_fd < 0)
        return errno;
    struct stat claim;
    if (::fstat(claim_fd, &claim) != 0) {
        const int error = errno;
        ::close(claim_fd);
        ::unlink(to);
        return error;
    }
    ::close(claim_fd);
    if (::rename(from, to) == 0)
        return 0;
    const int error = errno;
    struct stat now;
    if (::lstat(to, &now) == 0 && now.st_dev == claim.st_dev && now.st_ino == claim.st_ino && S_ISREG(now.st_mode)
        && now.st_size == 0)
        ::unlink(to);
    return error;
}

// For a file system without the rename that never replaces: the new name is claimed by a call
// that fails on any entry there, a hard link for a file or link (or an empty file where hard
// links are lacking), an empty folder for a folder (which rename(2) may replace, being empty).
// 0, or the error met; nothing is left changed then.
int renameByClaiming(const char *from, const char *to)
{
    struct stat info;
    if (::lstat(from, &info) != 0)
        return errno;
    int error = 0;
    if (!S_ISDIR(info.st_mode)) {
        error = hardLink(from, to);
        if (lacksHardLinks(error))
            return renameOntoClaimedFile(from, to);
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

// Whether `target` names the entry `source` itself, spelt otherwise only by case, on a file
// system that folds case (exFAT, FAT, a case-insensitive folder): both are in one folder, whose
// listing has no entry of the target's exact name, and what that name finds is the source
// (detail::isSameFile). A hard link of the source where case isn't folded is an entry of its own,
// listed under the target's name, so it holds the name.
bool isOwnNameButForCase(const QByteArray &source, const QByteArray &target)
{
    if (nameIn(source) == nameIn(target) || !sameButForCase(nameIn(source), nameIn(target)))
        return false;
    struct stat source_folder;
    struct stat target_folder;
    if (::stat(folderOf(source).constData(), &source_folder) != 0
        || ::stat(folderOf(target).constData(), &target_folder) != 0 || source_folder.st_dev != target_folder.st_dev
        || source_folder.st_ino != target_folder.st_ino || isListed(target).value_or(true))
        return false;
    struct stat own;
    struct stat found;
    return ::lstat(source.constData(), &own) == 0 && ::lstat(lookedUp(target).constData(), &found) == 0
           && detail::isSameFile(own, found);
}

// Gives the entry `source` the spelling `target` of its own name. rename(2) does it where the
// file system tells the spellings apart on the way in (FUSE); where the kernel finds one entry by
// both, rename(2) answers success and changes nothing, and the entry goes through a short free
// name beside it instead. Nothing but the source holds the name, so the rename replaces nothing.
// 0, or the error met.
int renameToOwnNameButForCase(const QByteArray &source, const QByteArray &target)
{
    if (!g_caseKeptByRename.load() && ::rename(source.constData(), target.constData()) != 0)
        return errno;
    if (isListed(target).value_or(false))
        return 0;
    const QByteArray interim =
        folderOf(target) + "/.rename-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    int error = renameWithoutReplacing(source.constData(), interim.constData());
    if (error != 0)
        return error;
    error = renameWithoutReplacing(interim.constData(), target.constData());
    if (error != 0 && renameWithoutReplacing(interim.constData(), source.constData()) != 0)
        Log::warning("%s cannot give %s its name back: it is left as %s\n", RenamePrefix, source.constData(),
                     interim.constData());
    return error;
}

void refuseRemoval(const QByteArray &path, int error)
{
    Log::warning("%s cannot remove %s: %s\n", RemovalPrefix, path.constData(), std::strerror(error));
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
    const QByteArray parent = folderOf(folder);
    const QByteArray name = nameIn(folder);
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

bool Dir::isOwnNameButForCase(const char *from, const char *to)
{
    detail::DiskPath from_disk;
    detail::DiskPath to_disk;
    return diskPathOf(from, from_disk) && diskPathOf(to, to_disk)
           && Korvane::isOwnNameButForCase(entryOf(from_disk), entryOf(to_disk));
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
    int error = 0;
    if (const char *holder = holderOf(target)) {
        if (!isOwnNameButForCase(source, target)) {
            Log::warning("%s cannot rename %s to %s: the name is taken by %s\n", RenamePrefix, source.constData(),
                         target.constData(), holder);
            return false;
        }
        error = renameToOwnNameButForCase(source, target);
    } else {
        if (const std::function<void()> *step = g_beforeTaking.exchange(nullptr))
            (*step)();
        error = renameWithoutReplacing(source.constData(), target.constData());
    }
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

ScopedCaseFolding::ScopedCaseFolding(CaseRename rename)
    : previous_(g_caseFolding.exchange(true))
    , previousKept_(g_caseKeptByRename.exchange(rename == CaseRename::KeepsOldSpelling))
{
}

ScopedCaseFolding::~ScopedCaseFolding()
{
    g_caseFolding.store(previous_);
    g_caseKeptByRename.store(previousKept_);
}

ScopedBeforeTakingName::ScopedBeforeTakingName(std::function<void()> step)
    : step_(std::move(step))
{
    g_beforeTaking.store(&step_);
}

ScopedBeforeTakingName::~ScopedBeforeTakingName()
{
    const std::function<void()> *own = &step_;
    g_beforeTaking.compare_exchange_strong(own, nullptr);
}

} // namespace testing

} // namespace Korvane
