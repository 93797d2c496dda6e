#pragma once

class QByteArray;

namespace Korvane::detail {

// Whole-file reading and all-or-nothing writing for the document and image classes. Absolute
// paths are taken as they stand, virtual and GUID paths through the file system; nothing is
// written into a read-only mount. A failure logs an error line that starts with `caller` (such
// as "Json::load()") and names the path.
bool readDocumentFile(const char *caller, const char *path, QByteArray &bytes);
bool writeDocumentFile(const char *caller, const char *path, const QByteArray &bytes);

} // namespace Korvane::detail
