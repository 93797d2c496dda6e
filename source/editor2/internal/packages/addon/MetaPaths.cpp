/*
 * Validates the names and paths that add-on metas supply: isValidStoreId keeps a store id to a
 * single component of the meta folder, and ProjectPaths turns an entry path into a
 * project-relative one, or into an empty path when any check fails.
 */
#include <packages/addon/MetaPaths.h>

#include <packages/PackagePaths.h>

#include <editor_core/fs/PathUtils.h>

#include <cstring>

namespace pkg::addon {

bool isValidStoreId(const char *store_id)
{
    return store_id && std::strcmp(store_id, ".") != 0 && std::strcmp(store_id, "..") != 0
        && !std::strpbrk(store_id, "/\\");
}

ProjectPaths::ProjectPaths(const QString &project)
    : project_(project)
    , boundary_(QStringList{project})
{
}

Korvane::StringStack<256> ProjectPaths::toRelative(const char *path) const
{
    // A backslash anywhere rejects the path before it is normalised, as with "Assets\\a.png".
    if (!path || std::strchr(path, '\\'))
        return {};
    const Korvane::StringStack<256> normal = Korvane::String::normalizePath(path[0] == '/' ? path + 1 : path);
    const QString relative = QString::fromUtf8(normal.get(), normal.size());
    if (!isSafeRelativePath(relative))
        return {};
    const QString absolute = core::appendPath(project_, relative);
    if (!boundary_.keeps(absolute, Korvane::LastStep::Followed))
        return {};
    return normal;
}

} // namespace pkg::addon
