/*
 * Places an absolute path among the engine's mounts. It walks the mount list on every query and
 * hands each mount whose folder holds the path to a callback, which decides whether the walk goes
 * on. findMount stops at the first such mount, and isInReadOnlyMount stops at the first read-only
 * one. Nothing is cached, so each call sees the mounts as they are at that moment.
 */
#include "MountLookup.h"

#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneFileSystem.h>

#include <functional>

namespace fs::detail {

namespace {

// Calls `visit` with each mount's index, access and the path relative to its folder for every
// mount holding the path, in lookup order, until `visit` returns false.
void forEachHoldingMount(const QString &absolutePath,
                         const std::function<bool(int, Korvane::FileSystemMount::Access, const QString &)> &visit)
{
    if (!Korvane::FileSystem::isInitialized() || absolutePath.isEmpty())
        return;
    const QString path = core::normalizeDirPath(absolutePath);
    Korvane::Vector<Korvane::Ptr<Korvane::FileSystemMount>> mounts;
    Korvane::FileSystem::getMounts(mounts);
    for (int i = 0; i < int(mounts.size()); ++i) {
        const QString folder = QString::fromUtf8(mounts[i]->getDataPath());
        if (!path.startsWith(folder))
            continue;
        QString relative = core::normalizePath(absolutePath).mid(folder.size());
        if (relative == QLatin1String("."))
            relative.clear();
        if (!visit(i, mounts[i]->getAccess(), relative))
            return;
    }
}

} // namespace

MountPlace findMount(const QString &absolutePath)
{
    MountPlace place;
    // Returning false keeps the first holding mount in lookup order and ignores later ones.
    forEachHoldingMount(absolutePath, [&place](int mount, Korvane::FileSystemMount::Access, const QString &relative) {
        place.mount = mount;
        place.virtualPath = relative;
        return false;
    });
    return place;
}

bool isInReadOnlyMount(const QString &absolutePath)
{
    bool readOnly = false;
    forEachHoldingMount(absolutePath, [&readOnly](int, Korvane::FileSystemMount::Access access, const QString &) {
        // The walk stops as soon as a read-only mount is met. Otherwise the flag stays false, even
        // though writable mounts holding the path were visited.
        readOnly = access == Korvane::FileSystemMount::ReadOnly;
        return !readOnly;
    });
    return readOnly;
}

} // namespace fs::detail
