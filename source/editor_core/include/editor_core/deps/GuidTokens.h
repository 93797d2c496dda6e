#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

// Finding the GUIDs a file references: every maximal run of exactly 40 hex digits that touches
// no letter, digit or "_" on either side, in any case, with or without "guid://" before it.
// The bytes are read once, left to right; nothing is allocated.

namespace deps {

namespace detail {

enum CharClass : uint8_t
{
    OtherChar = 0,
    HexChar = 1,
    // Letters beyond "f" and "_": they end a run of hex digits but still touch it.
    WordChar = 2,
};

constexpr std::array<uint8_t, 256> makeCharClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = '0'; c <= '9'; ++c)
        classes[size_t(c)] = HexChar;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[size_t(c)] = c <= 'f' ? HexChar : WordChar;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[size_t(c)] = c <= 'F' ? HexChar : WordChar;
    classes[size_t('_')] = WordChar;
    return classes;
}

inline constexpr std::array<uint8_t, 256> char_classes = makeCharClasses();

// The GUID of 40 hex digits, which the caller has checked.
Korvane::KGUID guidOfDigits(const unsigned char *digits);

} // namespace detail

constexpr size_t GuidTextLength = 40;

// Calls `visit(const Korvane::KGUID &guid, size_t offset)` for each GUID token of the bytes, in
// order, repeats and the empty GUID included; `offset` is where its 40 digits begin. The ends
// of the range count as touching nothing.
template <typename Visit>
void forEachGuidToken(const char *text, size_t size, Visit &&visit)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    bool after_word = false;
    size_t i = 0;
    while (i < size) {
        const uint8_t kind = detail::char_classes[bytes[i]];
        if (kind != detail::HexChar) {
            after_word = kind == detail::WordChar;
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < size && detail::char_classes[bytes[i]] == detail::HexChar)
            ++i;
        // The byte before the run is no hex digit (the run is maximal); the one after neither.
        if (i - start == GuidTextLength && !after_word && (i == size || detail::char_classes[bytes[i]] == detail::OtherChar))
            visit(detail::guidOfDigits(bytes + start), start);
        after_word = true;
    }
}

// The GUID tokens of a world or node document, each told with the <node> element it belongs
// to: the innermost node element whose start tag or content holds it, else none (-1). Nodes
// are numbered from 0 in document order, and `node(id, name)` announces each before its
// tokens. Comments, CDATA and declarations are scanned as text of the element around them.
void forEachSceneToken(const char *text, size_t size, const std::function<void(int id, Korvane::String name)> &node,
                       const std::function<void(int node, const Korvane::KGUID &guid)> &token);

} // namespace deps
