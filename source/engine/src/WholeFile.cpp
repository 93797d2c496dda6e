#include <korvane/KorvaneWholeFile.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

namespace Korvane {

namespace {

// True when Qt's safe writer would replace what is no file of the project: it follows links,
// so through a link to a device it would replace the device, and through a dangling link
// create a file wherever the link points. Missing files, regular files and folders (which the
// writer refuses by itself) are not.
bool isUnsafeToReplace(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && !info.exists())
        return false;
    return !info.isFile() && !info.isDir();
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Where a path lies once every link on it is resolved; "" when that can't be told (a dangling
// link, a loop).
QString realLocation(const QString &path)
{
    char resolved[PATH_MAX];
    return ::realpath(QFile::encodeName(path).constData(), resolved) ? QFile::decodeName(resolved) : QString();
}

// `path` is `folder` or lies below it, by whole names; both clean and absolute.
bool isSameOrBelow(const QString &path, const QString &folder)
{
    if (!path.startsWith(folder))
        return false;
    return path.size() == folder.size() || folder.endsWith(QLatin1Char('/')) || path.at(folder.size()) == QLatin1Char('/');
}

// A folder of the project as the editor names it and where it really lies.
struct ProjectFolder
{
    QString named;
    QString real;
};

QVector<ProjectFolder> resolveFolders(const QStringList &folders)
{
    QVector<ProjectFolder> resolved;
    for (const QString &folder : folders) {
        const QString named = cleanAbsolute(folder);
        const QString real = realLocation(named);
        if (!real.isEmpty())
            resolved.append({named, real});
    }
    return resolved;
}

bool isInProject(const QVector<ProjectFolder> &folders, const QString &real)
{
    return std::any_of(folders.begin(), folders.end(),
                       [&real](const ProjectFolder &folder) { return isSameOrBelow(real, folder.real); });
}

QStringList runningProjectFolders()
{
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

// The first link on the way from `start` (the length of the project folder holding `named`) to
// `named` that leads out of the project's folders, or that leads nowhere; `named` itself when
// none can be told apart.
QString firstLinkOut(const QVector<ProjectFolder> &folders, const QString &named, int start)
{
    for (int end = start; end < named.size();) {
        end = named.indexOf(QLatin1Char('/'), end + 1);
        if (end < 0)
            end = named.size();
        const QString step = named.left(end);
        if (!QFileInfo(step).isSymLink())
            continue;
        const QString real = realLocation(step);
        if (real.isEmpty() || !isInProject(folders, real))
            return step;
    }
    return named;
}

// The link on the way to `path` (the file itself or a folder above it) that leads out of the
// project's folders; "" when none does, or when the path does not lie in them by name.
QString linkOutOf(const QVector<ProjectFolder> &folders, const QString &path)
{
    const QString named = cleanAbsolute(path);
    // The deepest folder holding the path by name, as named or as resolved: what lies above it
    // is where the user keeps the project.
    int start = -1;
    for (const ProjectFolder &folder : folders) {
        for (const QString &root : {folder.named, folder.real}) {
            if (isSameOrBelow(named, root))
                start = std::max(start, int(root.size()));
        }
    }
    if (start < 0)
        return QString();
    // Where the write lands: the file resolved, or for one not made yet the nearest folder
    // above it that exists, below which the rest is made new. Looked at step by step only when
    // that leaves the project, to name the link.
    for (QString probe = named; probe.size() > start;) {
        const QString real = realLocation(probe);
        if (!real.isEmpty())
            return isInProject(folders, real) ? QString() : firstLinkOut(folders, named, start);
        if (QFileInfo(probe).isSymLink())
            return firstLinkOut(folders, named, start);
        probe.truncate(probe.lastIndexOf(QLatin1Char('/')));
    }
    // Nothing of it below the project folder exists yet.
    return QString();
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

} // namespace

bool readWholeFile(const QString &path, qint64 max_size, QByteArray &bytes, QString &reason)
{
    // A missing file is left to the opening below, which names it as the system does.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        reason = QStringLiteral("not a regular file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    // The size of the file opened, which may have changed since the path was looked at.
    const qint64 size = file.size();
    if (size > max_size) {
        reason = QStringLiteral("%1 bytes, more than the %2 read").arg(size).arg(max_size);
        return false;
    }
    try {
        QByteArray read(int(size), Qt::Uninitialized);
        const qint64 count = size > 0 ? file.read(read.data(), size) : 0;
        if (count < 0) {
            reason = file.errorString();
            return false;
        }
        read.truncate(int(count));
        bytes.swap(read);
    } catch (const std::bad_alloc &) {
        reason = QStringLiteral("out of memory");
        return false;
    }
    return true;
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
    const QString link = linkOutOf(resolveFolders(project_folders), path);
    if (link.isEmpty())
        return true;
    if (isFirstRefusal(log_prefix, link)) {
        if (link == cleanAbsolute(path))
            Log::warning("%s cannot write %s: it links out of the project\n", log_prefix, qUtf8Printable(path));
        else
            Log::warning("%s cannot write %s: its folder %s links out of the project\n", log_prefix,
                         qUtf8Printable(path), qUtf8Printable(link));
    }
    return false;
}

} // namespace Korvane
