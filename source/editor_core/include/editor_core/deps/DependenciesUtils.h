#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace as {
class AssetStorageState;
} // namespace as

namespace deps::utils {

// The GUID names a runtime (an asset's source included) or an indexed file of the snapshot.
bool isRuntimeOrFileExist(const as::AssetStorageState &state, const Korvane::KGUID &guid);

// The extensions of project sources and scripts, lower case, without the dot: cpp, cc, cxx,
// c, h, hpp, cs.
const Korvane::Vector<Korvane::String> &getScriptExtensions();

} // namespace deps::utils
