#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>
#include <QStringList>

namespace as {
class AssetManager;
} // namespace as

// The project's wildcard patterns of asset paths that the unused-asset analysis always counts
// as used. Patterns are matched against ignore paths: "/" followed by the file's path relative
// to the data folder. Without a stored list the defaults apply; the defaults are never stored.
namespace IgnoreList {

// "/screenshots/*", then "*.<extension>" of the asset types that a game loads by name or
// that hold settings, and "*.brush", sorted.
QStringList defaults();
// The stored list, read anew on each call; the defaults when there is none.
QStringList load();
// Removes the stored list when the patterns equal the defaults, else stores them. False, after
// a log line, when the list could not be stored; the stored list then stays as it was.
bool save(const QStringList &patterns);

// One pattern per line, empty lines kept.
QStringList fromText(const QString &text);
QString toText(const QStringList &patterns);

// The ignore path of a file given by its path.
QString toIgnorePath(const QString &file_path);
// The ignore path of an asset's file.
QString filePathOf(const as::AssetManager *asset_manager, const Korvane::KGUID &asset_guid);

} // namespace IgnoreList
