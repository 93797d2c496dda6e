#include "DocumentFile.h"

#include "FileSystemInternal.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace Korvane::detail {

namespace {

// Absolute paths stand as they are (documents such as presets live anywhere); virtual and GUID
// paths go through the file system.
bool toDocumentPath(const char *caller, const char *path, DiskPath &disk)
{
    if (!path || !*path) {
        Log::error("%s: no file name\n", caller);
        return false;
    }
    const bool absolute = path[0] == '/' || path[0] == '\\';
    if (!toDiskPath(path, absolute ? PathUse::RawFile : PathUse::MountedFile, disk)) {
        Log::error("%s: can't find \"%s\" file\n", caller, path);
        return false;
    }
    return true;
}

} // namespace

bool readDocumentFile(const char *caller, const char *path, qint64 max_size, QByteArray &bytes)
{
    DiskPath disk;
    if (!toDocumentPath(caller, path, disk))
        return false;
    QString reason;
    if (!readWholeFile(QString::fromUtf8(disk.path.get()), max_size, bytes, reason)) {
        Log::error("%s: can't open \"%s\" file (%s)\n", caller, path, qUtf8Printable(reason));
        return false;
    }
    return true;
}

bool writeDocumentFile(const char *caller, const char *path, const QByteArray &bytes)
{
    DiskPath disk;
    if (!toDocumentPath(caller, path, disk))
        return false;
    if (disk.read_only) {
        Log::error("%s: can't write \"%s\" file: its mount is read-only\n", caller, path);
        return false;
    }
    const QString target = QString::fromUtf8(disk.path.get());
    if (!mayWriteFile(target, QByteArray(caller).append(':').constData()))
        return false;
    // Written beside the target and renamed over it, so a failed save leaves the old file.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Log::error("%s: can't write \"%s\" file (%s)\n", caller, path, qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

bool isWithinDocumentSize(const char *caller, long long size)
{
    if (size <= MaxDocumentFileSize)
        return true;
    Log::warning("%s: %lld bytes, more than the %lld a document may hold\n", caller, size,
                 static_cast<long long>(MaxDocumentFileSize));
    return false;
}

} // namespace Korvane::detail
