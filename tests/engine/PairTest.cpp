/*
 * Checks that a pair of a GUID and an int works as a hash key: equality needs both parts to match,
 * the hash matches fixed hand-worked values, and the pair can key a HashMap.
 */
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvanePair.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using GuidIndex = Korvane::Pair<Korvane::KGUID, int>;
using Traits = Korvane::HashTraits<GuidIndex>;

// The tests' two GUIDs differ only in their last hex digit, so the equality checks show that the
// whole GUID is compared.
Korvane::KGUID guid(const char *hex)
{
    Korvane::KGUID g;
    g.setString(hex);
    return g;
}

TEST(PairTest, EqualWhenBothPartsAre)
{
    const Korvane::KGUID a = guid("0100000002000000030000000400000005000000");
    const Korvane::KGUID b = guid("0100000002000000030000000400000005000001");
    EXPECT_EQ((GuidIndex{a, 3}), (GuidIndex{a, 3}));
    EXPECT_NE((GuidIndex{a, 3}), (GuidIndex{a, 4}));
    EXPECT_NE((GuidIndex{a, 3}), (GuidIndex{b, 3}));
    EXPECT_TRUE(Traits::equal({a, 3}, {a, 3}));
    EXPECT_FALSE(Traits::equal({a, 3}, {b, 3}));
}

// Answers worked out by hand from the mixing rule of GUID-and-integer keys (a double MurmurHash3
// finaliser of the integer, the add-shift combination with the GUID's words, the linear
// congruential step), not from the engine's helpers.
TEST(PairTest, GuidIntegerHashMatchesTheFixedRule)
{
    struct Case
    {
        const char *guid;
        int index;
        uint32_t hash;
    };
    // Any change to the mixing rule shifts these values, and they must then be worked out again by
    // hand, including for the negative index.
    const Case cases[] = {
        {"0000000000000000000000000000000000000000", 0, 0xa0a876e4u},
        {"0100000002000000030000000400000005000000", 7, 0xa789903eu},
        {"5c000000000000000000000000000000000001a0", -1, 0xf79448a6u},
        {"ffffffffffffffffffffffffffffffffffffffff", 123456, 0xd4190575u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Traits::hash({guid(c.guid), c.index}), c.hash) << c.guid << " " << c.index;
}

TEST(PairTest, KeysAHashMap)
{
    Korvane::HashMap<GuidIndex, int> map;
    const Korvane::KGUID a = guid("0100000002000000030000000400000005000000");
    map[{a, 0}] = 1;
    map[{a, 1}] = 2;
    // operator[] finds the existing {a, 0} entry here, so += turns 1 into 11 without adding a
    // third key.
    map[{a, 0}] += 10;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.value({a, 0}), 11);
    EXPECT_EQ(map.value({a, 1}), 2);
    EXPECT_FALSE(map.contains({Korvane::KGUID(), 0}));
}

} // namespace
