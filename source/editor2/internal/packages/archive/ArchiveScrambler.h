#pragma once

#include <cstddef>
#include <cstdint>

// The archive scrambler of ".zpackage" files: the seed, the generator, the key mixing and the
// scrambled forms of integers and byte strings. Every constant and formula here is part of the
// file format (docs/package-format.md describes them for other readers); changing any of them
// makes every existing package unreadable.

namespace pkg {

// The key string of a container: its bytes and its length (no key: length 0).
struct ScramblerKey
{
    const char *text = nullptr;
    int length = 0;
};

namespace scrambler {

// The state at the first byte of every entry table and of entry 0's record.
constexpr uint32_t Seed = 0x2B7E1516u;
// One step: state * Multiplier + Increment, modulo 2^32 (a full-period sequence).
constexpr uint32_t Multiplier = 1664525u;
constexpr uint32_t Increment = 1013904223u;
// Key mixing adds length * KeyLengthFactor plus the key byte at (state >> 16) % length.
constexpr uint32_t KeyLengthFactor = 0x9E3779B9u;

constexpr uint32_t step(uint32_t state)
{
    return state * Multiplier + Increment;
}

constexpr uint32_t mixKey(uint32_t state, ScramblerKey key)
{
    if (key.length <= 0)
        return state;
    const auto picked = static_cast<unsigned char>(key.text[(state >> 16) % uint32_t(key.length)]);
    return state + uint32_t(key.length) * KeyLengthFactor + picked;
}

// One step, then key mixing.
constexpr uint32_t advance(uint32_t state, ScramblerKey key)
{
    return mixKey(step(state), key);
}

// Written so that compilers emit one rotate instruction.
constexpr unsigned char rotateLeft(unsigned char value, unsigned amount)
{
    return static_cast<unsigned char>((value << (amount & 7u)) | (value >> ((0u - amount) & 7u)));
}

constexpr unsigned char rotateRight(unsigned char value, unsigned amount)
{
    return static_cast<unsigned char>((value >> (amount & 7u)) | (value << ((0u - amount) & 7u)));
}

// An integer of `count` bytes (4 or 8), stored most significant byte first. Per stored byte
// the state advances twice: the first new state's top 3 bits rotate the byte to the left, the
// second's top byte is XORed over it.
inline void scrambleInteger(uint32_t &state, ScramblerKey key, uint64_t value, unsigned char *out, int count)
{
    for (int i = 0; i < count; ++i) {
        const auto plain = static_cast<unsigned char>(value >> (8 * (count - 1 - i)));
        state = advance(state, key);
        const unsigned rotation = state >> 29;
        state = advance(state, key);
        out[i] = static_cast<unsigned char>(rotateLeft(plain, rotation) ^ (state >> 24));
    }
}

inline uint64_t unscrambleInteger(uint32_t &state, ScramblerKey key, const unsigned char *in, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        state = advance(state, key);
        const unsigned rotation = state >> 29;
        state = advance(state, key);
        value = value << 8 | rotateRight(static_cast<unsigned char>(in[i] ^ (state >> 24)), rotation);
    }
    return value;
}

// Byte strings (a name with its zero, the stored bytes of a record): two plain steps per byte,
// no key mixing. With s1 = step(state), s2 = step(s1) and p the previous plain byte (0 before
// the first), a byte at position i is rotated by s1 >> 29, to the left when i + p is odd and to
// the right otherwise, then XORed with (s2 >> 24) ^ p; s2 becomes the state. The cursor
// carries the position and the previous byte, so a string can be handled in pieces.
class ByteCursor
{
public:
    explicit ByteCursor(uint32_t &state)
        : state_(state)
    {
    }

    unsigned char scramble(unsigned char plain)
    {
        scramble(&plain, 1);
        return plain;
    }

    unsigned char unscramble(unsigned char stored)
    {
        unscramble(&stored, 1);
        return stored;
    }

    // In place, for whole buffers.
    void scramble(unsigned char *bytes, size_t count) { walk<true>(bytes, count); }
    void unscramble(unsigned char *bytes, size_t count) { walk<false>(bytes, count); }

private:
    // The rotation (s1 >> 29) and the XOR byte (s2 >> 24) of one byte.
    struct Masks
    {
        unsigned rotation;
        unsigned mask;
    };

    // The cursor's values held by value while a buffer is walked, so that the compiler keeps
    // them in registers: the bytes written could otherwise alias the state.
    struct Walk
    {
        uint32_t state;
        uint32_t position;
        unsigned previous;

        unsigned char scramble(unsigned char plain, Masks m)
        {
            const unsigned stored = rotateRight(plain, rightRotation(m.rotation, !isLeft())) ^ m.mask ^ previous;
            previous = plain;
            ++position;
            return static_cast<unsigned char>(stored);
        }

        unsigned char unscramble(unsigned char stored, Masks m)
        {
            const auto unmasked = static_cast<unsigned char>(stored ^ m.mask ^ previous);
            const unsigned char plain = rotateRight(unmasked, rightRotation(m.rotation, isLeft()));
            previous = plain;
            ++position;
            return plain;
        }

        bool isLeft() const { return ((position ^ previous) & 1u) != 0; }

        // A rotation to the left by n is one to the right by 8 - n.
        static unsigned rightRotation(unsigned rotation, bool right) { return right ? rotation : 0u - rotation; }
    };

    // The generator's steps combined: state * multiplier[k - 1] + increment[k - 1] is the state
    // k steps on. A block of bytes takes its masks from the state at its start, so the
    // generator's dependency chain costs one multiply-add per block instead of two per byte.
    static constexpr int BlockBytes = 16;

    struct Jumps
    {
        uint32_t multiplier[2 * BlockBytes];
        uint32_t increment[2 * BlockBytes];
    };

    static constexpr Jumps makeJumps()
    {
        Jumps jumps{};
        uint32_t multiplier = 1;
        uint32_t increment = 0;
        for (int k = 0; k < 2 * BlockBytes; ++k) {
            multiplier *= Multiplier;
            increment = increment * Multiplier + Increment;
            jumps.multiplier[k] = multiplier;
            jumps.increment[k] = increment;
        }
        return jumps;
    }

    static uint32_t jump(uint32_t state, int steps)
    {
        static constexpr Jumps jumps = makeJumps();
        return state * jumps.multiplier[steps - 1] + jumps.increment[steps - 1];
    }

    // The masks of byte `byte` of a block that starts at `state`.
    static Masks masksAt(uint32_t state, int byte) { return {jump(state, 2 * byte + 1) >> 29, jump(state, 2 * byte + 2) >> 24}; }

    template <bool Scrambling>
    void walk(unsigned char *bytes, size_t count)
    {
        Walk w{state_, position_, previous_};
        size_t i = 0;
        for (; i + BlockBytes <= count; i += BlockBytes) {
            Masks masks[BlockBytes];
            for (int b = 0; b < BlockBytes; ++b)
                masks[b] = masksAt(w.state, b);
            w.state = jump(w.state, 2 * BlockBytes);
            for (int b = 0; b < BlockBytes; ++b)
                bytes[i + size_t(b)] = transform<Scrambling>(w, bytes[i + size_t(b)], masks[b]);
        }
        for (; i < count; ++i) {
            const Masks m = masksAt(w.state, 0);
            w.state = jump(w.state, 2);
            bytes[i] = transform<Scrambling>(w, bytes[i], m);
        }
        state_ = w.state;
        position_ = w.position;
        previous_ = w.previous;
    }

    template <bool Scrambling>
    static unsigned char transform(Walk &w, unsigned char byte, Masks m)
    {
        return Scrambling ? w.scramble(byte, m) : w.unscramble(byte, m);
    }

    uint32_t &state_;
    // Only the parity of the position matters.
    uint32_t position_ = 0;
    unsigned previous_ = 0;
};

} // namespace scrambler

} // namespace pkg
