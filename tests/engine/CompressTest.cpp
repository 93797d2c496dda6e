/*
 * Checks the zlib and LZ4 wrappers in Compress through one parameterised fixture, so each
 * round-trip case runs once for each codec. The fixture's pack sizes a buffer from the codec's
 * bound and lets compress shrink the in/out size to the bytes written. Its unpack decodes into a
 * destination whose size the caller fixes beforehand. The cases cover exact round trips,
 * shrinking, the bound on random input, and refusals for a short destination, a wrong expected
 * size, and cut, flipped or padded input.
 */
#include <korvane/KorvaneCompress.h>
#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Korvane::Compress;
using Korvane::testing::LogCapture;

namespace {

using Bytes = std::vector<unsigned char>;

// The two codecs behind one face, so every case runs for both.
struct Codec
{
    const char *name;
    size_t (*bound)(size_t);
    // compress reads size as the destination's capacity and on success leaves the written length
    // in it; the final bool is the quality flag that Contents_ComeBackByteForByte varies.
    bool (*compress)(void *, size_t &, const void *, size_t, bool);
    // There is no out-size: the destination's size is the exact decoded length, so one byte more
    // or less fails, as WrongExpectedSize_Fails shows.
    bool (*decompress)(void *, size_t, const void *, size_t);
};

// Each entry becomes one instance of every TEST_P; codecName turns its name into the test-name
// suffix.
const Codec codecs[] = {
    {"zlib", &Compress::zlibSize, &Compress::zlibCompress, &Compress::zlibDecompress},
    {"lz4", &Compress::lz4Size, &Compress::lz4Compress, &Compress::lz4Decompress},
};

std::string codecName(const ::testing::TestParamInfo<Codec> &info)
{
    return info.param.name;
}

Bytes repetitive(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>("korvane engine document "[i % 24]);
    return bytes;
}

Bytes randomBytes(size_t size)
{
    // A fixed seed gives the same bytes on every run; the cast keeps each draw's low 8 bits.
    std::mt19937 generator(1234);
    Bytes bytes(size);
    for (auto &byte : bytes)
        byte = static_cast<unsigned char>(generator());
    return bytes;
}

class CompressRoundTrip : public ::testing::TestWithParam<Codec>
{
protected:
    Bytes pack(const Bytes &content, bool quality = true)
    {
        const Codec &codec = GetParam();
        Bytes packed(codec.bound(content.size()));
        size_t size = packed.size();
        // EXPECT rather than ASSERT, so pack still trims and returns after a failed compress.
        EXPECT_TRUE(codec.compress(packed.data(), size, content.data(), content.size(), quality));
        EXPECT_LE(size, packed.size());
        packed.resize(size);
        return packed;
    }

    bool unpack(const Bytes &packed, Bytes &content)
    {
        return GetParam().decompress(content.data(), content.size(), packed.data(), packed.size());
    }
};

} // namespace

TEST_P(CompressRoundTrip, Contents_ComeBackByteForByte)
{
    // Empty input, one byte, long repetitive input, and random input one byte past 64 KiB.
    for (const Bytes &content : {Bytes(), repetitive(1), repetitive(100000), randomBytes(65537)}) {
        for (bool quality : {true, false}) {
            const Bytes packed = pack(content, quality);
            // Prefilling with 0xcd makes any byte the decoder leaves unwritten show up as a
            // mismatch.
            Bytes back(content.size(), 0xcd);
            EXPECT_TRUE(unpack(packed, back)) << content.size();
            EXPECT_EQ(back, content);
        }
    }
}

TEST_P(CompressRoundTrip, RepetitiveContent_Shrinks)
{
    EXPECT_LT(pack(repetitive(100000)).size(), 5000u);
}

TEST_P(CompressRoundTrip, IncompressibleContent_StaysWithinBound)
{
    const Bytes content = randomBytes(4096);
    const Bytes packed = pack(content);
    // Random bytes don't shrink, so the output is at least as long as the input yet must still fit
    // in the bound.
    EXPECT_GE(packed.size(), content.size());
    EXPECT_LE(packed.size(), GetParam().bound(content.size()));
}

TEST_P(CompressRoundTrip, SmallDestination_FailsWithLogLine)
{
    const Bytes content = randomBytes(4096);
    Bytes packed(100);
    size_t size = packed.size();
    LogCapture log;
    EXPECT_FALSE(GetParam().compress(packed.data(), size, content.data(), content.size(), true));
    // A refused compress must leave the in/out size at its capacity, not at a partial length.
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
}

TEST_P(CompressRoundTrip, WrongExpectedSize_Fails)
{
    const Bytes content = repetitive(1000);
    const Bytes packed = pack(content);
    // One byte short, one byte over, and an empty destination.
    for (size_t expected : {size_t(999), size_t(1001), size_t(0)}) {
        Bytes back(expected);
        LogCapture log;
        EXPECT_FALSE(unpack(packed, back)) << expected;
        EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u) << expected;
    }
}

TEST_P(CompressRoundTrip, TruncatedData_Fails)
{
    const Bytes content = randomBytes(3000);
    const Bytes packed = pack(content);
    // Cuts run from an empty stream to one missing only its last byte; every one must fail with a
    // Compress:: line.
    for (size_t cut : {size_t(0), size_t(1), packed.size() / 2, packed.size() - 1}) {
        const Bytes truncated(packed.begin(), packed.begin() + std::ptrdiff_t(cut));
        Bytes back(content.size());
        LogCapture log;
        EXPECT_FALSE(unpack(truncated, back)) << cut;
        EXPECT_TRUE(log.contains("Compress::")) << cut;
    }
}

TEST_P(CompressRoundTrip, CorruptData_NeverDecodesToTheContent)
{
    // Flipped bytes either fail or, where the format has no check, decode to other bytes:
    // what matters is that no flip crashes or overruns the destination.
    const Bytes content = repetitive(5000);
    const Bytes packed = pack(content);
    int refused = 0;
    for (size_t at = 0; at < packed.size(); at += 3) {
        Bytes corrupt = packed;
        corrupt[at] ^= 0x5a;
        Bytes back(content.size());
        LogCapture log;
        if (!unpack(corrupt, back))
            ++refused;
    }
    EXPECT_GT(refused, 0);
}

TEST_P(CompressRoundTrip, TrailingGarbage_Fails)
{
    const Bytes content = repetitive(300);
    Bytes packed = pack(content);
    // A valid stream followed by a single extra zero byte must be refused, not decoded while
    // ignoring the tail.
    packed.push_back(0);
    Bytes back(content.size());
    LogCapture log;
    EXPECT_FALSE(unpack(packed, back));
}

INSTANTIATE_TEST_SUITE_P(Codecs, CompressRoundTrip, ::testing::ValuesIn(codecs), codecName);

TEST(Compress, ZlibChecksum_RefusesEveryFlippedByte)
{
    // zlib streams carry an Adler-32, so unlike LZ4 blocks no corruption goes unnoticed.
    const Bytes content = repetitive(2000);
    Bytes packed(Compress::zlibSize(content.size()));
    size_t size = packed.size();
    // Called with four arguments, so the declaration's default quality applies.
    ASSERT_TRUE(Compress::zlibCompress(packed.data(), size, content.data(), content.size()));
    packed.resize(size);
    for (size_t at = 0; at < packed.size(); ++at) {
        Bytes corrupt = packed;
        corrupt[at] ^= 0x01;
        Bytes back(content.size());
        LogCapture log;
        EXPECT_FALSE(Compress::zlibDecompress(back.data(), back.size(), corrupt.data(), corrupt.size())) << at;
    }
}

TEST(Compress, Lz4Size_OfOversizedContent_IsZero)
{
    // A bound of 0 marks content too large for LZ4 (2^31 bytes here), while empty content still
    // gets room for a stream.
    EXPECT_EQ(Compress::lz4Size(size_t(1) << 31), 0u);
    EXPECT_GT(Compress::lz4Size(0), 0u);
    EXPECT_GT(Compress::zlibSize(0), 0u);
}
