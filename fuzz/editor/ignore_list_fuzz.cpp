#include "EditorProject.h"

#include <cleaner/Cleaner.h>
#include <cleaner/ignore_list/IgnoreList.h>
#include <cleaner/ignore_list/IgnoreListCommon.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/fs/WildcardMatcher.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

// Every input is the sample project's ignore list file, read by the cleaner's unused-asset
// analysis over one dependency walk of the project. The list can only take assets out of what an
// empty list leaves unused, and no asset left unused has an ignore path that a pattern of the list
// matches. The list read, saved and read again is the same list, unless its saved text passes
// the 1 MiB that a read takes. The matcher built from short lines of the list gives what those
// lines give one by one, on the assets' paths and on the lines themselves read as paths.

namespace {

using Korvane::KGUID;

bool writeList(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The first lines of the list short enough to be checked one by one against many paths.
QStringList shortLines(const QStringList &patterns)
{
    QStringList lines;
    for (const QString &pattern : patterns) {
        if (pattern.size() <= 64)
            lines.append(pattern);
        if (lines.size() == 128)
            break;
    }
    return lines;
}

// Paths that the lines come near: each line as it is, and without its wildcards.
QStringList pathsNear(const QStringList &lines)
{
    QStringList paths = lines;
    for (QString line : lines)
        paths.append(line.remove(QLatin1Char('*')).replace(QLatin1Char('?'), QLatin1Char('x')));
    return paths;
}

bool matchesAsEachLineAlone(const QStringList &lines, const QStringList &paths)
{
    const core::WildcardMatcher matcher(lines);
    return std::all_of(paths.cbegin(), paths.cend(), [&](const QString &path) {
        const bool alone = std::any_of(lines.cbegin(), lines.cend(),
                                       [&path](const QString &line) { return core::WildcardMatcher::matches(line, path); });
        return matcher.exactMatch(path) == alone;
    });
}

QSet<KGUID> unusedAssets(const EditorProject &project, const Korvane::Vector<deps::FileDependencies> &files)
{
    const Korvane::Vector<KGUID> unused = Cleaner(project.assetManager(), files).unused_assets({});
    return QSet<KGUID>(unused.begin(), unused.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EditorProject project(EditorProject::sample("Showcase"));
    static const QString path = project.dataPath() + QStringLiteral(".editor2/.cleanerignore");
    static const Korvane::Vector<deps::FileDependencies> files =
        project.isValid() ? deps::DependenciesWalker(*project.assetManager(), {}, deps::DependenciesWalker::Mode::Nodes)
                                .runAllAssets()
                          : Korvane::Vector<deps::FileDependencies>();
    // An empty file is a list of one empty pattern, which no ignore path matches.
    static const QSet<KGUID> unignored = QDir().mkpath(project.dataPath() + QStringLiteral(".editor2"))
            && writeList(path, QByteArray())
        ? unusedAssets(project, files)
        : QSet<KGUID>();
    if (unignored.isEmpty() || !writeList(path, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;

    const QSet<KGUID> unused = unusedAssets(project, files);
    const QStringList patterns = IgnoreList::load();
    const core::WildcardMatcher matcher(patterns);
    for (const KGUID &asset : unused) {
        if (!unignored.contains(asset) || matcher.exactMatch(IgnoreList::filePathOf(project.assetManager(), asset)))
            __builtin_trap();
    }
    static const QStringList asset_paths = [] {
        QStringList paths;
        for (const as::Asset &asset : project.assetManager()->assets())
            paths.append(IgnoreList::filePathOf(project.assetManager(), asset.getGUID()));
        return paths;
    }();
    const QStringList lines = shortLines(patterns);
    if (!matchesAsEachLineAlone(lines, asset_paths + pathsNear(lines)))
        __builtin_trap();
    if (!IgnoreList::save(patterns))
        __builtin_trap();
    if (IgnoreList::toText(patterns).toUtf8().size() <= IgnoreListCommon::MaxReadSize && IgnoreList::load() != patterns)
        __builtin_trap();
    return 0;
}
