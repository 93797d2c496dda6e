#pragma once

#include <QString>

namespace pkg {

// A path of a package entry stays below the folder it is taken from: relative, without an
// empty, "." or ".." component, a backslash (a separator on other systems), a drive or scheme
// ("C:", "guid:") or a NUL. The exporter stores only such paths and the importer writes only
// to such paths.
bool isSafeRelativePath(const QString &path);

// An asset path in package form: "/data/" followed by a safe relative path.
bool isSafeAssetPath(const QString &asset_path);

// An absolute file path that the editor would load as one of its plug-ins at its next start:
// inside the engine's plug-in folder with the editor plug-in ending (case-sensitive). False
// without a running engine.
bool isEditorPluginPath(const QString &path);

} // namespace pkg
