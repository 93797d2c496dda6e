/*
 * Decides whether two path texts name the same folder on disk. resolveDiskPath walks a path from
 * its root one component at a time, splicing in each link's target. fileNameCaseSensitivity climbs
 * to the nearest existing ancestor whose name holds a letter and asks the disk whether that name
 * with its letter case swapped is the same file. isSameOrInside compares whole components.
 */
#include "DiskPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace build {

namespace {

// As the kernel's own limit on links followed while resolving one path; a longer chain is a loop.
constexpr int MaxLinkHops = 40;

// Windows takes wide characters; elsewhere QFile::encodeName gives the 8-bit form the system
// expects.
std::filesystem::path toStdPath(const QString &path)
{
#if defined(_WIN32)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// "/" or a drive root such as "C:/"; the rest of an absolute cleaned path are its components.
QString rootOf(const QString &absolute)
{
    // "/a/b" gives slash 0 and root "/"; "C:/a" gives slash 2 and root "C:/"; a path without a
    // slash gives an empty root.
    const int slash = absolute.indexOf(QLatin1Char('/'));
    return absolute.left(slash + 1);
}

QStringList componentsOf(const QString &absolute)
{
    return absolute.mid(rootOf(absolute).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString join(const QString &folder, const QString &name)
{
    // Avoids a doubled slash after a root: "/" and "a" give "/a".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString swapLetterCase(const QString &text)
{
    // "Data" becomes "dATA"; a name without letters comes back unchanged, which the case probe
    // uses to skip it.
    QString result = text;
    for (QChar &c : result)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return result;
}

bool isSameFile(const QString &first, const QString &second)
{
    std::error_code error;
    // A failure, for instance because either path does not exist, counts as not the same file.
    return std::filesystem::equivalent(toStdPath(first), toStdPath(second), error) && !error;
}

constexpr Qt::CaseSensitivity HostCaseSensitivity =
#if defined(_WIN32) || defined(__APPLE__)
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

} // namespace

QString resolveDiskPath(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QString resolved = rootOf(absolute);
    QStringList pending = componentsOf(absolute);
    int hops = 0;
    while (!pending.isEmpty()) {
        const QString candidate = join(resolved, pending.takeFirst());
        const QFileInfo info(candidate);
        // Plain and not yet existing components are appended as they stand; after MaxLinkHops
        // links, further links are kept unresolved so that a loop ends.
        if (!info.isSymLink() || hops == MaxLinkHops) {
            resolved = candidate;
            continue;
        }
        ++hops;
        // The target's own components may hold links too: resolve them from its root again.
        const QString target = QDir::cleanPath(info.symLinkTarget());
        pending = componentsOf(target) + pending;
        resolved = rootOf(target);
    }
    return resolved;
}

Qt::CaseSensitivity fileNameCaseSensitivity(const QString &path)
{
    // Example: for a missing "/home/ann/Build" the probe climbs to "/home/ann" and checks whether
    // "ANN" is the same file.
    for (QString folder = QDir::cleanPath(path);;) {
        const QFileInfo info(folder);
        const QString name = info.fileName();
        const QString swapped = swapLetterCase(name);
        if (swapped != name && info.exists()) {
            const QString other = join(info.path(), swapped);
            return isSameFile(folder, other) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        }
        const QString parent = info.path();
        // At a root, or at a name that is empty, the host's default decides.
        if (parent == folder || name.isEmpty())
            return HostCaseSensitivity;
        folder = parent;
    }
}

bool isSameOrInside(const QString &inner, const QString &outer, Qt::CaseSensitivity sensitivity)
{
    // An empty path is never inside anything, nor holds anything.
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    const auto asFolder
        = [](const QString &path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); };
    // The trailing slash keeps components whole: "/p/projX/" does not start with "/p/proj/".
    return asFolder(inner).startsWith(asFolder(outer), sensitivity);
}

} // namespace build
