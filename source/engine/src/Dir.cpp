#include <korvane/KorvaneDir.h>

#include "FileSystemInternal.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvane {

namespace {

bool diskPathOf(const char *path, detail::DiskPath &disk)
{
    return detail::toDiskPath(path, detail::PathUse::Folder, disk);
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
    return diskPathOf(path, disk) && ::unlink(disk.path.get()) == 0;
}

bool Dir::rmdir(const char *path, bool recursive)
{
    detail::DiskPath disk;
    if (!diskPathOf(path, disk))
        return false;
    if (!recursive)
        return ::rmdir(disk.path.get()) == 0;
    if (disk.path == "/") {
        Log::error("Dir::rmdir(): won't remove the root folder\n");
        return false;
    }
    // A link in the folder's place is removed itself, as the links inside are: emptying the
    // folder it points to would empty a folder that is no part of this one.
    QByteArray folder(disk.path.get(), disk.path.size());
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    struct stat info;
    if (::lstat(folder.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        return ::unlink(folder.constData()) == 0;
    if (!isDir(disk.path.get()) || !mayWriteFile(QString::fromUtf8(folder), "Dir::rmdir():"))
        return false;
    // Links inside are removed, never followed.
    return QDir(QString::fromUtf8(folder)).removeRecursively();
}

bool Dir::isFile(const char *path)
{
    return statIs(path, S_IFREG);
}

bool Dir::isDir(const char *path)
{
    return statIs(path, S_IFDIR);
}

} // namespace Korvane
