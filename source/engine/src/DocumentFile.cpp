/*
 * Reads and writes whole document files once the given path has become a disk path, and logs an
 * error that starts with the caller's name on each failure. Writing is refused on a read-only
 * mount or where the project boundary forbids it. DocumentAllowance sets a memory limit from the
 * document's size: 15 bytes per document byte plus a fixed part that ScopedDocumentAllowance can
 * swap for tests. Its cost helpers estimate what objects, allocator blocks and texts take on the
 * heap, so readers can count what they build.
 */
#include "DocumentFile.h"

#include "FileSystemInternal.h"

#include <korvane/KorvaneDocumentStorage.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/testing/DocumentAllowance.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>

namespace Korvane::detail {

namespace {

constexpr uint64_t AllowancePerByte = 15;
// 128 << 20 is 134217728 bytes, which is 128 MiB.
constexpr uint64_t DefaultFixedAllowance = uint64_t(128) << 20;
// Atomic so that a scoped test override can swap it; the value is read only when an allowance is
// built.
std::atomic<uint64_t> g_fixedAllowance{DefaultFixedAllowance};

// Absolute paths stand as they are (documents such as presets live anywhere); virtual and GUID
// paths go through the file system.
bool toDocumentPath(const char *caller, const char *path, DiskPath &disk)
{
    // A null or empty path is refused before any conversion is tried.
    if (!path || !*path) {
        Log::error("%s: no file name\n", caller);
        return false;
    }
    // A leading backslash counts as absolute as well as a leading slash.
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
    // The mount check comes before the boundary check, so a read-only mount logs its own reason.
    if (disk.read_only) {
        Log::error("%s: can't write \"%s\" file: its mount is read-only\n", caller, path);
        return false;
    }
    const QString target = QString::fromUtf8(disk.path.get());
    // The boundary's messages get the caller followed by ':', the same prefix form the other
    // messages use.
    if (!mayWriteFile(target, QByteArray(caller).append(':').constData()))
        return false;
    QString reason;
    if (!writeWholeFile(target, bytes, reason)) {
        Log::error("%s: can't write \"%s\" file (%s)\n", caller, path, qUtf8Printable(reason));
        return false;
    }
    return true;
}

bool isWithinDocumentSize(const char *caller, long long size)
{
    // A size of exactly MaxDocumentFileSize still passes.
    if (size <= MaxDocumentFileSize)
        return true;
    Log::warning("%s: %lld bytes, more than the %lld a document may hold\n", caller, size,
                 static_cast<long long>(MaxDocumentFileSize));
    return false;
}

// A negative size counts as 0. For a 1 MiB document: 1048576 * 15 + 134217728 = 149946368 bytes,
// which is 143 MiB.
DocumentAllowance::DocumentAllowance(long long document_size)
    : document_size_(document_size)
    , limit_(uint64_t(std::max(document_size, 0LL)) * AllowancePerByte + g_fixedAllowance.load())
{
}

void DocumentAllowance::warn(const char *caller, const char *items, const QByteArray &where) const
{
    // The shift rounds the limit down to whole MiB.
    Log::warning("%s: its %s would take more than %llu MiB of memory, the most for a document of %lld bytes%s\n",
                 caller, items, static_cast<unsigned long long>(limit_ >> 20), document_size_, where.constData());
}

// Example: size 40 gives (40+23) & ~15 = 48; size 0 gives 16, which is raised to 32.
uint64_t DocumentAllowance::objectCost(uint64_t size)
{
    // The C library's blocks: an 8-byte header, in steps of 16 bytes, at least 32.
    return std::max<uint64_t>((size + 8 + 15) & ~uint64_t(15), 32);
}

// Example: size 100 rounds to 112, plus 16 gives 128, and objectCost(128) is 144. Size 1000
// becomes 1250 + 16 = 1266, which costs 1280.
uint64_t DocumentAllowance::blockCost(uint64_t size)
{
    // The engine allocator's 16-byte header and its size classes: steps of 16 bytes up to 256,
    // then up to a quarter more.
    return objectCost(16 + (size <= 256 ? (size + 15) & ~uint64_t(15) : size + size / 4));
}

uint64_t DocumentAllowance::textCost(int64_t size)
{
    // Texts no longer than MaxInline cost nothing beyond their node. A longer text costs a block
    // one byte larger than the text.
    return size <= DocumentText::MaxInline ? 0 : blockCost(uint64_t(size) + 1);
}

} // namespace Korvane::detail

namespace Korvane::testing {

ScopedDocumentAllowance::ScopedDocumentAllowance(uint64_t fixed_bytes)
    : previous_(detail::g_fixedAllowance.exchange(fixed_bytes))
{
}

ScopedDocumentAllowance::~ScopedDocumentAllowance()
{
    // Restoring the previous value lets nested scopes unwind in reverse order.
    detail::g_fixedAllowance.store(previous_);
}

} // namespace Korvane::testing
