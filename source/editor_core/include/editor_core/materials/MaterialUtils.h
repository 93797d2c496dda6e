#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

namespace core::utils {

// The name the editor shows for a material, UTF-8; empty for a null handle or a nameless one.
Korvane::StringStack<256> getMaterialName(const Korvane::Ptr<Korvane::Material> &material);

// The material a material file derives from in the end: the root of its "parent" chain, by file
// GUID. The walk stops at the last material it can read: before a parent that is lost or no
// material, and before one it has already met (a cycle). A GUID that names no material file
// gives itself.
Korvane::KGUID getBaseMaterialGUID(const Korvane::KGUID &material);

} // namespace core::utils
