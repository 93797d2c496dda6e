#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>

// The files that the build options name by GUID (start world, banner, application icon).

namespace build {

// The file GUID of the file a build takes for `guid`: that of a runtime's asset, of an asset, or
// the GUID itself; the empty GUID when that file does not exist.
Korvane::KGUID resolveFileGuid(const Korvane::KGUID &guid);

// The path relative to the data folder of the file resolveFileGuid gives; empty when there is
// none or the file system knows it only by its GUID.
QString dataRelativePath(const Korvane::KGUID &guid);

} // namespace build
