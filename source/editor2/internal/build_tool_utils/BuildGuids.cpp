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
    const KGUID asset = Korvane::FileSystemAssets::isRuntime(guid) ? Korvane::FileSystemAssets::getAssetGUID(guid) : guid;
    // The file system knows an asset by two GUIDs; a build lists the file by the one its other
    // entries use, the file GUID, so a picked asset is not listed twice.
    const KGUID file = fs::convertToFileGuid(asset);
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
