#pragma once

#include <QtGlobal>

class QByteArray;

namespace Korvane::detail {

// Whole-file reading and all-or-nothing writing for the document and image classes. Absolute
// paths are taken as they stand, virtual and GUID paths through the file system; nothing is
// written into a read-only mount, and nothing larger than `max_size` bytes is read. A failure
// logs an error line that starts with `caller` (such as "Json::load()") and names the path.
bool readDocumentFile(const char *caller, const char *path, qint64 max_size, QByteArray &bytes);
bool writeDocumentFile(const char *caller, const char *path, const QByteArray &bytes);

// Whether a document of `size` bytes given in memory is within the documents' bound; a larger
// one logs a warning that starts with `caller`.
bool isWithinDocumentSize(const char *caller, long long size);

} // namespace Korvane::detail
