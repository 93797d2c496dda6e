#pragma once

#include <korvane/KorvaneString.h>

#include <cstdint>

namespace pkg {

// A 256-bit hash value: eight words, word 0 first, written as 64 hexadecimal digits.
using HashWords = uint32_t[8];

// Each word as eight lower-case hexadecimal digits, word 0 first.
Korvane::StringStack<256> hashToString(const HashWords &hash);

// Reads eight groups of eight characters as base-16 numbers the way strtoul does (leading
// blanks, a sign and "0x" accepted; reading stops at the first non-digit; either case). False
// when a group yields no number, an empty group included: the words before it are stored, the
// rest are left as they were, and the hash must not be used.
[[nodiscard]] bool stringToHash(const Korvane::String &text, HashWords &hash);

} // namespace pkg
