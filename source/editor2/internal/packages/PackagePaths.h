#pragma once

#include <QString>

namespace pkg {

// A path of a package entry stays below the folder it is taken from: relative, without an
// empty, "." or ".." component, a backslash (a separator on other systems), a drive or scheme
// ("C:", "guid:") or a NUL. The exporter stores only such paths and the importer writes only
// to such paths.
bool isSafeRelativePath(const QString &path);

} // namespace pkg
