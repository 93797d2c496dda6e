#include "BuildGuids.h"

#include <editor_core/fs/FileUtils.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>

namespace build {

using Korvane::KGUID;

KGUID resolveFileGuid(const KGUID &guid)
{
    if (!guid.isValid())
        return KGUID();
    const KGUID file = Korvane::FileSystemAssets::isRuntime(guid) ? Korvane::FileSystemAssets::getAssetGUID(guid) : guid;
    return Korvane::FileSystem::isFileExist(file) ? file : KGUID();
}

QString dataRelativePath(const KGUID &guid)
{
    const KGUID file = resolveFileGuid(guid);
    if (!file.isValid())
        return QString();
    const QString path = fs::relDataPath(file);
    return path.isEmpty() || Korvane::FileSystem::isGUIDPath(path.toUtf8().constData()) ? QString() : path;
}

} // namespace build
