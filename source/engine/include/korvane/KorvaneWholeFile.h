#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <limits>

namespace Korvane {

// The most a settings-like JSON file of a project may hold (the build tool's options, the
// project file, the editor's settings, shortcut presets): far beyond any real one, and small
// enough to parse in one piece.
constexpr qint64 MaxSettingsFileSize = qint64(16) << 20;
// The most an engine document (a world, node, material, mesh, track, ...) may hold. Loading a
// world costs several times its text (the document's tree, then the nodes made of it), so this
// keeps a load within a few GiB, while the largest real worlds, some hundred thousand nodes of
// about 400 bytes, hold tens of MiB.
constexpr qint64 MaxDocumentFileSize = qint64(256) << 20;
// The most an image file may hold: what one byte array can.
constexpr qint64 MaxImageFileSize = qint64(std::numeric_limits<int>::max()) - 4096;

// Reads a whole file of outside input, given by its path on disk (or a Qt resource path). Only
// a regular file (a link is followed) of at most `max_size` bytes is read: a device, a pipe, a
// folder or a larger file is refused before anything is read, so a link to /dev/zero or a giant
// file costs nothing. False with the reason in `reason`, for the caller's one log line that
// names the file; `bytes` is then left alone. Never throws, not even when memory runs out.
bool readWholeFile(const QString &path, qint64 max_size, QByteArray &bytes, QString &reason);

// Whether the editor may write a file at `path` (through Qt's safe writer or by opening it for
// writing, both of which follow links). Refused, each with a warning naming the file after
// `log_prefix` (the writer's own, "Settings:"):
// - what is no file of the project: a device, pipe or socket in place, or a dangling link
//   (the writer would create a file wherever it points): "not a regular file";
// - a path in the project's folders that a link on its way (the file itself or a folder above
//   it) leads out of them, so that nothing saved for a project lands outside it. Such a file is
//   read as any other; each writer (by its prefix) is warned once for each link.
// The project's folders are those given, else those of the running file system: its mounts
// and the folder holding the data folder. A path outside them (one the user chose) is only
// refused for the first reason; missing files, regular files and folders are not.
bool mayWriteFile(const QString &path, const char *log_prefix);
bool mayWriteFile(const QString &path, const char *log_prefix, const QStringList &project_folders);

} // namespace Korvane
