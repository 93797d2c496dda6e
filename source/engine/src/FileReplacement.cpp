#include <korvane/KorvaneFileReplacement.h>

#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/testing/FailingWrites.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvane {

namespace {

constexpr char Suffix[] = ".partial";
constexpr int SuffixSize = int(sizeof(Suffix)) - 1;
constexpr int RandomSize = 6;
// A file name's most bytes on the file systems we write to.
constexpr int MaxNameBytes = 255;
constexpr int Attempts = 64;

std::atomic<int> g_failingStep{-1};
std::atomic<int> g_failingError{0};

bool failsAt(testing::WriteStep step, int &error)
{
    if (g_failingStep.load(std::memory_order_relaxed) != int(step))
        return false;
    error = g_failingError.load(std::memory_order_relaxed);
    return true;
}

// Where the bytes of `target` go: the file itself, or the one a link in its place leads to.
QByteArray finalPathOf(const QString &target)
{
    const QFileInfo info(target);
    const QString canonical = info.isSymLink() ? info.canonicalFilePath() : QString();
    return QFile::encodeName(canonical.isEmpty() ? target : canonical);
}

// The folder of `path` and the start of its temporaries' names: "." and the file's name, cut
// at a character's start where the whole would be too long a name, and ".".
struct TemporaryName
{
    explicit TemporaryName(const QByteArray &path)
    {
        const int slash = path.lastIndexOf('/');
        folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        const QByteArray name = path.mid(slash + 1);
        int kept = std::min(int(name.size()), MaxNameBytes - 2 - RandomSize - SuffixSize);
        // Only a name that is cut can lose the rest of a character.
        while (kept > 0 && kept < int(name.size()) && (uchar(name[kept]) & 0xc0) == 0x80)
            --kept;
        prefix = '.' + name.left(kept) + '.';
    }

    bool names(const char *entry) const
    {
        const int size = int(qstrlen(entry));
        return size == prefix.size() + RandomSize + SuffixSize
               && qstrncmp(entry, prefix.constData(), uint(prefix.size())) == 0
               && qstrcmp(entry + size - SuffixSize, Suffix) == 0;
    }

    QByteArray pathOf(const QByteArray &entry) const { return folder + '/' + entry; }

    QByteArray folder;
    QByteArray prefix;
};

QByteArray randomPart()
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part(RandomSize, Qt::Uninitialized);
    for (char &c : part)
        c = Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters)) - 1)];
    return part;
}

} // namespace

FileReplacement::FileReplacement(const QString &target)
    : target_(target)
{
}

FileReplacement::~FileReplacement()
{
    cancel();
}

bool FileReplacement::open()
{
    cancel();
    failed_ = false;
    error_.clear();
    int error = 0;
    if (failsAt(testing::WriteStep::Open, error))
        return fail(error);
    final_bytes_ = finalPathOf(target_);
    // The new file takes the permissions of the one it replaces; a new one gets those of any
    // created file (the user's umask).
    struct stat existing;
    const bool replaces = ::stat(final_bytes_.constData(), &existing) == 0;
    // A file its owner made read-only is not replaced, as it would not be written in place: the
    // rename alone would pass its permissions by.
    if (replaces && ::access(final_bytes_.constData(), W_OK) != 0)
        return fail(errno);
    const TemporaryName name(final_bytes_);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QByteArray path = name.pathOf(name.prefix + randomPart() + Suffix);
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_bytes_ = path;
            temporary_path_ = QFile::decodeName(path);
            // Permissions that can't be passed on (some network and FUSE file systems) leave
            // the new file with those of a created one, as any save there would.
            if (replaces)
                (void)::fchmod(fd_, existing.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool FileReplacement::write(const char *data, qint64 size)
{
    if (failed_ || fd_ < 0)
        return failed_ ? false : fail(EBADF);
    int error = 0;
    qint64 left = size;
    if (failsAt(testing::WriteStep::Write, error))
        left = size / 2;
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    return error == 0 || fail(error);
}

bool FileReplacement::commit()
{
    if (failed_ || fd_ < 0)
        return failed_ ? false : fail(EBADF);
    if (!syncTemporary())
        return false;
    int error = 0;
    if (failsAt(testing::WriteStep::Rename, error)
        || ::rename(temporary_bytes_.constData(), final_bytes_.constData()) != 0)
        return fail(error != 0 ? error : errno);
    temporary_bytes_.clear();
    temporary_path_.clear();
    // The new name lasts a power cut only once its folder is on disk too. Nothing is undone if
    // that sync fails: the file is whole under its name either way.
    const int folder = ::open(TemporaryName(final_bytes_).folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool FileReplacement::syncTemporary()
{
    // The last flush is where a file system that allocates late (or a network one) tells of a
    // full disk; one that can't sync at all (EINVAL) has nothing more to write.
    int error = 0;
    if (!failsAt(testing::WriteStep::Sync, error) && ::fsync(fd_) != 0 && errno != EINVAL)
        error = errno;
    if (error != 0)
        return fail(error);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return fail(errno);
    return true;
}

void FileReplacement::cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_bytes_.isEmpty()) {
        ::unlink(temporary_bytes_.constData());
        temporary_bytes_.clear();
        temporary_path_.clear();
    }
}

bool FileReplacement::fail(int error)
{
    cancel();
    failed_ = true;
    error_ = qt_error_string(error);
    return false;
}

void FileReplacement::removeLeftovers(const QString &target)
{
    const TemporaryName name(finalPathOf(target));
    DIR *folder = ::opendir(name.folder.constData());
    if (!folder)
        return;
    while (const dirent *entry = ::readdir(folder)) {
        if (!name.names(entry->d_name))
            continue;
        const QByteArray path = name.pathOf(entry->d_name);
        if (mayRemoveFile(QFile::decodeName(path), "File replacement:"))
            ::unlink(path.constData());
    }
    ::closedir(folder);
}

namespace testing {

ScopedFailingWrites::ScopedFailingWrites(WriteStep step, int error)
    : previous_step_(g_failingStep.exchange(int(step)))
    , previous_error_(g_failingError.exchange(error))
{
}

ScopedFailingWrites::~ScopedFailingWrites()
{
    g_failingStep.store(previous_step_);
    g_failingError.store(previous_error_);
}

} // namespace testing

} // namespace Korvane
