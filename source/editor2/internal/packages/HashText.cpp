/*
 * Writes a 256-bit hash as 64 hexadecimal digits and reads such text back word by word, eight
 * digits per word.
 */
#include <packages/HashText.h>

#include <cstdlib>

namespace pkg {

namespace {

// Word k lies at characters 8k to 8k+7 of the text; word 3, for example, is read from characters
// 24 to 31.
constexpr int HashWordCount = 8;
constexpr int DigitsPerWord = 8;

} // namespace

Korvane::StringStack<256> hashToString(const HashWords &hash)
{
    return Korvane::String::format("%08x%08x%08x%08x%08x%08x%08x%08x", hash[0], hash[1], hash[2], hash[3], hash[4],
                                   hash[5], hash[6], hash[7]);
}

bool stringToHash(const Korvane::String &text, HashWords &hash)
{
    for (int k = 0; k < HashWordCount; ++k) {
        const Korvane::StringStack<256> group = text.substr(k * DigitsPerWord, DigitsPerWord);
        char *end = nullptr;
        const unsigned long value = std::strtoul(group.get(), &end, 16);
        if (end == group.get())
            return false;
        // A negative group wraps modulo 2^64 in strtoul, which truncation makes modulo 2^32.
        hash[k] = uint32_t(value);
    }
    return true;
}

} // namespace pkg
