/*
 * Wraps a stdio stream for engine files. open checks the mode and maps the path through the file
 * system, as a virtual path or a raw one. For writing, it also checks the mount's read-only flag
 * and the project boundary before fopen. The object records whether the last operation was a read
 * or a write, so it can add the repositioning that stdio needs between the two on an update
 * stream; seeks clear that record. close on an already closed file just returns true, and the
 * destructor calls it.
 */
#include <korvane/KorvaneFile.h>

#include "FileSystemInternal.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvane {

namespace {

// fopen's modes: "r", "w" or "a", then "b" and "+" at most once each, in either order.
bool isValidMode(const char *mode, bool &writes)
{
    if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
        return false;
    writes = mode[0] != 'r';
    bool binary = false;
    bool update = false;
    for (const char *c = mode + 1; *c; ++c) {
        // Any character other than 'b' uses the update flag, and the check refuses it unless it is
        // '+': "rb+" passes, while "rbb" and "rx" fail.
        bool &seen = *c == 'b' ? binary : update;
        if ((*c != 'b' && *c != '+') || seen)
            return false;
        seen = true;
    }
    // A '+' makes even "r+" a writing mode.
    writes = writes || update;
    return true;
}

} // namespace

Ptr<File> File::create()
{
    return Ptr<File>(new File);
}

Ptr<File> File::create(const char *path, const char *mode, bool absolute)
{
    Ptr<File> file = create();
    if (!file->open(path, mode, absolute))
        return Ptr<File>();
    return file;
}

File::~File()
{
    close();
}

bool File::open(const char *path, const char *mode, bool absolute)
{
    // Any stream already held is closed first, so a failed open leaves the File closed.
    close();
    bool writes = false;
    if (!isValidMode(mode, writes)) {
        Log::error("File::open(): bad mode \"%s\" for %s\n", mode ? mode : "", path ? path : "");
        return false;
    }
    detail::DiskPath disk;
    if (!detail::toDiskPath(path, absolute ? detail::PathUse::RawFile : detail::PathUse::MountedFile, disk)) {
        Log::warning("File::open(): can't open %s\n", path ? path : "");
        return false;
    }
    if (writes && disk.read_only) {
        Log::error("File::open(): can't write %s: its mount is read-only\n", disk.path.get());
        return false;
    }
    // Changed in place: never through a link out of the project, and data shared with another
    // name (a hard link) is left to that name. The boundary judges the bytes opened.
    if (writes) {
        const QString target = pathOfBytes(disk.path.get(), "File::open():");
        // ownFileData gets true unless the mode starts with 'w', which truncates.
        if (target.isNull() || !mayWriteFile(target, "File::open():")
            || !ownFileData(target, mode[0] != 'w', "File::open():"))
            return false;
    }
    std::FILE *file = std::fopen(disk.path.get(), mode);
    if (!file) {
        Log::warning("File::open(): can't open %s: %s\n", disk.path.get(), std::strerror(errno));
        return false;
    }
    struct stat info;
    // fopen can succeed on a folder, so fstat rejects a folder after the fact.
    if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        Log::warning("File::open(): can't open %s: it is a folder\n", disk.path.get());
        return false;
    }
    file_ = file;
    name_ = disk.path;
    last_access_ = LastAccess::None;
    return true;
}

bool File::close()
{
    if (!file_)
        return true;
    // The handle and name are dropped even when fclose reports an error.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    name_.clear();
    return ok;
}

uint64_t File::getSize() const
{
    if (!file_)
        return 0;
    // Buffered writes are flushed first, so that fstat's size includes them.
    std::fflush(file_);
    struct stat info;
    return ::fstat(::fileno(file_), &info) == 0 ? uint64_t(info.st_size) : 0;
}

int64_t File::tell() const
{
    return file_ ? int64_t(::ftello(file_)) : -1;
}

bool File::seekSet(int64_t offset)
{
    last_access_ = LastAccess::None;
    return file_ && ::fseeko(file_, off_t(offset), SEEK_SET) == 0;
}

bool File::seekCur(int64_t offset)
{
    last_access_ = LastAccess::None;
    return file_ && ::fseeko(file_, off_t(offset), SEEK_CUR) == 0;
}

bool File::truncate()
{
    if (!file_ || std::fflush(file_) != 0)
        return false;
    const off_t position = ::ftello(file_);
    // Cuts the file at the current position. The earlier flush puts buffered bytes on disk before
    // the cut.
    return position >= 0 && ::ftruncate(::fileno(file_), position) == 0;
}

bool File::flush()
{
    return file_ && std::fflush(file_) == 0;
}

size_t File::read(void *data, size_t size)
{
    if (!file_ || size == 0)
        return 0;
    // On an update stream, stdio needs a positioning call between a write and a following read; a
    // zero seek from the current position provides it.
    if (last_access_ == LastAccess::Write)
        ::fseeko(file_, 0, SEEK_CUR);
    last_access_ = LastAccess::Read;
    return std::fread(data, 1, size, file_);
}

size_t File::write(const void *data, size_t size)
{
    if (!file_ || size == 0)
        return 0;
    // The same positioning rule applies to a read followed by a write.
    if (last_access_ == LastAccess::Read)
        ::fseeko(file_, 0, SEEK_CUR);
    last_access_ = LastAccess::Write;
    return std::fwrite(data, 1, size, file_);
}

} // namespace Korvane
