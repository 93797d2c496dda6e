#pragma once

#include <cstdint>

// The hash functions the engine's tables and callbacks share. Their values are part of the
// engine interface (callback ids, slot positions), so they are fixed, not tunable.

namespace Korvane::hashing {

// MurmurHash3's 32-bit finaliser.
constexpr uint32_t fmix32(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// MurmurHash3's 64-bit finaliser.
constexpr uint64_t fmix64(uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

// Hash of a 32-bit integer key.
constexpr uint32_t hashInt(uint32_t x)
{
    return fmix32(x ^ 0xdeadbeefu);
}

// Hash of a 64-bit integer or pointer key (all 64 bits are kept).
constexpr uint64_t hashInt64(uint64_t x)
{
    return fmix64(x ^ 0x2127599bf4325c37ull);
}

// Combines two 32-bit hashes.
constexpr uint32_t combine(uint32_t t, uint32_t u)
{
    return ((((t ^ 0xffffca6bu) << 16) + (t >> 12) + (t ^ 0xc2b2ae35u) + 0x9e3779b9u) ^ u ^ 0x85ebca6bu)
               * 1664525u
           + 1013904223u;
}

// Hash of a pair of 32-bit integers.
constexpr uint32_t hashPair(uint32_t a, uint32_t b)
{
    return combine(hashInt(hashInt(b)), hashInt(a));
}

// The 32-bit identity of an address or word, as callbacks use it (modulo 0xffffffff, not 2^32).
constexpr uint32_t identity(uint64_t x)
{
    return uint32_t(hashInt64(x) % 0xffffffffull);
}

} // namespace Korvane::hashing
