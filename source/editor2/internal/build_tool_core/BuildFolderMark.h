#pragma once

#include <QString>

// Every build leaves a small file in its build folder as soon as the folder is ready, so that a
// later build tells its own earlier output, which it may clear, from a folder of the user's, whose
// files it must not delete unasked: building starts by emptying the build folder whole, and the
// options file that names that folder comes with the project.

namespace build {

// The mark's file name, in the build folder itself.
inline const QString BuildFolderMarkName = QStringLiteral(".korvane_build");

// What a build folder holds, as far as emptying it goes.
enum class BuildFolderContent {
    Nothing,      // no such folder, an empty one or one holding just the mark
    EarlierBuild, // the mark and more: what a build left
    Foreign,      // entries, hidden ones too, but no mark: nothing says a build made them
};

// Looks at the folder's own entries only; the mark counts only as a plain file, never through a
// link, so nothing outside the folder can make it look like a build's.
BuildFolderContent inspectBuildFolder(const QString &folder);

// Writes the mark into `folder`, which exists, replacing a plain file of that name; false when it
// could not, or when a link or a folder bears the name (nothing is written through a link).
bool markBuildFolder(const QString &folder);

} // namespace build
