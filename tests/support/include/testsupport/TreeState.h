#pragma once

#include <QStringList>

namespace testsupport {

// `root` itself (as ".") and every entry below it (links not followed), a line each, sorted:
// its path relative to `root`, its type and permission bits, and a hash of its bytes or where it
// points. Two equal states mean nothing there was created, changed, removed or re-permissioned,
// nor the folder replaced by a link. Entries named in `left_out` (relative to `root`), and what
// lies below them, are left out: folders that are meant to change.
QStringList treeState(const QString &root, const QStringList &left_out = {});

} // namespace testsupport
