/*
 * Tests KGUID, a 20-byte identifier, through its public calls. It checks the 40-hex-digit text
 * form, validity, the hash built from 32-bit words and the byte-wise order. It also checks GUIDs
 * made with SHA-1 from virtual paths, random generation, and registration as a Qt meta-type.
 */
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>

#include <QCryptographicHash>
#include <QSet>
#include <QVariant>

#include <gtest/gtest.h>

using Korvane::KGUID;

TEST(GUID, Text_RoundTripsLowerCaseBytesInOrder)
{
    // Two hex digits per byte, in order: "5c" is byte 0, "a0" byte 18 and "01" byte 19.
    const char *text = "5c0000000000000000000000000000000000a001";
    KGUID guid;
    ASSERT_TRUE(guid.setString(text));
    EXPECT_TRUE(guid.isValid());
    EXPECT_EQ(guid.getBytes()[0], 0x5c);
    EXPECT_EQ(guid.getBytes()[18], 0xa0);
    EXPECT_EQ(guid.getBytes()[19], 0x01);
    // makeString writes lower-case digits, so the text comes back unchanged.
    EXPECT_STREQ(guid.makeString().get(), text);

    KGUID upper;
    ASSERT_TRUE(upper.setString("5C0000000000000000000000000000000000A001"));
    // Upper-case digits parse to the same bytes.
    EXPECT_EQ(upper, guid);
}

TEST(GUID, SetString_JunkGivesEmptyAndFalse)
{
    const char *junk[] = {
        nullptr,
        "",
        "5c0000000000000000000000000000000000a00",   // 39 digits
        "5c0000000000000000000000000000000000a0011", // 41 digits
        "5c000000000000000000000000000000000000g1",  // non-hex
        "5c00000000000000000000 000000000000000a01", // blank
        "guid://5c0000000000000000000000000000000000a001",
    };
    for (const char *text : junk) {
        // Each case starts from a valid GUID, so the check shows that a failed parse clears the
        // old value rather than keeping it.
        KGUID guid = KGUID::fromString("5c0000000000000000000000000000000000a001");
        EXPECT_FALSE(guid.setString(text)) << (text ? text : "(null)");
        EXPECT_FALSE(guid.isValid()) << (text ? text : "(null)");
    }
    KGUID zeros;
    // This text is well formed, so it parses, but the resulting GUID is not valid.
    EXPECT_TRUE(zeros.setString("0000000000000000000000000000000000000000"));
    EXPECT_FALSE(zeros.isValid());
    EXPECT_STREQ(KGUID::empty.makeString().get(), "0000000000000000000000000000000000000000");
}

TEST(GUID, Hash_CombinesWordsAndSeedsQHash)
{
    const KGUID guid = KGUID::fromString("0100000002000000030000000400000005000000");
    EXPECT_EQ(guid.getWord(0), 1u);
    EXPECT_EQ(guid.getWord(4), 5u);
    // Words are read low byte first, so "01000000" is word 0 = 1. Traced: (1^2)<<5 = 96, then
    // 96^3^4^5 = 98.
    EXPECT_EQ(guid.hash(), ((1u ^ 2u) << 5) ^ 3u ^ 4u ^ 5u);
    // The seed is XORed in: 98 ^ 7 = 101.
    EXPECT_EQ(qHash(guid, 7u), guid.hash() ^ 7u);
}

TEST(GUID, Order_IsByteWise)
{
    const KGUID low = KGUID::fromString("00000000000000000000000000000000000000ff");
    const KGUID high = KGUID::fromString("0100000000000000000000000000000000000000");
    // The first bytes, 00 against 01, decide the order, even though low's last byte is ff.
    EXPECT_LT(low, high);
    EXPECT_FALSE(high < low);
    EXPECT_NE(low, high);
}

TEST(GUID, FromVirtualPath_IsSha1OfFilePrefixAndKeepsCase)
{
    // The hash input is "file:" followed by the virtual path.
    const QByteArray expected = QCryptographicHash::hash("file:textures/stripes.png", QCryptographicHash::Sha1);
    const KGUID guid = KGUID::fromVirtualPath("textures/stripes.png");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(guid.getBytes()), 20), expected);
    // Paths that differ only in case give different GUIDs.
    EXPECT_NE(KGUID::fromVirtualPath("Data/x"), KGUID::fromVirtualPath("data/x"));
}

TEST(GUID, Generate_GivesDistinctValidGuids)
{
    QSet<KGUID> seen;
    for (int i = 0; i < 100; ++i) {
        const KGUID guid = KGUID::generate();
        EXPECT_TRUE(guid.isValid());
        seen.insert(guid);
    }
    // All 100 generated GUIDs are distinct.
    EXPECT_EQ(seen.size(), 100);
}

TEST(GUID, MetaType_IsRegisteredUnderEngineName)
{
    EXPECT_EQ(QMetaType::type("Korvane::KGUID"), qMetaTypeId<KGUID>());
    const KGUID guid = KGUID::generate();
    EXPECT_EQ(QVariant::fromValue(guid).value<KGUID>(), guid);
}
