/*
 * Path helpers for the editor. Basename, extension, normalisation and relname go to the engine's
 * UTF-8 string functions and convert the result back. getDirectoryPath, getDirectoryPathRef and
 * appendPath take "\" as well as "/" as a separator. The file-name checks share one rule: a name
 * is valid when replacing its forbidden characters changes nothing.
 */
#include <editor_core/fs/PathUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneQt.h>
#include <korvane/KorvaneString.h>

#include <QDir>
#include <QProcess>

#include <algorithm>

namespace core {

namespace {

const QLatin1Char slash('/');

// The engine's path functions work on UTF-8; these cross over and back.
QString viaEngine(const QString &path, Korvane::StringStack<256> (*function)(const char *))
{
    return Korvane::toQString(function(Korvane::toKorvaneString(path).get()));
}

QString withSlashes(const QString &path)
{
    QString result = path;
    return result.replace(QLatin1Char('\\'), slash);
}

// The normal form of a path as a folder, without its trailing "/" unless it is the root.
QString comparable(const QString &path)
{
    QString result = normalizePath(path);
    // One character is kept, so "/" stays the root instead of becoming empty.
    while (result.size() > 1 && result.endsWith(slash))
        result.chop(1);
    return result;
}

} // namespace

QString getBasename(const QString &path)
{
    return viaEngine(path, &Korvane::String::basename);
}

QString getExtension(const QString &path)
{
    return viaEngine(path, &Korvane::String::extension);
}

QString getExtensionLowercase(const QString &path)
{
    return getExtension(path).toLower();
}

bool hasExtension(const QString &path, const QString &extension)
{
    return getExtension(path).compare(extension, Qt::CaseInsensitive) == 0;
}

QString setExtension(const QString &path, const QString &extension)
{
    const QString stem = viaEngine(path, &Korvane::String::removeExtension);
    return extension.isEmpty() ? stem : stem + QLatin1Char('.') + extension;
}

QString pathname(const QString &path)
{
    return viaEngine(path, &Korvane::String::pathname);
}

QString getDirectoryPath(const QString &path)
{
    QString folder = withSlashes(path);
    // Example: "a/b/c/" loses its trailing slash, then everything after the last "/" goes, giving
    // "a/b/". A name with no slash gives "", because lastIndexOf returns -1.
    if (folder.endsWith(slash))
        folder.chop(1);
    return folder.left(folder.lastIndexOf(slash) + 1);
}

QStringRef getDirectoryPathRef(const QString &path)
{
    // Either separator counts. With neither, last is -1 and the view is empty.
    const int last = std::max(path.lastIndexOf(slash), path.lastIndexOf(QLatin1Char('\\')));
    return path.leftRef(last + 1);
}

QString appendPath(const QString &base, const QString &path)
{
    if (base.isEmpty())
        return path;
    if (path.isEmpty())
        return base;
    const bool baseSlash = base.endsWith(slash) || base.endsWith(QLatin1Char('\\'));
    const bool pathSlash = path.startsWith(slash) || path.startsWith(QLatin1Char('\\'));
    // The parts are joined by exactly one separator: "a/" and "/b" give "a/b", and "a" and "b" get
    // one inserted between them.
    if (baseSlash && pathSlash)
        return base + path.midRef(1);
    if (baseSlash || pathSlash)
        return base + path;
    return base + slash + path;
}

QString relname(const QString &base, const QString &path)
{
    return Korvane::toQString(Korvane::String::relname(Korvane::toKorvaneString(base).get(),
                                                       Korvane::toKorvaneString(path).get()));
}

QString normalizePath(const QString &path)
{
    return viaEngine(path, &Korvane::String::normalizePath);
}

QString normalizeDirPath(const QString &path)
{
    return viaEngine(path, &Korvane::String::normalizeDirPath);
}

QString cleanPath(const QString &path)
{
    return QDir::cleanPath(withSlashes(path));
}

bool isNestedPath(const QString &dir, const QString &path)
{
    // An empty folder or path counts as holding nothing, not everything.
    if (dir.isEmpty() || path.isEmpty())
        return false;
    // Both end in "/", so a prefix always ends at a component boundary.
    return normalizeDirPath(path).startsWith(normalizeDirPath(dir));
}

bool areEqualPaths(const QString &first, const QString &second, Qt::CaseSensitivity sensitivity)
{
    // Trailing slashes are ignored, so "a/b/" equals "a/b".
    return comparable(first).compare(comparable(second), sensitivity) == 0;
}

QString makeUniqueFilename(const QString &path, const std::function<bool(const QString &)> &isFree)
{
    // Without a predicate the path is returned as it is.
    SOFT_ASSERT_RETURN(isFree, path);
    const QString extension = getExtension(path);
    const QString stem = setExtension(path, QString());
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    // Numbering starts at 1 and the path itself is never tested: "doc.txt" tries "doc_1.txt", then
    // "doc_2.txt", until isFree accepts one. The loop has no bound.
    for (int number = 1;; ++number) {
        const QString candidate = stem + QLatin1Char('_') + QString::number(number) + suffix;
        if (isFree(candidate))
            return candidate;
    }
}

bool isForbiddenInFileName(QChar c)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    // A character is refused if it is in the set above, below 0x20, or DEL (0x7f).
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

QString convertToValidFileName(const QString &name, const QString &replacement)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (isForbiddenInFileName(c))
            result += replacement;
        else
            result += c;
    }
    // Names that would be empty, or that would name the current or parent folder, become "_".
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        return QStringLiteral("_");
    return result;
}

bool isValidFileName(const QString &name)
{
    // The empty replacement drops forbidden characters, so any such character makes the result
    // differ, as does an empty, "." or ".." name.
    return convertToValidFileName(name, QString()) == name;
}

QStringList stringToArgumentList(const QString &command)
{
    return QProcess::splitCommand(command);
}

} // namespace core
