#pragma once

#include <QString>

namespace terrain {

// Writes an empty landscape layer map, a <landscape_layer_map> document of the current engine
// version without layers, named `name` (or the first free "name_N.lmap") into `folder` of the
// data folder, under the rules of the other new assets (creation/AssetFileWriters.h). The map
// is not imported: the caller does that. The absolute path of the new file, or "" when nothing
// was made (logged).
QString createEmptyLandscapeMap(const QString &folder, const QString &name);

} // namespace terrain
