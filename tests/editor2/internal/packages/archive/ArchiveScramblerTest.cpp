/*
 * Pins the archive scrambler to known answers: the raw state steps, keyed advances, integer and
 * byte-string scrambling, and one complete archive. A 32-bit state starts at Seed and is threaded
 * by reference through every call, so each check resets it and compares both the output bytes and
 * the state left behind. The byte-level check also cuts the same input into blocks, single bytes
 * and two pieces, and expects identical results from all of them.
 */
#include <packages/archive/ArchiveScrambler.h>
#include <packages/archive/PackageImpl.h>

#include "../ArchiveFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The known answers of docs/package-format.md: a reader written from that page alone must
// produce exactly these bytes, and so must we.

namespace {

using namespace pkg::scrambler;

using Bytes = std::vector<unsigned char>;

const pkg::ScramblerKey NoKey{};
const pkg::ScramblerKey Secret{"secret", 6};

// Turns pairs of hex digits into bytes, with one optional space after each pair. For example, "ab
// cd" gives 0xab, then skips three characters and gives 0xcd. A lone trailing digit is dropped
// because the loop needs both c[0] and c[1].
std::string fromHex(const char *hex)
{
    std::string bytes;
    for (const char *c = hex; c[0] && c[1]; c += c[2] == ' ' ? 3 : 2)
        bytes.push_back(char(std::stoi(std::string(c, 2), nullptr, 16)));
    return bytes;
}

TEST(ArchiveScramblerTest, Steps_MatchTheDocumentedSequence)
{
    // Each call to step depends only on the state it is given, so nesting the calls lists the
    // sequence from Seed one value at a time.
    EXPECT_EQ(Seed, 0x2B7E1516u);
    EXPECT_EQ(step(Seed), 0xBD62C97Du);
    EXPECT_EQ(step(step(Seed)), 0xE3EFFCB8u);
    EXPECT_EQ(step(step(step(Seed))), 0x1C4818B7u);
    EXPECT_EQ(advance(Seed, NoKey), step(Seed));
    // With a key, advance yields its own sequence, also pinned three steps deep.
    EXPECT_EQ(advance(Seed, Secret), 0x72AFA436u);
    EXPECT_EQ(advance(advance(Seed, Secret), Secret), 0xC95AA8E5u);
    EXPECT_EQ(advance(advance(advance(Seed, Secret), Secret), Secret), 0xC8FE9FBBu);
}

TEST(ArchiveScramblerTest, Integers_MatchTheDocumentedBytesAndReadBack)
{
    struct Case
    {
        pkg::ScramblerKey key;
        uint64_t value;
        int bytes;
        Bytes stored;
        uint32_t state_after;
    };
    const std::vector<Case> cases = {
        {NoKey, 0x12345678u, 4, {0xa1, 0xfb, 0xf7, 0xbd}, 0xA3E0177Eu},
        {NoKey, 0x0123456789ABCDEFull, 8, {0xc3, 0xec, 0x95, 0x7a, 0x67, 0xd0, 0x4a, 0x5d}, 0x822A66E6u},
        {Secret, 0x12345678u, 4, {0x59, 0x3e, 0x9a, 0xfb}, 0x3829BB14u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Scrambling and unscrambling each start from Seed and must leave the same state, so a
        // reader stays in step with the writer for whatever follows the integer.
        uint32_t state = Seed;
        Bytes stored(size_t(c.bytes));
        scrambleInteger(state, c.key, c.value, stored.data(), c.bytes);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(state, c.state_after);
        state = Seed;
        EXPECT_EQ(unscrambleInteger(state, c.key, stored.data(), c.bytes), c.value);
        EXPECT_EQ(state, c.state_after);
    }
}

TEST(ArchiveScramblerTest, ByteString_MatchesTheDocumentedBytes)
{
    uint32_t state = Seed;
    // The terminating zero is scrambled like any other byte and is part of the expected output.
    Bytes bytes = {'m', 'e', 't', 'a', 0};
    ByteCursor(state).scramble(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, (Bytes{0x88, 0xc7, 0xd6, 0x8f, 0x15}));
    EXPECT_EQ(state, 0x7440F360u);
}

// The fast path takes blocks of bytes at once; one byte at a time must agree with it, both
// ways, for every length around the block size.
TEST(ArchiveScramblerTest, ByteString_BlocksAgreeWithSingleBytes)
{
    Bytes plain(100);
    // Filler that changes from byte to byte, kept to its low eight bits; for example, i = 7 gives
    // 270, which is stored as 14.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<unsigned char>(i * 37 + 11);
    for (size_t length = 0; length <= plain.size(); ++length) {
        SCOPED_TRACE(length);
        // All three cursors start from the same state, so their outputs and final states can be
        // compared directly.
        uint32_t whole_state = 0x1234u;
        Bytes whole(plain.begin(), plain.begin() + long(length));
        ByteCursor(whole_state).scramble(whole.data(), whole.size());

        uint32_t single_state = 0x1234u;
        ByteCursor single(single_state);
        Bytes one_by_one;
        for (size_t i = 0; i < length; ++i)
            one_by_one.push_back(single.scramble(plain[i]));
        EXPECT_EQ(whole, one_by_one);
        EXPECT_EQ(whole_state, single_state);

        uint32_t back_state = 0x1234u;
        ByteCursor back(back_state);
        // Unscrambling in two calls, split at length / 3 (length 10 gives 3 then 7 bytes), checks
        // that the cursor carries its position from one call to the next.
        back.unscramble(whole.data(), length / 3);
        back.unscramble(whole.data() + length / 3, length - length / 3);
        EXPECT_EQ(whole, Bytes(plain.begin(), plain.begin() + long(length))) << "pieces continue one string";
        EXPECT_EQ(back_state, single_state);
    }
}

using ArchiveScramblerArchiveTest = testsupport::ArchiveFixture;

// The smallest archive with a record: "ar05", no compression, one entry "a" holding "hi".
const char *const OneEntryArchive = "61 72 30 35 00 00 00 00 e3 cf 3d a3 74 3a 87 86 9e 60 e6 b8 a0 a8 49 1b 68 69 "
                                    "fe 78 ea 73 c4 5b 87 82 9e 60 e6 b8 a0 aa 49 19 14 f3 27 81 57 cb 4d c8 4a 23 "
                                    "06 8c 56 41 1a 00 00 00 00 00 00 00";

TEST_F(ArchiveScramblerArchiveTest, DocumentedArchive_IsWhatTheContainerWritesAndReads)
{
    {
        // The inner block ends the archive object before the file is read back, so the comparison
        // sees the file as it is once the object is gone.
        pkg::PackageImpl archive(nullptr, pkg::PACKAGE_COMPRESSION_NONE);
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, {{"a", "hi"}});
    }
    EXPECT_EQ(fileBytes(path()), fromHex(OneEntryArchive));
    // Writing the expected bytes back checks the reading direction on its own: those exact bytes
    // load as entry "a" holding "hi".
    setFileBytes(path(), fromHex(OneEntryArchive));
    EXPECT_EQ(loadAll(path()), (Contents{{"a", "hi"}}));
}

} // namespace
