/*
 * Turns the user's copy rules into source and destination pairs. The constructor normalises each
 * rule's paths once, and collect then applies the rules in order. applyRule decides whether a
 * source is a file, a folder, or a folder path followed by a name pattern, and hands folders to a
 * recursive walk. Rules that cannot be applied are logged as warnings and skipped, so no rule
 * makes collect fail.
 */
#include "UserFilesSource.h"

#include <launcher_utils/BuildLog.h>

#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace build {

namespace {

const QLatin1Char Slash('/');

QString withSlash(const QString &path)
{
    return path.endsWith(Slash) ? path : path + Slash;
}

void replaceAll(QString &text, const QString &what, const QString &with)
{
    // Repeats until no match is left, because one pass can create new matches: "///" becomes "//"
    // after a single pass, then "/".
    while (text.contains(what))
        text.replace(what, with);
}

// The file as a pair: to the destination itself when it names a file of the same extension,
// else into the destination folder under its own name.
void addFile(const QString &from, const QString &to, FileList &out)
{
    // With from "a/logo.png": to "img/" puts its base name below "img/", and to "img/icon.png" is
    // used as the exact name. The bare "img" has a different extension, so it is read as a folder;
    // an empty to gives the base name alone.
    const bool to_is_file = !to.isEmpty() && !to.endsWith(Slash)
                            && core::getExtensionLowercase(from) == core::getExtensionLowercase(to);
    if (to_is_file)
        out.append(FilePair{from, to});
    else
        out.append(FilePair{from, (to.isEmpty() ? to : withSlash(to)) + core::getBasename(from)});
}

// Depth first, by name ignoring case; the pattern filters folders as well as files. Links,
// hidden and system entries are left out. `relative` is the walked folder below the root, with
// its trailing "/".
int addFolderEntries(const QString &root, const QString &relative, const QString &pattern, const QString &to,
                     FileList &out)
{
    // The name filter applies to folders too, so a pattern like *.png skips subfolders whose names
    // do not match it. An empty pattern lists everything.
    const QDir dir(root + relative, pattern, QDir::Name | QDir::IgnoreCase,
                   QDir::Files | QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    int added = 0;
    for (const QFileInfo &entry : dir.entryInfoList()) {
        const QString path = relative + entry.fileName();
        if (entry.isDir()) {
            // Counts from nested folders add up, so only a walk that found no file at all returns
            // zero.
            added += addFolderEntries(root, path + Slash, pattern, to, out);
        } else {
            // The destination keeps the path below the root, so the folder structure is kept under
            // to.
            out.append(FilePair{root + path, to + path});
            ++added;
        }
    }
    return added;
}

} // namespace

UserFilesSource::UserFilesSource(CopyRuleList rules)
    : rules_(std::move(rules))
{
    for (auto &rule : rules_) {
        rule.first = normalizeSource(rule.first);
        rule.second = normalizeDestination(rule.second);
    }
}

QString UserFilesSource::normalizeSource(QString path)
{
    if (path.contains(QLatin1Char('\\')))
        path = core::normalizePath(path);
    KORVANE_ASSERT(!path.contains(QLatin1Char('\\')));
    replaceAll(path, QStringLiteral("//"), QStringLiteral("/"));
    // A path made only of slashes ends as "/" and is treated as no path, which applyRule skips.
    if (path == QLatin1String("/"))
        path.clear();
    return path;
}

QString UserFilesSource::normalizeDestination(QString path)
{
    path = normalizeSource(std::move(path));
    // Drops ".." steps between slashes. A leading "../" has no slash before it and is left for the
    // check in applyRule.
    replaceAll(path, QStringLiteral("/../"), QStringLiteral("/"));
    if (path.startsWith(Slash))
        path.remove(0, 1);
    return path;
}

bool UserFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &, FileList &out)
{
    listener->setDescription(tr("Preparing user files."));
    for (const auto &rule : rules_)
        applyRule(rule.first, rule.second, out);
    return listener->setValue(1, 1);
}

void UserFilesSource::applyRule(const QString &from, const QString &to, FileList &out) const
{
    if (from.isEmpty())
        return;
    if (leavesBuildFolder(to)) {
        logLine(Korvane::Log::Warning,
                tr("[Build Tool] Rule skipped, its destination leaves the build folder (%1 -> %2).").arg(from, to));
        return;
    }
    // A relative source would depend on the editor's working folder.
    if (QDir::isRelativePath(from)) {
        logLine(Korvane::Log::Warning, tr("[Build Tool] Path (and/or wildcard) not recognized (%1).").arg(from));
        return;
    }
    const QFileInfo info(from);
    if (info.isFile()) {
        addFile(from, to, out);
        return;
    }
    // A folder copies everything inside it with an empty pattern.
    if (info.isDir()) {
        addFolderOrWarn(from, withSlash(from), QString(), to, out);
        return;
    }
    QString folder;
    for (int slash = from.indexOf(Slash, 1); slash >= 0; slash = from.indexOf(Slash, slash + 1)) {
        const QString prefix = from.left(slash + 1);
        if (!QDir(prefix).exists())
            break;
        folder = prefix;
    }
    if (folder.isEmpty()) {
        logLine(Korvane::Log::Warning, tr("[Build Tool] Path (and/or wildcard) not recognized (%1).").arg(from));
        return;
    }
    addFolderOrWarn(from, folder, from.mid(folder.size()), to, out);
}

void UserFilesSource::addFolderOrWarn(const QString &from, const QString &folder, const QString &pattern,
                                      const QString &to, FileList &out) const
{
    // Zero files, whether from an empty folder or from a pattern that matched nothing, earns one
    // warning.
    if (addFolderEntries(folder, QString(), pattern, to.isEmpty() ? to : withSlash(to), out) == 0)
        logLine(Korvane::Log::Warning, tr("[Build Tool] No files will be copied from this path (%1).").arg(from));
}

} // namespace build
