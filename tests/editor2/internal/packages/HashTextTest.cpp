/*
 * Checks the text form of pkg::HashWords. hashToString writes the eight 32-bit words as 64 hex
 * digits, and stringToHash reads them back one eight-character group at a time. The tests cover
 * the round trip in any letter case, how each group is parsed, and what happens on failure: the
 * words read before the failing group are stored and the later words keep their old values.
 */
#include <packages/HashText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the result out with get() so EXPECT_EQ compares plain std::string values.
std::string hashText(const pkg::HashWords &hash)
{
    return pkg::hashToString(hash).get();
}

TEST(HashTextTest, HashToString_WritesEightLowerCaseDigitsPerWord)
{
    const pkg::HashWords counting = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each word is zero-padded to eight digits, so 1 becomes "00000001", and eight words always
    // make 64 characters.
    EXPECT_EQ(hashText(counting), "0000000100000002000000030000000400000005000000060000000700000008");
    const pkg::HashWords letters = {0xDEADBEEFu, 0xABCu, 0, 0xFFFFFFFFu, 0x10, 0x0F0F0F0Fu, 0x80000000u, 0x7u};
    EXPECT_EQ(hashText(letters), "deadbeef00000abc00000000ffffffff000000100f0f0f0f8000000000000007");
}

TEST(HashTextTest, StringToHash_ReadsEitherCaseAndGivesBackWhatHashToStringWrote)
{
    const pkg::HashWords expected = {0xDEADBEEFu, 0xABCu, 0, 0xFFFFFFFFu, 0x10, 0x0F0F0F0Fu, 0x80000000u, 0x7u};
    // The third and fourth literals have no comma between them, so they join into one string with
    // text after the 64th character, which shows that only the first 64 characters are read.
    for (const char *text : {"deadbeef00000abc00000000ffffffff000000100f0f0f0f8000000000000007",
                             "DEADBEEF00000ABC00000000FFFFFFFF000000100F0F0F0F8000000000000007",
                             "DeadBeef00000aBc00000000fFfFfFfF000000100f0F0f0F8000000000000007"
                             "characters past sixty-four are not read"}) {
        pkg::HashWords hash = {};
        ASSERT_TRUE(pkg::stringToHash(Korvane::String(text), hash)) << text;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(hash[k], expected[k]) << text << " word " << k;
        // Writing the parsed words again gives the lower-case text whatever case was read.
        EXPECT_EQ(hashText(hash), hashText(expected));
    }
}

TEST(HashTextTest, StringToHash_ReadsEachGroupAsStrtoulDoes)
{
    // Group by group: trailing junk, blanks, sign, prefix, and a minus sign wrapping modulo 2^32.
    const std::string text = std::string("0000000g") + "  00001f" + "+0000abc" + "0x00ABCD" + "-0000001" + "7zzzzzzz"
                             + "00000000" + "ffffffff";
    // Traced group by group: "0000000g" stops at g giving 0, "  00001f" skips the blanks giving
    // 0x1F, "+0000abc" gives 0xABC, "0x00ABCD" accepts the prefix giving 0xABCD, "-0000001"
    // negates 1 to 0xFFFFFFFF, and "7zzzzzzz" gives 7.
    const pkg::HashWords expected = {0, 0x1F, 0xABC, 0xABCD, 0xFFFFFFFFu, 7, 0, 0xFFFFFFFFu};
    pkg::HashWords hash = {};
    ASSERT_TRUE(pkg::stringToHash(Korvane::String(text.c_str()), hash));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(hash[k], expected[k]) << "word " << k;
}

TEST(HashTextTest, StringToHash_FailsOnAGroupWithoutANumberAndKeepsTheWordsBefore)
{
    struct Case
    {
        const char *name;
        std::string text;
        // Words stored before the failing group; the rest keep the marker.
        int stored;
    };
    const std::string valid = "0000000100000002000000030000000400000005000000060000000700000008";
    // In the short case, the 7-character third group reads as 3, so three words are stored, and
    // the missing fourth group fails. In the blank case, eight blanks hold no digit, so the group
    // fails after one word is stored.
    const Case cases[] = {
        {"empty", "", 0},
        {"short, last group read as far as it goes", valid.substr(0, 16) + "0000003", 3},
        {"non-hex first group", "zz" + valid.substr(2), 0},
        {"non-hex third group", valid.substr(0, 16) + "g0000003" + valid.substr(24), 2},
        {"blank group", valid.substr(0, 8) + "        " + valid.substr(16), 1},
        {"sign alone", valid.substr(0, 56) + "-xxxxxxx", 7},
    };
    // A nonzero marker separates words that were never written from words that were written as
    // zero.
    const uint32_t marker = 0x5A5A5A5Au;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pkg::HashWords hash = {marker, marker, marker, marker, marker, marker, marker, marker};
        EXPECT_FALSE(pkg::stringToHash(Korvane::String(c.text.c_str()), hash));
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(hash[k], k < c.stored ? uint32_t(k + 1) : marker) << "word " << k;
    }
}

} // namespace
