/*
 * Maps asset type codes to icon resource paths and caches one QIcon per path. assetTypeIconPath
 * indexes a table by type code and falls back to the plain file icon outside the table's range.
 * assetTypeIcon builds each QIcon on its first request and returns a reference into a
 * function-local static hash.
 */
#include <editor_core/asset_browser/AssetIcons.h>

#include <editor_core/assets/AssetTypes.h>

#include <QHash>

#include <array>

namespace as {

namespace {

// Fallback icon path, also stored in the table for BEGIN and for one other code.
const char plainFile[] = ":/images/assets/file_empty.png";

// By type code, BEGIN first.
const std::array<const char *, SIZE> iconPaths = {
    plainFile,
    ":/images/nodes/NodeReference.png",
    ":/images/nodes/ObjectMeshStatic.png",
    ":/images/assets/file_anim.png",
    ":/images/assets/file_material.png",
    ":/images/assets/file_property.png",
    ":/images/assets/file_texture.png",
    ":/images/nodes/ObjectMeshSkinned.png",
    ":/images/assets/file_script.png",
    ":/images/nodes/NodeLayer.png",
    ":/images/assets/file_track.png",
    ":/images/assets/file_font.png",
    ":/images/assets/file_sound.png",
    ":/images/nodes/WorldTransformPath.png",
    ":/images/assets/file_render_settings.png",
    ":/images/assets/file_sound_settings.png",
    ":/images/assets/file_physics_settings.png",
    ":/images/assets/file_landscape_map.png",
    ":/images/assets/file_world.png",
    ":/images/assets/file_video.png",
    ":/images/nodes/ObjectGui.png",
    ":/images/assets/file_cfg.png",
    ":/images/assets/file_csharp.png",
    plainFile,
    ":/images/assets/file_csharp.png",
    ":/images/assets/file_package.png",
    ":/images/assets/file_material_graph.png",
    ":/images/assets/file_material_subgraph.png",
};

} // namespace

QString assetTypeIconPath(int type)
{
    // BEGIN, codes below it and codes at or past SIZE all give plainFile.
    return QString::fromLatin1(type > BEGIN && type < SIZE ? iconPaths[size_t(type)] : plainFile);
}

const QIcon &assetTypeIcon(int type)
{
    // Keyed by path, so type codes that share a path share one icon, built once.
    static QHash<QString, QIcon> icons;
    const QString path = assetTypeIconPath(type);
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return *it;
}

} // namespace as
