#include "EditorProject.h"

#include <cleaner/Cleaner.h>
#include <cleaner/ignore_list/IgnoreList.h>
#include <cleaner/ignore_list/IgnoreListCommon.h>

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
// the 1 MiB that a read takes.

namespace {

using Korvane::KGUID;

bool writeList(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    if (!IgnoreList::save(patterns))
        __builtin_trap();
    if (IgnoreList::toText(patterns).toUtf8().size() <= IgnoreListCommon::MaxReadSize && IgnoreList::load() != patterns)
        __builtin_trap();
    return 0;
}
