#pragma once

#include <QString>

// The ignore-list file of the project (IgnoreListCommon::FilePath in the data folder): UTF-8
// without a byte order mark, text up to the first NUL.
namespace IgnoreListFile {

// The text of at most the file's first IgnoreListCommon::MaxReadSize bytes; false when there
// is no file or it cannot be opened.
bool read(QString &text);
// Replaces the file with the text, making its folder when missing. The file changes in one
// step, so a failed write leaves the old one whole; false when nothing was stored.
bool write(const QString &text);
// Deletes the file; true when there is none afterwards.
bool remove();

} // namespace IgnoreListFile
