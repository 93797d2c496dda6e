#pragma once

#include <korvane/KorvaneGUID.h>

#include <QString>

namespace core {

// The GUID of the asset that a stored path names, through the editor's asset manager: the path
// of the asset's file (virtual or absolute) or a GUID path of the asset or of one of its
// runtimes. The empty GUID when it names no asset or there is no asset manager.
Korvane::KGUID toGUID(const QString &path);

} // namespace core
