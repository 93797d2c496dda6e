#pragma once

// Writing the files of a generated project: assets with their metas, and runtimes where an
// import would have made them.

#include <QByteArray>
#include <QString>

namespace Korvane {
struct AssetMeta;
class KGUID;
} // namespace Korvane

namespace bench {

bool writeFile(const QByteArray &path, const QByteArray &content);

// Copies the folder `from` with everything in it to `to` (made as needed); false at the first
// entry that could not be copied.
bool copyFolder(const QString &from, const QString &to);

// The path by which an asset file names another: "guid://" and the GUID text.
QByteArray guidPath(const Korvane::KGUID &guid);

// Writes `file` and its ".meta"; the meta gets the asset's source runtime, named after the file,
// in front of the runtimes it has.
bool writeAsset(const QByteArray &file, Korvane::AssetMeta &meta, const QByteArray &content);

// Writes a texture runtime of 256 bytes (binary, never read) into the data folder's ".runtimes/",
// and its ".meta" when `meta` is given.
bool writeTextureRuntime(const QByteArray &data, const Korvane::KGUID &guid, const QByteArray &meta = QByteArray());

} // namespace bench
