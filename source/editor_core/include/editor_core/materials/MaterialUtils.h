#pragma once

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

namespace core::utils {

// The name the editor shows for a material, UTF-8; empty for a null handle or a nameless one.
Korvane::StringStack<256> getMaterialName(const Korvane::Ptr<Korvane::Material> &material);

} // namespace core::utils
