#pragma once

#include <korvane/KorvaneHash.h>

#include <cstdint>
#include <type_traits>

namespace Korvane {

// The engine's pair of two values, `first` before `second`: a composite key of its hash tables.
template <typename A, typename B>
struct Pair
{
    A first{};
    B second{};

    friend bool operator==(const Pair &a, const Pair &b) { return a.first == b.first && a.second == b.second; }
    friend bool operator!=(const Pair &a, const Pair &b) { return !(a == b); }
};

// Pairs whose parts hash to 32 bits: the second part's hash is mixed once more and combined with
// the first part's, so a GUID and an integer give
// combine(hashInt(hashInt(second)), first.hash()). The value decides slot positions and with them
// the order in which tables list such keys, so it is fixed.
template <typename A, typename B>
struct HashTraits<Pair<A, B>, std::enable_if_t<std::is_same_v<typename HashTraits<A>::HashType, uint32_t>
                                               && std::is_same_v<typename HashTraits<B>::HashType, uint32_t>>>
{
    using HashType = uint32_t;
    static HashType hash(const Pair<A, B> &key)
    {
        return hashing::combine(hashing::hashInt(HashTraits<B>::hash(key.second)), HashTraits<A>::hash(key.first));
    }
    static bool equal(const Pair<A, B> &a, const Pair<A, B> &b)
    {
        return HashTraits<A>::equal(a.first, b.first) && HashTraits<B>::equal(a.second, b.second);
    }
};

} // namespace Korvane
