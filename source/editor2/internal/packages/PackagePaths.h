#pragma once

#include <QString>

namespace pkg {

// The longest path of a package entry below its folder, and the longest of its components, in
// UTF-8 bytes. No file system here takes a longer name; the whole path leaves the project's own
// folder room within the system's 4,096-byte paths, and keeps a forged deep path cheap, as the
// import window holds every folder of a path with the folder's full path. What a package can
// store is a little shorter still: its entry names add a prefix, and a meta's a suffix
// (Package::holdsAssetPath, Package::holdsFilePath).
constexpr int MaxRelativePathBytes = 1024;
constexpr int MaxPathComponentBytes = 255;

// The path keeps within both limits.
bool isWithinPathLimits(const QString &path);

// A path of a package entry stays below the folder it is taken from: relative, within the path
// limits, without an empty, "." or ".." component, a backslash (a separator on other systems),
// a drive or scheme ("C:", "guid:") or a NUL. The exporter stores only such paths and the
// importer writes only to such paths.
bool isSafeRelativePath(const QString &path);

// An asset path in package form: "/data/" followed by a safe relative path.
bool isSafeAssetPath(const QString &asset_path);

// An absolute file path that the editor would load as one of its plug-ins at its next start:
// inside the engine's plug-in folder with the editor plug-in ending (case-sensitive). False
// without a running engine.
bool isEditorPluginPath(const QString &path);

} // namespace pkg
