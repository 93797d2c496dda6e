#pragma once

#include <QByteArray>
#include <QString>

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

// Writes `bytes` as the whole file at `path` on disk, in place of what was there only once all of
// them are on disk (FileReplacement): a failure anywhere on the way, a full disk at the last
// flush too, leaves the older file with its bytes. False with the reason in `reason`, for the
// caller's one log line that names the file. The caller judges the path first (mayWriteFile).
// Never throws, not even when memory runs out.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &reason);

} // namespace Korvane
