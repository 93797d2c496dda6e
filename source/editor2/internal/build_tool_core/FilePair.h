#pragma once

#include <korvane/KorvaneVector.h>

#include <QString>

namespace build {

// One file of a build: where it comes from and where it lands inside the build folder.
struct FilePair
{
    // Full path of an existing file.
    QString source;
    // Path of the copy relative to the build folder: not empty, "/"-separated, no leading "/",
    // no "//" and no "\\".
    QString relative_dest;
};

// A build's file list, in the order its pairs were appended.
using FileList = Korvane::Vector<FilePair>;

// Whether a destination has a ".." part, which would put its file outside the build folder.
inline bool leavesBuildFolder(const QString &relative_dest)
{
    const QLatin1String up("..");
    return relative_dest == up || relative_dest.startsWith(QLatin1String("../"))
           || relative_dest.endsWith(QLatin1String("/..")) || relative_dest.contains(QLatin1String("/../"));
}

} // namespace build
