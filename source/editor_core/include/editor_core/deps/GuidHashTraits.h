#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>

// Lets the engine's hash tables key on GUIDs: the GUID's own hash, all 20 bytes compared.

namespace Korvane {

template <>
struct HashTraits<KGUID>
{
    using HashType = uint32_t;
    static HashType hash(const KGUID &key) { return key.hash(); }
    static bool equal(const KGUID &a, const KGUID &b) { return a == b; }
};

} // namespace Korvane
