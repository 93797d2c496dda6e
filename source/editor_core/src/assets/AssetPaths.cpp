/*
 * Resolves a path string to an asset GUID through the global asset manager. An ordinary path is
 * looked up as an asset. A GUID path is parsed, and if no asset owns that GUID it is mapped from a
 * runtime GUID to its asset.
 */
#include <editor_core/assets/AssetPaths.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneFileSystem.h>

namespace core {

Korvane::KGUID toGUID(const QString &path)
{
    const as::AssetManager *assets = depr::g.asset_manager;
    // With no asset manager, or an empty path, the result is the empty GUID.
    if (!assets || path.isEmpty())
        return Korvane::KGUID::empty;
    const QByteArray text = path.toUtf8();
    if (!Korvane::FileSystem::isGUIDPath(text.constData()))
        return assets->asset(path).getGUID();
    const Korvane::KGUID guid = Korvane::FileSystem::parseGUIDPath(text.constData());
    // The parsed GUID may name an asset directly or one of its runtimes; the asset's own GUID is
    // tried first.
    return assets->hasAsset(guid) ? guid : assets->assetGUIDByRuntimeGUID(guid);
}

} // namespace core
