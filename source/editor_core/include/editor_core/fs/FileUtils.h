#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>

#include <QByteArray>
#include <QString>

#include <cstddef>

// The project's folders and files as the running engine's file system sees them. Paths are
// absolute, or virtual (relative to a mount), or "/data/..." (the project form of a path in
// the data folder). Without a running file system the folders are empty and lookups fail.

namespace fs {

// The data folder (the root mount), ending in "/".
QString getDataPath();
// The folder that holds the data folder, ending in "/".
QString getProjectPath();
// `relative` below the data folder; "" gives the data folder itself.
QString absDataPath(const QString &relative);
// A path in a mount relative to that mount (so a file of the data folder relative to it);
// another absolute path relative to the data folder with "../" steps; a relative path as it is.
QString relDataPath(const QString &path);
// The virtual path of a GUID's file; "" when the GUID is unknown.
QString relDataPath(const Korvane::KGUID &guid);
// A path relative to the project folder: the data folder itself gives "data/".
QString relProjectPath(const QString &path);
// "/data/..." and virtual paths made absolute (a virtual path in the mount that holds it);
// absolute paths come back as they are. "" for a path that escapes its mount.
QString virtualPathAsAbsolute(const QString &path);

// The absolute path of the file on disk; "" for an unknown GUID or a path that escapes its mount
// or lies outside every mount.
QString realPath(const Korvane::KGUID &guid);
QString realPath(const QString &path);
Korvane::StringStack<256> realPath(const char *path);
// The GUID the file system knows a file by: an asset GUID gives its source runtime GUID; other
// GUIDs come back as they are.
Korvane::KGUID convertToFileGuid(const Korvane::KGUID &guid);
// The path of the asset file a runtime file was made from (in the same form, virtual or
// absolute); any other path as it is.
QString toSourcePath(const QString &path);

// A regular file is there.
bool isFileExist(const QString &path);
// A file could be written there: not in a read-only mount, and the file (or the nearest folder
// that exists on its way) is writable.
bool isWritable(const QString &path);
// Some entry holds the name: a file, a folder, a link, or a link that leads nowhere.
bool isNameTaken(const QString &path);
// Removes the file (a link itself, never what it points at); refused (logged) through a folder
// that links out of the project.
bool removeFile(const QString &path);
// Gives the entry at `from` (a file, folder or link) the name `to` through Korvane::Dir::rename:
// a name any entry holds is refused, nothing is replaced or copied. False, logged, when refused
// or failed.
bool renameEntry(const QString &from, const QString &to);
// Copies the file at `from` to `to`, a name no entry may hold, with the permissions of `from`.
// Asked of the boundary first (mayWriteFile); the copy is written beside `to` under a short name
// of its own (so every name the file system takes can be copied to) and given `to` by
// Korvane::Dir::rename, so nothing is written through a link. False,
// with a warning naming the file and why, when refused or failed; nothing is left behind then.
bool copyFile(const QString &from, const QString &to);
// The whole file; empty when it cannot be read or is no regular file.
QByteArray readFSFileToByteArray(const char *path);
// Replaces the file with `size` bytes in one step; with `createFolders` its missing folders are
// made first. False when any of it fails.
bool writeStringToFSFile(const char *path, const char *data, size_t size, bool createFolders);

} // namespace fs

namespace core {

// Makes the folder when it is missing and checks that a file can be created in it.
bool ensureDirWritable(const QString &dir);
// The engine's application folder + "plugins/"; "" without a running engine.
QString getDefaultPluginsDir();
// The part of a plug-in file name that tells its build: "_double_x64", "d" for a Debug
// engine, then the library extension (".so" here, ".dll" on Windows).
QString buildFlavour();
// The ending of an editor plug-in's file name: "_editorplugin" + buildFlavour().
QString getPluginEditorSuffix();

} // namespace core
