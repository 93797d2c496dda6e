#pragma once

#include <QByteArray>

struct stat;

// Reading meta files, shared by AssetMeta and the file system's index.

namespace Korvane::detail {

// Reads a meta file whole: `name` relative to the open folder `dir_fd`, or a path with
// AT_FDCWD. False for anything but a readable file of a meta's size. `opened` (when given) gets
// the status of the file that was opened.
bool readMetaFile(int dir_fd, const char *name, QByteArray &data, struct stat *opened = nullptr);

// The one warning about a meta file that cannot be used.
void warnInvalidMeta(const char *path);

} // namespace Korvane::detail
