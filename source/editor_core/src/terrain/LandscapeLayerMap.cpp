/*
 * Creates a new landscape layer map file under the data path, its content being a new document of
 * kind landscape_layer_map.
 */
#include <editor_core/terrain/LandscapeLayerMap.h>

#include <editor_core/creation/AssetFileWriters.h>
#include <editor_core/fs/FileUtils.h>

#include <korvane/KorvaneXml.h>

namespace terrain {

QString createEmptyLandscapeMap(const QString &folder, const QString &name)
{
    // Returns whatever writeNewFile returns for this folder and name; the content lambda ignores
    // the path it is given.
    return creation::writeNewFile(fs::getDataPath(), folder, name, [](const QString &) {
        return creation::documentBytes(creation::newDocument("landscape_layer_map"));
    });
}

} // namespace terrain
