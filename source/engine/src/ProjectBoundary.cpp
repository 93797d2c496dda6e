#include <korvane/KorvaneProjectBoundary.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvane {

namespace {

// As the kernel's own limit on links followed while resolving one path; a longer chain is a loop.
constexpr int MaxLinkHops = 40;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Reads `bytes` as the file system's encoding; false when that reading names other bytes.
bool decodedExactly(const QByteArray &bytes, QString &path)
{
    path = QFile::decodeName(bytes);
    return encoded(path) == bytes;
}

QString absoluteText(const QString &path)
{
    const QString text = QDir::fromNativeSeparators(path);
    return QDir::isAbsolutePath(text) ? text : QDir::currentPath() + QLatin1Char('/') + text;
}

// "/" or a drive root such as "C:/"; the rest of an absolute path are its names.
QString rootOf(const QString &absolute)
{
    return absolute.left(absolute.indexOf(QLatin1Char('/')) + 1);
}

// The names of an absolute path below its root, as written: "." and empty names dropped,
// ".." kept.
QStringList namesOf(const QString &absolute)
{
    QStringList names = absolute.mid(rootOf(absolute).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("."));
    return names;
}

QString join(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The first `count` names below `root`.
QString joinNames(const QString &root, const QStringList &names, int count)
{
    return root + names.mid(0, count).join(QLatin1Char('/'));
}

QString parentOf(const QString &folder)
{
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    const QString root = rootOf(folder);
    return slash < root.size() ? root : folder.left(slash);
}

bool hasParentStep(const QStringList &names)
{
    return names.contains(QStringLiteral(".."));
}

bool lstatOf(const QString &path, struct stat &info)
{
    return ::lstat(encoded(path).constData(), &info) == 0;
}

bool isLink(const QString &path)
{
    struct stat info;
    return lstatOf(path, info) && S_ISLNK(info.st_mode);
}

bool readLink(const QString &path, qint64 size, QString &target)
{
    QByteArray bytes(int(std::max<qint64>(size, 255)) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlink(encoded(path).constData(), bytes.data(), size_t(bytes.size()));
    return length > 0 && length < bytes.size() && decodedExactly(bytes.left(int(length)), target);
}

// Where `pending` leads from `resolved`, an existing folder without links, as the kernel walks it.
DiskLocation walk(QString resolved, QStringList pending, LastStep last)
{
    DiskLocation location;
    int existing = resolved.size();
    // Names below the nearest existing folder: nothing of them is on disk to look at.
    int missing = 0;
    int hops = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String("..")) {
            resolved = parentOf(resolved);
            missing = std::max(missing - 1, 0);
            if (missing == 0)
                existing = resolved.size();
            continue;
        }
        const QString candidate = join(resolved, name);
        resolved = candidate;
        if (missing > 0) {
            ++missing;
            continue;
        }
        // The entry a removal takes is itself, wherever it would lead.
        if (pending.isEmpty() && last == LastStep::Kept) {
            existing = candidate.size();
            continue;
        }
        struct stat info;
        if (!lstatOf(candidate, info)) {
            missing = 1;
            continue;
        }
        existing = candidate.size();
        if (!S_ISLNK(info.st_mode))
            continue;
        QString target;
        if (hops == MaxLinkHops || !readLink(candidate, info.st_size, target)) {
            location.known = false;
            continue;
        }
        ++hops;
        // A folder link that leads nowhere: the kernel stops there.
        struct stat followed;
        if (!pending.isEmpty() && ::stat(encoded(candidate).constData(), &followed) != 0)
            location.known = false;
        target = QDir::fromNativeSeparators(target);
        resolved = QDir::isAbsolutePath(target) ? rootOf(target) : parentOf(candidate);
        existing = resolved.size();
        pending = namesOf(QDir::isAbsolutePath(target) ? target : QStringLiteral("/") + target) + pending;
    }
    location.path = resolved;
    location.existing = existing;
    return location;
}

QString swapLetterCase(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return result;
}

bool isSameEntry(const QString &first, const QString &second)
{
    struct stat a;
    struct stat b;
    return ::stat(encoded(first).constData(), &a) == 0 && ::stat(encoded(second).constData(), &b) == 0
           && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

constexpr Qt::CaseSensitivity HostCaseSensitivity =
#if defined(_WIN32) || defined(__APPLE__)
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// A folder's rule, asked of the disk once: file systems keep theirs.
Qt::CaseSensitivity cachedCaseSensitivity(const QString &folder)
{
    static QMutex mutex;
    static QHash<QString, Qt::CaseSensitivity> known;
    QMutexLocker locker(&mutex);
    const auto found = known.constFind(folder);
    if (found != known.cend())
        return *found;
    const Qt::CaseSensitivity sensitivity = fileNameCaseSensitivity(folder);
    known.insert(folder, sensitivity);
    return sensitivity;
}

QString realLocation(const QString &path)
{
    char resolved[PATH_MAX];
    QString location;
    if (!::realpath(encoded(path).constData(), resolved))
        return QString();
    if (decodedExactly(resolved, location))
        return location;
    errno = EILSEQ;
    return QString();
}

QStringList runningProjectFolders()
{
    if (!FileSystem::isInitialized())
        return {};
    Vector<Ptr<FileSystemMount>> mounts;
    FileSystem::getMounts(mounts);
    QStringList folders;
    for (const Ptr<FileSystemMount> &mount : mounts)
        folders.append(QString::fromUtf8(mount->getDataPath()));
    // The root mount's data folder lies in the project folder.
    if (!folders.isEmpty())
        folders.append(folders.first() + QStringLiteral(".."));
    return folders;
}

// True the first time a writer is refused a link: a writer trying again (settings are written
// on every change) or writing many files below one linked folder (thumbnails) warns once,
// while each writer refused says so.
bool isFirstRefusal(const char *log_prefix, const QString &link)
{
    static QMutex mutex;
    static QSet<QString> refused;
    const QString key = QString::fromUtf8(log_prefix) + QLatin1Char('\n') + link;
    QMutexLocker locker(&mutex);
    if (refused.contains(key))
        return false;
    refused.insert(key);
    return true;
}

// True when Qt's safe writer would replace what is no file of the project: it follows links,
// so through a link to a device it would replace the device, and through a dangling link
// create a file wherever the link points. Missing files, regular files and folders (which the
// writer refuses by itself) are not.
bool isUnsafeToReplace(const QString &path)
{
    struct stat info;
    if (!lstatOf(path, info))
        return false;
    if (::stat(encoded(path).constData(), &info) != 0)
        return true;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// `names` start with the names of `folder`, letter case as the folder's file system has it.
bool startsWithFolder(const QStringList &names, const QString &folder, Qt::CaseSensitivity sensitivity)
{
    const QStringList folder_names = namesOf(folder);
    if (folder_names.size() > names.size())
        return false;
    for (int i = 0; i < folder_names.size(); ++i) {
        if (QString::compare(names[i], folder_names[i], sensitivity) != 0)
            return false;
    }
    return true;
}

// Copies the bytes of the file at `path` to the open file `to`; 0, or the error met.
int copyData(const QString &path, int to)
{
    const int from = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    int error = 0;
    char buffer[65536];
    for (ssize_t count; error == 0 && (count = ::read(from, buffer, sizeof(buffer))) != 0;) {
        if (count < 0)
            error = errno;
        for (ssize_t written = 0; error == 0 && written < count;) {
            const ssize_t step = ::write(to, buffer + written, size_t(count - written));
            if (step < 0)
                error = errno;
            else
                written += step;
        }
    }
    ::close(from);
    return error;
}

} // namespace

DiskLocation locateOnDisk(const QString &path, LastStep last)
{
    const QString absolute = absoluteText(path);
    return walk(rootOf(absolute), namesOf(absolute), last);
}

Qt::CaseSensitivity fileNameCaseSensitivity(const QString &path)
{
    for (QString folder = QDir::cleanPath(absoluteText(path));;) {
        const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
        const QString swapped = swapLetterCase(name);
        struct stat info;
        if (swapped != name && lstatOf(folder, info)) {
            const QString other = join(parentOf(folder), swapped);
            return isSameEntry(folder, other) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        }
        const QString parent = parentOf(folder);
        if (parent == folder)
            return HostCaseSensitivity;
        folder = parent;
    }
}

bool isSameOrInside(const QString &inner, const QString &outer, Qt::CaseSensitivity sensitivity)
{
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    const auto asFolder
        = [](const QString &path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); };
    return asFolder(inner).startsWith(asFolder(outer), sensitivity);
}

ProjectBoundary::ProjectBoundary(const QStringList &folders)
{
    for (const QString &folder : folders)
        add(folder);
}

void ProjectBoundary::add(const QString &folder)
{
    const QString named = QDir::cleanPath(absoluteText(folder));
    const QString real = realLocation(named);
    if (!real.isEmpty())
        folders_.append({named, real, cachedCaseSensitivity(real)});
}

bool ProjectBoundary::namesInside(const QString &path) const
{
    const QString clean = QDir::cleanPath(absoluteText(path));
    return std::any_of(folders_.begin(), folders_.end(), [&clean](const Folder &folder) {
        return isSameOrInside(clean, folder.named, folder.sensitivity)
               || isSameOrInside(clean, folder.real, folder.sensitivity);
    });
}

bool ProjectBoundary::keeps(const QString &path, LastStep last) const
{
    return holds(locate(absoluteText(path), last));
}

bool ProjectBoundary::holds(const DiskLocation &location) const
{
    if (!location.known)
        return false;
    const QString existing = location.path.left(location.existing);
    return std::any_of(folders_.begin(), folders_.end(), [&existing](const Folder &folder) {
        if (isSameOrInside(existing, folder.real, Qt::CaseSensitive))
            return true;
        // Names that differ only in letter case are one folder only where the disk says so:
        // the folders above this one may tell them apart.
        return folder.sensitivity == Qt::CaseInsensitive && isSameOrInside(existing, folder.real, Qt::CaseInsensitive)
               && isSameEntry(existing.left(folder.real.size()), folder.real);
    });
}

const ProjectBoundary::Folder *ProjectBoundary::folderNamedAtStart(const QStringList &names, bool exact, int most,
                                                                    int &count) const
{
    const Folder *named = nullptr;
    count = 0;
    for (const Folder &folder : folders_) {
        for (const QString &form : {folder.named, folder.real}) {
            const int size = namesOf(form).size();
            if (size >= count && size <= most
                && startsWithFolder(names, form, exact ? Qt::CaseSensitive : folder.sensitivity)) {
                named = &folder;
                count = size;
            }
        }
    }
    return named;
}

DiskLocation ProjectBoundary::locate(const QString &absolute, LastStep last) const
{
    // The walk starts where the path names one of the folders word for word: that part leads
    // where the folder really lies, so only the names below it are looked at. A last name that
    // is not followed is walked as such.
    const QStringList names = namesOf(absolute);
    int count = 0;
    const int most = last == LastStep::Kept ? names.size() - 1 : names.size();
    const Folder *start = folderNamedAtStart(names, true, most, count);
    if (!start)
        return walk(rootOf(absolute), names, last);
    return walk(start->real, names.mid(count), last);
}

QString ProjectBoundary::linkOut(const QString &path, LastStep last) const
{
    const QString absolute = absoluteText(path);
    if (!namesInside(absolute))
        return QString();
    QString link = linkOutOf(absolute, last);
    if (link.isEmpty() && hasParentStep(namesOf(absolute)))
        link = linkOutOf(QDir::cleanPath(absolute), last);
    return link;
}

QString ProjectBoundary::linkOutOf(const QString &absolute, LastStep last) const
{
    if (holds(locate(absolute, last)))
        return QString();
    // Named after the first link on the way below the folder holding the path by name that
    // leads out on its own (or nowhere); else the last link before the ".." that leaves.
    const QString root = rootOf(absolute);
    const QStringList names = namesOf(absolute);
    int first = 0;
    folderNamedAtStart(names, false, names.size(), first);
    const int end = last == LastStep::Kept ? names.size() - 1 : names.size();
    QString last_link;
    for (int count = first + 1; count <= end; ++count) {
        const QString step = joinNames(root, names, count);
        if (!isLink(step))
            continue;
        if (!holds(locate(step, LastStep::Followed)))
            return step;
        last_link = step;
    }
    return last_link.isEmpty() ? joinNames(root, names, names.size()) : last_link;
}

QString pathOfBytes(const QByteArray &bytes, const char *log_prefix)
{
    QString path;
    if (decodedExactly(bytes, path))
        return path;
    Log::warning("%s cannot use %s: its name is no text in the file system's encoding\n", log_prefix,
                 qUtf8Printable(path));
    return QString();
}

bool mayWriteFile(const QString &path, const char *log_prefix)
{
    return mayWriteFile(path, log_prefix, runningProjectFolders());
}

bool mayWriteFile(const QString &path, const char *log_prefix, const QStringList &project_folders)
{
    if (isUnsafeToReplace(path)) {
        Log::warning("%s cannot write %s: not a regular file\n", log_prefix, qUtf8Printable(path));
        return false;
    }
    const QString link = ProjectBoundary(project_folders).linkOut(path, LastStep::Followed);
    if (link.isEmpty())
        return true;
    if (isFirstRefusal(log_prefix, link)) {
        const QString absolute = absoluteText(path);
        if (link == joinNames(rootOf(absolute), namesOf(absolute), namesOf(absolute).size()))
            Log::warning("%s cannot write %s: it links out of the project\n", log_prefix, qUtf8Printable(path));
        else
            Log::warning("%s cannot write %s: its folder %s links out of the project\n", log_prefix,
                         qUtf8Printable(path), qUtf8Printable(link));
    }
    return false;
}

bool mayRemoveFile(const QString &path, const char *log_prefix)
{
    return mayRemoveFile(path, log_prefix, runningProjectFolders());
}

bool mayRemoveFile(const QString &path, const char *log_prefix, const QStringList &project_folders)
{
    const QString link = ProjectBoundary(project_folders).linkOut(path, LastStep::Kept);
    if (link.isEmpty())
        return true;
    if (isFirstRefusal(log_prefix, link))
        Log::warning("%s cannot remove %s: its folder %s links out of the project\n", log_prefix, qUtf8Printable(path),
                     qUtf8Printable(link));
    return false;
}

bool mayRemoveFixedFolder(const QString &top, const QString &folder, const char *log_prefix)
{
    const QString absolute = absoluteText(folder);
    const QString above = QDir::cleanPath(absoluteText(top));
    const QString root = rootOf(absolute);
    const QStringList names = namesOf(absolute);
    const int first = namesOf(above).size();
    // Names as the editor makes them: the folder lies below `top` word for word, and no ".."
    // (which the kernel takes after any link before it) leads elsewhere.
    if (root != rootOf(above) || names.size() <= first || !startsWithFolder(names, above, Qt::CaseSensitive)
        || hasParentStep(names.mid(first))) {
        if (isFirstRefusal(log_prefix, absolute))
            Log::warning("%s cannot remove %s: it is not named below %s\n", log_prefix, qUtf8Printable(folder),
                         qUtf8Printable(top));
        return false;
    }
    for (int count = first + 1; count < names.size(); ++count) {
        const QString step = joinNames(root, names, count);
        if (!isLink(step))
            continue;
        if (isFirstRefusal(log_prefix, step))
            Log::warning("%s cannot remove %s: %s on the way to it is a link\n", log_prefix, qUtf8Printable(folder),
                         qUtf8Printable(step));
        return false;
    }
    return true;
}

bool ownFileData(const QString &path, bool keep_contents, const char *log_prefix)
{
    struct stat info;
    if (::stat(encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink <= 1)
        return true;
    const auto refuse = [&](const char *reason) {
        Log::warning("%s cannot write %s: it shares its data with another file, and a file of its own can't be made "
                     "(%s)\n",
                     log_prefix, qUtf8Printable(path), reason);
        return false;
    };
    const QString real = realLocation(path);
    if (real.isEmpty())
        return refuse(std::strerror(errno));
    const QString name = real.mid(real.lastIndexOf(QLatin1Char('/')) + 1);
    QByteArray beside = encoded(join(parentOf(real), QLatin1Char('.') + name)) + ".XXXXXX";
    const int fd = ::mkostemp(beside.data(), O_CLOEXEC);
    if (fd < 0)
        return refuse(std::strerror(errno));
    int error = ::fchmod(fd, info.st_mode & 07777) == 0 ? 0 : errno;
    if (error == 0 && keep_contents)
        error = copyData(real, fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(beside.constData(), encoded(real).constData()) == 0)
        return true;
    if (error == 0)
        error = errno;
    ::unlink(beside.constData());
    return refuse(std::strerror(error));
}

} // namespace Korvane
