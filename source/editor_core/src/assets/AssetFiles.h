#pragma once

#include <editor_core/assets/Collection.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>

#include <QString>
#include <QStringList>

#include <functional>

// The file work of the asset pipeline: importing (meta and runtimes), removing, moving and
// copying assets and folders on disk. Only files are touched, never the asset database or the
// engine's index, so every function may run on any thread. Paths are absolute; failures come
// back as a reason, which the caller logs once.

namespace as::detail {

extern const QString RuntimesFolder;

// The file name without its last extension: the name of an asset and of its runtimes, and the
// name a user edits.
QString assetName(const QString &path);
// The file name the asset at `path` takes for the name `name` a user gave it: the name with the
// asset's extension, unless the name ends with that extension already (in any letter case). A
// dotted name ("tree.002") is a name, never a new extension.
QString assetFileName(const QString &path, const QString &name);
// What keeps the asset file at `path` and its meta from taking the names of `target`, in their
// folder: a file or folder that can't be written, a name longer than the file system takes, or a
// name another entry holds, saying which kind (the asset's own entries, which a disk blind to letter case finds
// under a new name differing only in case, hold none). A text marked for translation in the
// context of as::AssetManager; null when nothing known does, though the rename may still fail.
const char *renameObstacle(const QString &path, const QString &target);
// The folder (ending in "/") of the first file-system mount that holds the path; "" for none.
QString mountFolderOf(const QString &path);
// The place of a runtime file in the mount: "<mount>.runtimes/<aa>/<guid>.<ext>".
QString runtimeFilePath(const QString &mount_folder, const Korvane::KGUID &guid, const QString &ext);
// The runtime files (not the source) the meta lists, where they belong in `mount_folder`.
QStringList runtimeFilePaths(const QString &mount_folder, const Korvane::AssetMeta &meta);
// Some runtime file the meta lists is not on disk; `is_file` (when given) tells, in place of the
// disk, whether a path is a file.
bool hasMissingRuntimes(const QString &mount_folder, const Korvane::AssetMeta &meta,
                        const std::function<bool(const QString &)> &is_file = {});

struct ImportOutcome
{
    bool ok = false;
    QString error;
    // The meta on disk after a successful import.
    Korvane::AssetMeta meta;
};

// Makes the runtimes of the asset file at `path` and writes its meta (only when its text
// changes). With a `previous` meta its GUIDs, version, parent, flags, parameters and unknown
// items are kept and its runtimes are rewritten under the same GUIDs; `params` are set over
// its parameters. Without one the asset gets new GUIDs.
ImportOutcome importFile(const QString &path, const Collection &params, const Korvane::AssetMeta *previous);
// Rewrites the runtimes of an asset when one of them is missing, or always when `all`.
ImportOutcome restoreRuntimes(const QString &path, const Korvane::AssetMeta &meta, bool all);

// Stores the custom parameters of one runtime in the meta of the asset at `path`.
bool setRuntimeParameters(const QString &path, const Korvane::KGUID &runtime, const Collection &params, QString &error);

// Deletes the asset file, its meta and the runtime files its meta lists (with their metas).
bool removeAssetFiles(const QString &path, QString &error);
// Moves the asset file and its meta; the target's folder is made when missing. Runtimes stay.
bool moveAssetFiles(const QString &path, const QString &target, QString &error);
// Copies the asset to `target` and imports the copy with new GUIDs and the original's
// parameters. Mode 2 makes the copy derive from the original: its meta parent is the
// original's source runtime, and a material copy names the original as its parent too.
ImportOutcome copyAsset(const QString &path, const QString &target, int mode);
// Copies a runtime file to `target` (its extension added when missing) and imports it there.
ImportOutcome copyRuntimeAsAsset(const QString &runtime_path, const QString &target);
// Saves the texture at `path` in the file format of `target` and imports it there.
ImportOutcome convertTexture(const QString &path, const QString &target);
// Copies an outside file into the project and imports it.
ImportOutcome importExternalFile(const QString &source, const QString &target, const Collection &params);

// Deletes the folder with everything in it, and the runtime files of the assets inside.
bool removeDirectory(const QString &dir, QString &error);
bool moveDirectory(const QString &dir, const QString &target, QString &error);
// Makes the folder and the missing ones above it.
bool makeDirectory(const QString &dir, QString &error);

// Brings the meta of the asset at `path` to the current engine version; with `check_only`,
// an outdated meta is only a failure.
bool migrateMeta(const QString &path, bool check_only, QString &error);

} // namespace as::detail
