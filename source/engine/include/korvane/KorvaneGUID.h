#pragma once

#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneString.h>

#include <QMetaType>

#include <cstdint>
#include <cstring>

namespace Korvane {

// The 20-byte identity of an asset, runtime or file. The empty GUID (all zeros) means "none".
// Its text form is 40 lower-case hex digits, byte 0 first, high nibble first.
class KGUID
{
public:
    static const KGUID empty;

    KGUID() = default;
    // The GUID of a text; the empty GUID when the text is not exactly 40 hex digits.
    static KGUID fromString(const char *text);
    // A new random GUID; never the empty one.
    static KGUID generate();
    // The GUID of a plain file: SHA-1 of "file:" + the exact virtual path (case is kept).
    static KGUID fromVirtualPath(const char *virtual_path);

    bool isValid() const;
    // Accepts exactly 40 hex digits of either case. Anything else leaves the empty GUID and
    // returns false; forty zeros return true with the empty GUID, so callers test isValid().
    bool setString(const char *text);
    StringStack<41> makeString() const;

    uint32_t getWord(int index) const { return words_[index]; }
    const unsigned char *getBytes() const { return reinterpret_cast<const unsigned char *>(words_); }
    // ((w0 ^ w1) << 5) ^ w2 ^ w3 ^ w4: the hash the engine's tables use for GUID keys.
    uint32_t hash() const { return ((words_[0] ^ words_[1]) << 5) ^ words_[2] ^ words_[3] ^ words_[4]; }

    friend bool operator==(const KGUID &a, const KGUID &b) { return std::memcmp(a.words_, b.words_, sizeof(a.words_)) == 0; }
    friend bool operator!=(const KGUID &a, const KGUID &b) { return !(a == b); }
    friend bool operator<(const KGUID &a, const KGUID &b) { return std::memcmp(a.words_, b.words_, sizeof(a.words_)) < 0; }

private:
    uint32_t words_[5] = {0, 0, 0, 0, 0};
};

static_assert(sizeof(KGUID) == 20, "a GUID is 20 bytes");

inline uint qHash(const KGUID &guid, uint seed = 0)
{
    return guid.hash() ^ seed;
}

// GUID keys of the engine's hash tables: the GUID's own hash, all 20 bytes compared.
template <>
struct HashTraits<KGUID>
{
    using HashType = uint32_t;
    static HashType hash(const KGUID &key) { return key.hash(); }
    static bool equal(const KGUID &a, const KGUID &b) { return a == b; }
};

} // namespace Korvane

Q_DECLARE_METATYPE(Korvane::KGUID)
