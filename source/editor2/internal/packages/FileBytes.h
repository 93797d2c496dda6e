#pragma once

#include <packages/Package.h>

#include <QString>

namespace pkg {

enum class FileRead
{
    Done,
    CannotOpen,
    // Fewer bytes came than the file's size.
    Incomplete,
};

// Reads the whole file at `path` into `bytes`, sized to the file (an empty file gives an empty
// buffer): the one way the exporter and the importer read files of the disk.
FileRead readFileBytes(const QString &path, Bytes &bytes);

} // namespace pkg
