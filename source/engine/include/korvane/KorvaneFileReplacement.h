#pragma once

#include <QByteArray>
#include <QString>

namespace Korvane {

// Puts new bytes in the place of a file only once all of them are on disk: they go to a
// temporary file beside it (".<name>.XXXXXX.partial", in the same folder and so on the same
// file system), which is flushed, synced and then renamed over the file. A write that fails
// (a full disk, a file size limit, an I/O error), is cancelled or is cut short by a kill leaves
// the older file with its bytes; a kill leaves at most the temporary. A file the user may not
// write (one made read-only) is refused as writing it in place would be. A link in the file's
// place is followed, as opening it would: the file it leads to is replaced, the link kept. The
// new file takes the permissions of the one it replaces; a new one those a created file gets.
// This is the one writer of files that replace others; the caller judges the path first
// (`mayWriteFile`).
class FileReplacement
{
public:
    explicit FileReplacement(const QString &target);
    // A replacement never committed removes its temporary.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Makes the temporary file, empty and open for `write`. False with the reason, also when
    // the file to replace may not be written.
    bool open();
    // Appends to the temporary. False with the reason at the first failure, after which the
    // replacement only fails.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Where the temporary lies, for a writer that opens the file by its path itself; what it
    // wrote there is synced by `commit`. Empty before `open`.
    const QString &temporaryPath() const { return temporary_path_; }
    // Syncs the temporary and renames it over the target. False with the reason, the temporary
    // removed and the target as it was.
    bool commit();
    // Removes the temporary; the target stays as it was.
    void cancel();
    // The reason of the last failure, in the system's words.
    const QString &errorString() const { return error_; }

    // Removes the temporaries that writes of `target` left when they were killed. Only for a
    // writer that is the one to write its target at a time: another's temporary goes too.
    static void removeLeftovers(const QString &target);

private:
    bool fail(int error);
    bool syncTemporary();

    QString target_;
    // Where the bytes go: the target, or the file a link in its place leads to.
    QByteArray final_bytes_;
    QString temporary_path_;
    QByteArray temporary_bytes_;
    QString error_;
    int fd_ = -1;
    bool failed_ = false;
};

} // namespace Korvane
