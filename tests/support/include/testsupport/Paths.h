#pragma once

#include <QString>

namespace testsupport {

// tests/data/<relative>, in the source tree.
QString dataPath(const QString &relative = QString());
// examples/<relative>, in the source tree (never written to).
QString examplePath(const QString &relative = QString());

} // namespace testsupport
