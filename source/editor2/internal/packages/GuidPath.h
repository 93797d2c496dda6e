#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>

namespace pkg {

// How package messages name a GUID: the engine's path of its file, or the GUID's own text when
// the file system does not know it (yet).
QString guidPathText(const Korvane::KGUID &guid);

} // namespace pkg
