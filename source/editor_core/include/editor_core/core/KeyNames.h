#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

namespace core {

// The names a layout's keys are shown by, in the hotkey list and tooltips: one character each,
// one the key types. A key is named by its character's upper case where that is one character
// that no other key of the layout types or has as its upper case (the Greek ς and σ both have Σ,
// so neither is named Σ; the German ß has "SS", two); else by the character itself. A key that
// types what a key before it types (the keypad's 5 and the main 5) has no name of its own here,
// so that no two keys share one.
class KeyNames
{
public:
    KeyNames() = default;
    // `typed`: what each key types alone, by its place, the keys in the order of their places.
    // Keys that type no printable character, or a blank, get no name.
    explicit KeyNames(const std::map<uint32_t, char32_t> &typed);

    // The name of the key at `place`; 0 where it has none.
    char32_t name(uint32_t place) const;

private:
    std::unordered_map<uint32_t, char32_t> names_;
};

} // namespace core
