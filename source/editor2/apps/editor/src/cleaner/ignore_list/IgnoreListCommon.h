#pragma once

#include <QString>

// Where the cleaner's ignore list lives and how much of it counts.
namespace IgnoreListCommon {

// Relative to the project's data folder.
inline const QString FilePath = QStringLiteral(".editor2/.cleanerignore");
// Bytes read of the file at most; the rest is ignored.
constexpr int MaxReadSize = 1 << 20;
// Lines the ignore-list dialog shows for editing at most: a text editor holding a million
// lines takes seconds to fill. A longer list is still used; it is edited in a text editor.
constexpr int MaxEditedLines = 20000;

} // namespace IgnoreListCommon
