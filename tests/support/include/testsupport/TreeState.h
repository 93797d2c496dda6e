#pragma once

#include <QStringList>

namespace testsupport {

// Every entry below `root` (links not followed), a line each, sorted: its path relative to
// `root`, its type and permission bits, and a hash of its bytes or where it points. Two equal
// states mean nothing below was created, changed, removed or re-permissioned.
QStringList treeState(const QString &root);

} // namespace testsupport
