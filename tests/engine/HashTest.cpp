/*
 * Checks Korvane's hash set (Hash) and map (HashMap) by looking inside them. Helpers turn an
 * iterator into a slot position and copy out the control bytes, so a test can say which position
 * an entry takes and which byte an erase leaves behind. PlacedKey lets a test choose each key's
 * hash, and so its position and its collisions. TestGuid and the makeKey specialisations bring
 * keys of other hash widths. After fixed hash values, growth, reserve, erase marking, compaction,
 * wrap-around at the sentinel, iteration, copies and moves, a parameterised suite runs random
 * operations against std::unordered_map and std::unordered_set under both reallocation policies.
 */
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/testing/MemoryPolicy.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Korvane::testing::ReallocatePolicy;
using Korvane::testing::ScopedReallocatePolicy;

// A 20-byte key hashed like the engine's GUIDs: ((w0 ^ w1) << 5) ^ w2 ^ w3 ^ w4.
struct TestGuid
{
    // Five words make up the 20-byte key; HashTraits<TestGuid> below mixes all of them, and
    // operator== compares them in order.
    uint32_t w[5];

    friend bool operator==(const TestGuid &a, const TestGuid &b) { return std::equal(a.w, a.w + 5, b.w); }
};

// A key whose hash is chosen by the test, so entries land on known positions and collide at will.
struct PlacedKey
{
    // Only id takes part in equality, so two keys with the same hash and different ids collide
    // without being equal, and a lookup must walk past one to reach the other.
    int id;
    // Returned unchanged as the key's hash; for a 16-slot table the tests take hash % 16 as the
    // home position, so hash 5 starts probing at position 5.
    uint32_t hash;

    friend bool operator==(const PlacedKey &a, const PlacedKey &b) { return a.id == b.id; }
};

} // namespace

namespace Korvane {

template <>
struct HashTraits<TestGuid>
{
    using HashType = uint32_t;
    // Worked example from the KnownKeys test: w0 ^ w1 = 0x0404040c, shifted left by 5 gives
    // 0x80808180; w2 ^ w3 ^ w4 = 0x15161708; their xor is the expected 0x95969688. The shift drops
    // the top five bits of w0 ^ w1.
    static uint32_t hash(const TestGuid &g) { return ((g.w[0] ^ g.w[1]) << 5) ^ g.w[2] ^ g.w[3] ^ g.w[4]; }
    static bool equal(const TestGuid &a, const TestGuid &b) { return a == b; }
};

template <>
struct HashTraits<PlacedKey>
{
    using HashType = uint32_t;
    // Passing the chosen hash straight through is what lets tests pin positions; equality still
    // goes by id, matching StdHashOfPlaced further down.
    static uint32_t hash(const PlacedKey &key) { return key.hash; }
    static bool equal(const PlacedKey &a, const PlacedKey &b) { return a == b; }
};

} // namespace Korvane

namespace {

using Korvane::Hash;
using Korvane::HashMap;
using Korvane::HashTraits;

// Control byte values compared byte for byte with getControls(): Empty and Deleted are what the
// erase tests below expect an erased position to hold, and Sentinel marks the last position of the
// block.
constexpr uint8_t Empty = 0x80;
constexpr uint8_t Deleted = 0xfe;
constexpr uint8_t Sentinel = 0xff;

// A 16-byte plain value used only to pin the slot size of a map from uint64_t.
struct Bytes16
{
    uint64_t a, b;
};

// The slot sizes the engine libraries rely on.
static_assert(sizeof(Korvane::hash_detail::MapSlot<int, QVariant>) == 24);
// These checks run at compile time, so a change in slot or table layout stops the build of the
// tests instead of failing one of them.
static_assert(sizeof(Korvane::hash_detail::MapSlot<uint64_t, Bytes16>) == 32);
static_assert(sizeof(Korvane::hash_detail::SetSlot<TestGuid>) == 24);
static_assert(sizeof(Korvane::hash_detail::MapSlot<TestGuid, Korvane::Vector<int>>) == 40);
static_assert(sizeof(Korvane::hash_detail::MapSlot<Korvane::String, TestGuid>) == 56);
// A table of either kind is 16 bytes whatever its key and value types, so its entries live in
// storage it allocates, as the null controls of an unused table show.
static_assert(sizeof(Hash<int>) == 16 && sizeof(HashMap<Korvane::String, TestGuid>) == 16);
// HashSet is no separate container but Hash with unsigned int as its second argument.
static_assert(std::is_same_v<Korvane::HashSet<int>, Hash<int, unsigned int>>);
// 64-bit integers and pointers get 64-bit hashes, unlike the 32-bit ones of TestGuid and
// PlacedKey; the wrap test widens every hash to uint64_t before taking % 16.
static_assert(std::is_same_v<HashTraits<int64_t>::HashType, uint64_t> && std::is_same_v<HashTraits<int *>::HashType, uint64_t>);

template <typename Table>
size_t positionOf(const Table &table, typename Table::const_iterator it)
{
    // The distance from the first control byte to the iterator's control byte is what the tests
    // call the entry's position. It needs an iterator to a real entry of a table with storage,
    // since getControls() is null before the first insert.
    return size_t(it.control() - table.getControls());
}

template <typename Table>
std::vector<uint8_t> controlsOf(const Table &table)
{
    const uint8_t *c = table.getControls();
    // Copies capacity + 16 bytes: the bytes past the capacity mirror the first positions (byte 16
    // mirrors byte 0 in a 16-slot table, as the sentinel erase test checks), so comparisons cover
    // the mirror too.
    return std::vector<uint8_t>(c, c + table.getCapacity() + 16);
}

// Every byte empty but the sentinel: the state of a reset table.
std::vector<uint8_t> resetControls(size_t capacity)
{
    // For capacity 16 this gives 32 bytes, all Empty except index 15; the mirrored bytes 16 to 31
    // stay Empty too, so a reset must clear them as well.
    std::vector<uint8_t> bytes(capacity + 16, Empty);
    bytes[capacity - 1] = Sentinel;
    return bytes;
}

// Inserts 0 to n − 1 in order, giving exactly n distinct keys, which the growth and iteration
// counts depend on.
Hash<int> setOf(int n)
{
    Hash<int> set;
    for (int i = 0; i < n; ++i)
        set.insert(i);
    return set;
}

// Pinned hash values: a change to any hash function moves entries to other positions, and these
// expectations catch it first. char(-1) hashes like int −1, and the pairs {1, 2} and {2, 1}
// differ, so the pair hash depends on order.
TEST(HashFunctions, KnownKeys_GiveFixedHashes)
{
    EXPECT_EQ(HashTraits<int>::hash(0), 0x0de5c6a9u);
    EXPECT_EQ(HashTraits<int>::hash(1), 0xdd6a89d7u);
    EXPECT_EQ(HashTraits<int>::hash(-1), 0xfb58c23cu);
    EXPECT_EQ(HashTraits<unsigned>::hash(123456789u), 0x6ad6cf46u);
    EXPECT_EQ(HashTraits<char>::hash(char(-1)), 0xfb58c23cu) << "a character is sign-extended";
    EXPECT_EQ(HashTraits<int64_t>::hash(0), 0x5a63d63c200ed140ull);
    EXPECT_EQ(HashTraits<int64_t>::hash(-1), 0x2a7ddd57fac819bcull);
    EXPECT_EQ(HashTraits<uint64_t>::hash(0x123456789abcdef0ull), 0x373f66cb988be996ull);
    EXPECT_EQ(HashTraits<const void *>::hash(reinterpret_cast<const void *>(1)), 0x3c65047eadf65e9eull);
    EXPECT_EQ((HashTraits<std::pair<int, int>>::hash({0, 0})), 0x00ecce8fu);
    EXPECT_EQ((HashTraits<std::pair<int, int>>::hash({1, 2})), 0x4833143bu);
    EXPECT_EQ((HashTraits<std::pair<int, int>>::hash({2, 1})), 0x2aaa5f5fu);
    EXPECT_EQ((HashTraits<std::pair<int, int>>::hash({-1, 7})), 0xd1e37460u);
    EXPECT_EQ(HashTraits<TestGuid>::hash({{0x01020304, 0x05060708, 0x090a0b0c, 0x0d0e0f10, 0x11121314}}), 0x95969688u);
}

// Rehashes and copies place entries through a reciprocal instead of a division.
TEST(HashFunctions, Reducer_MatchesModulo)
{
    // A fixed seed keeps the random hashes the same on every run, so a failure reproduces.
    std::mt19937_64 random(5);
    // Every divisor is a multiple of 16, as capacities are, ranging from the smallest table up to
    // just under 2^32.
    const uint64_t divisors[] = {16, 48, 1474704, 0x80000010ull, 0xfffffff0ull};
    for (const uint64_t n : divisors) {
        const Korvane::hash_detail::Reducer reduce(n);
        // Values on each side of n and 2n, and at the top of the 64-bit range, where an off-by-one
        // in the reciprocal would show.
        std::vector<uint64_t> hashes = {0, 1, n - 1, n, n + 1, 2 * n - 1, 0xffffffffull, ~uint64_t(0), ~uint64_t(0) - n};
        // Odd steps add full 64-bit values, even steps values below 2^32, since a hash may have
        // either width.
        for (int i = 0; i < 1000; ++i)
            hashes.push_back(i % 2 ? random() : random() >> 32);
        for (const uint64_t h : hashes)
            ASSERT_EQ(reduce(h), h % n) << h << " mod " << n;
    }
}

// A default-constructed table owns no storage: lookup, removal and iteration must all cope with
// null controls, and only the first insert allocates, at 16 positions.
TEST(HashGrowth, NewTable_HasNoStorageUntilFirstInsert)
{
    Hash<int> set;
    EXPECT_EQ(set.getControls(), nullptr);
    EXPECT_FALSE(set.contains(7));
    EXPECT_EQ(set.find(7), set.end());
    EXPECT_FALSE(set.remove(7));
    EXPECT_EQ(set.begin(), set.end());
    set.insert(7);
    EXPECT_EQ(set.getCapacity(), 16u);
    EXPECT_TRUE(set.contains(7));
}

// A capacity holds entries while they stay below 85% of it: 13 < 13.6 fits in 16, and 80 × 0.85 =
// 68, so 67 fit and the 68th grows the table. Each next capacity is the last times 1.5 rounded up
// to a multiple of 16: 16 → 24 → 32, 48 → 72 → 80, 80 → 120 → 128.
TEST(HashGrowth, Inserting_GrowsAt85PercentByHalf)
{
    const struct
    {
        int entries;
        unsigned capacity;
    } cases[] = {{1, 16}, {13, 16}, {14, 32}, {27, 32}, {28, 48}, {40, 48}, {41, 80}, {67, 80}, {68, 128}};
    for (const auto &c : cases) {
        const Hash<int> set = setOf(c.entries);
        EXPECT_EQ(set.getCapacity(), c.capacity) << c.entries << " entries";
        for (int i = 0; i < c.entries; ++i)
            EXPECT_TRUE(set.contains(i)) << i;
        // The next key was never inserted, so a hit here would mean a lookup matched the wrong
        // entry.
        EXPECT_FALSE(set.contains(c.entries));
    }
}

// reserve(n) gives the smallest multiple of 16 whose 85% reaches n: 14 / 0.85 ≈ 16.5 needs 32, 68
// / 0.85 is exactly 80, and 1000 / 0.85 ≈ 1176.5 needs 1184 = 74 × 16; reserve(0) allocates
// nothing.
TEST(HashGrowth, Reserve_GivesRoomAt85Percent)
{
    const struct
    {
        size_t entries;
        unsigned capacity;
    } cases[] = {{0, 0}, {1, 16}, {13, 16}, {14, 32}, {68, 80}, {1000, 1184}};
    for (const auto &c : cases) {
        Hash<int> set;
        set.reserve(c.entries);
        EXPECT_EQ(set.getCapacity(), c.capacity) << c.entries;
        // Only n − 1 keys go in: an 80-slot table grows at its 68th entry (growth test above), so
        // the check stops one short of the reserved count.
        for (int i = 0; i + 1 < int(c.entries); ++i)
            set.insert(i);
        EXPECT_EQ(set.getCapacity(), c.capacity) << "no growth before the last reserved entry";
    }
    Hash<int> set = setOf(40);
    // 40 entries already sit in 48 positions, more than 10 would need, and the table keeps them.
    set.reserve(10);
    EXPECT_EQ(set.getCapacity(), 48u) << "reserve never shrinks";
}

// Positions are recorded before any re-insert, so if inserting a present key moved it or grew the
// table, the comparison would catch it.
TEST(HashGrowth, InsertingPresentKey_ReturnsItsSlotWithoutGrowing)
{
    Hash<int> set = setOf(13);
    std::vector<size_t> positions;
    for (int i = 0; i < 13; ++i)
        positions.push_back(positionOf(set, set.find(i)));
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(positionOf(set, set.insert(i)), positions[size_t(i)]);
    EXPECT_EQ(set.size(), 13u);
    EXPECT_EQ(set.getCapacity(), 16u);
}

// Both keys hash to 3, so the second takes position 4. The first erase must leave Deleted at 3
// because position 4 is full; erasing the last entry then rewrites every byte, the Deleted one
// included, to the reset state.
TEST(HashErase, OnlyEntry_ResetsEveryControlByteAndKeepsStorage)
{
    Hash<PlacedKey> set;
    set.insert({1, 3});
    set.insert({2, 3}); // collides, so the first erase leaves a deleted byte
    ASSERT_TRUE(set.remove({1, 3}));
    EXPECT_EQ(set.getControls()[3], Deleted);
    ASSERT_TRUE(set.remove({2, 3}));
    EXPECT_EQ(controlsOf(set), resetControls(16));
    EXPECT_EQ(set.getCapacity(), 16u);
    EXPECT_EQ(set.begin(), set.end());
    EXPECT_FALSE(set.contains({2, 3}));
}

// Erase writes Empty when the following byte is Empty and Deleted when it is full, so a lookup for
// the key behind it still walks on. Re-inserting {2, 5} probes from 5 and lands on the freed 6
// again.
TEST(HashErase, NextByte_DecidesBetweenEmptyAndDeleted)
{
    Hash<PlacedKey> set;
    set.insert({1, 5}); // position 5
    set.insert({2, 5}); // position 6
    set.insert({3, 9}); // position 9, so the table never empties
    set.remove({2, 5});
    EXPECT_EQ(set.getControls()[6], Empty) << "byte 7 is empty";
    set.insert({2, 5});
    set.remove({1, 5});
    EXPECT_EQ(set.getControls()[5], Deleted) << "byte 6 is full";
    EXPECT_TRUE(set.contains({2, 5}));
}

// In a 16-slot table byte 15 is the sentinel, so the probe from 14 skips it and goes on at 0.
// Erasing 14 treats position 0 as its next byte, finds it full and leaves Deleted; erasing 0 then
// finds byte 1 Empty and must clear the mirror at 16 as well.
TEST(HashErase, PositionBeforeSentinel_LooksAtPositionZeroNext)
{
    Hash<PlacedKey> set;
    set.insert({1, 14}); // position 14, the last slot
    set.insert({2, 14}); // the sentinel is skipped: position 0, mirrored at byte 16
    set.insert({3, 8});
    ASSERT_EQ(positionOf(set, set.find({2, 14})), 0u);
    EXPECT_EQ(set.getControls()[16], set.getControls()[0]);
    set.remove({1, 14});
    EXPECT_EQ(set.getControls()[14], Deleted);
    EXPECT_TRUE(set.contains({2, 14}));
    set.remove({2, 14});
    EXPECT_EQ(set.getControls()[0], Empty);
    EXPECT_EQ(set.getControls()[16], Empty);
}

TEST(HashErase, ChainWithManyDeletedBytes_IsCompactedInPlace)
{
    Hash<PlacedKey> set;
    // 60 / 0.85 ≈ 70.6, so the reservation gives 80 positions, and every key hashes to 0, making
    // one chain over positions 0 to 59.
    set.reserve(60);
    ASSERT_EQ(set.getCapacity(), 80u);
    for (int id = 0; id < 60; ++id)
        set.insert({id, 0}); // one chain over positions 0 to 59
    for (int id = 0; id < 32; ++id)
        set.remove({id, 0});
    // After 32 erasures positions 0 to 31 all hold Deleted, each because its next byte was still
    // full.
    EXPECT_EQ(set.getControls()[31], Deleted) << "32 deleted bytes are tolerated";
    const uint8_t *block = set.getControls();
    // The 33rd erasure compacts the chain within the same block: the 27 keys 33 to 59 move down to
    // positions 0 to 26, no Deleted byte remains, and 79 − 27 = 52 of the first 79 bytes are Empty
    // (byte 79 is the sentinel).
    set.remove({32, 0});
    EXPECT_EQ(set.getControls(), block);
    for (int id = 33; id < 60; ++id)
        EXPECT_EQ(positionOf(set, set.find({id, 0})), size_t(id - 33)) << id;
    const std::vector<uint8_t> bytes = controlsOf(set);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), Deleted), 0);
    EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 79, Empty), 79 - 27);
}

// Erasing all 30 keys one by one must end in the same bytes as a reset table, even though earlier
// erasures marked positions Deleted, and the storage stays allocated.
TEST(HashErase, EveryEntryErased_KeepsStorageAndBeginIsEnd)
{
    Hash<int> set = setOf(30);
    const unsigned capacity = set.getCapacity();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(set.remove(i));
    EXPECT_EQ(set.size(), 0u);
    EXPECT_EQ(set.getCapacity(), capacity);
    EXPECT_NE(set.getControls(), nullptr);
    EXPECT_EQ(set.begin(), set.end());
    EXPECT_EQ(controlsOf(set), resetControls(capacity));
}

// Keys of several types whose home is one of the last two positions of a 16-position table,
// so their probes wrap through the mirrored bytes to the start.
template <typename Key>
Key makeKey(int i);
template <>
int makeKey<int>(int i)
{
    return i;
}
template <>
uint64_t makeKey<uint64_t>(int i)
{
    // The number sits both in the low bits and from bit 40 up, so the 64-bit hash sees both halves
    // change.
    return uint64_t(i) << 40 | uint64_t(i);
}
template <>
TestGuid makeKey<TestGuid>(int i)
{
    // The first word changes with i through a multiplication and the second and fourth change with
    // it directly, so consecutive i give varying hashes for the loop below to sort by position.
    return {{uint32_t(i) * 2654435761u, uint32_t(i), 7, uint32_t(i) >> 3, 0x5c}};
}

// Empty fixture; the typed suite runs the test body once for each key type in WrapKeys.
template <typename Key>
class HashWrapTest : public ::testing::Test
{
};

using WrapKeys = ::testing::Types<int, uint64_t, TestGuid>;
// The empty argument takes gtest's default names: C++17 wants one for the macro's `...`.
TYPED_TEST_SUITE(HashWrapTest, WrapKeys, );

// Six keys homed at 14 or 15 and six homed elsewhere go into one 16-slot map (12 entries stay
// under the 13 that fit). Erasing tail[0], tail[2] and others[0] punches holes into the wrapped
// chains, and 40 more keys force a rehash; the other keys must be found after each step, and
// tail[2] must stay gone.
TYPED_TEST(HashWrapTest, KeysAtLastPositions_FoundAfterNeighbourErasureAndRehash)
{
    using Key = TypeParam;
    std::vector<Key> tail;
    std::vector<Key> others;
    // Runs until both lists hold six keys, taking keys from makeKey in order and dropping extras
    // for whichever list is already full.
    for (int i = 0; tail.size() < 6 || others.size() < 6; ++i) {
        const Key key = makeKey<Key>(i);
        // The home position as the tests define it for a 16-slot table.
        const uint64_t position = uint64_t(HashTraits<Key>::hash(key)) % 16;
        if (position >= 14 && tail.size() < 6)
            tail.push_back(key);
        else if (position < 14 && others.size() < 6)
            others.push_back(key);
    }
    HashMap<Key, int> map;
    for (size_t i = 0; i < tail.size(); ++i)
        map[tail[i]] = int(i);
    for (size_t i = 0; i < others.size(); ++i)
        map[others[i]] = 100 + int(i);
    ASSERT_EQ(map.getCapacity(), 16u);
    // Counts tail keys whose position ended below 14, that is, that wrapped through the sentinel
    // to the start.
    const auto wrapped = std::count_if(tail.begin(), tail.end(), [&](const Key &k) { return positionOf(map, map.find(k)) < 14; });
    EXPECT_GE(wrapped, 4) << "at most two fit before the sentinel";

    map.remove(tail[0]);
    map.remove(tail[2]);
    map.remove(others[0]);
    // Checking starts at 1 because tail[0] is erased; tail[2] is erased too and must give the
    // default −1.
    for (size_t i = 1; i < tail.size(); ++i)
        EXPECT_EQ(map.value(tail[i], -1), i == 2 ? -1 : int(i)) << i;

    // 40 new keys on top of the 9 left exceed the 13 a 16-slot table takes, so the map grows and
    // every entry is placed anew.
    for (int i = 0; i < 40; ++i)
        map[makeKey<Key>(1000 + i)] = i;
    ASSERT_GT(map.getCapacity(), 16u);
    for (size_t i = 1; i < tail.size(); ++i)
        EXPECT_EQ(map.value(tail[i], -1), i == 2 ? -1 : int(i)) << i;
    for (size_t i = 1; i < others.size(); ++i)
        EXPECT_EQ(map.value(others[i], -1), 100 + int(i)) << i;
}

// Removes every third key of 100, then checks that iteration goes by strictly rising position,
// visits each remaining key once, and that keys() lists them in the same order.
TEST(HashIteration, VisitsEveryEntryOnceInSlotOrder)
{
    Hash<int> set = setOf(100);
    for (int i = 0; i < 100; i += 3)
        set.remove(i);
    std::vector<int> seen;
    size_t last = 0;
    for (auto it = set.begin(); it != set.end(); ++it) {
        const size_t position = positionOf(set, it);
        // The first visited entry has nothing to compare with; every later one must sit at a
        // higher position.
        EXPECT_TRUE(seen.empty() || position > last) << "slot order";
        last = position;
        seen.push_back(*it);
    }
    EXPECT_EQ(seen.size(), set.size());
    std::sort(seen.begin(), seen.end());
    // The sorted visits must be exactly the i not divisible by 3, in order; k advances only on
    // those.
    for (size_t i = 0, k = 0; i < 100; ++i) {
        if (i % 3) {
            EXPECT_EQ(seen[k++], int(i));
        }
    }
    const Korvane::Vector<int> keys = set.keys();
    ASSERT_EQ(size_t(keys.size()), set.size());
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), set.begin()));
}

// erase hands back the entry iteration reaches next, here order[6], so a loop can erase while
// walking.
TEST(HashIteration, EraseByIterator_ReturnsNextEntry)
{
    Hash<int> set = setOf(20);
    std::vector<int> order(set.begin(), set.end());
    auto it = set.find(order[5]);
    it = set.erase(it);
    ASSERT_NE(it, set.end());
    EXPECT_EQ(*it, order[6]);
    EXPECT_FALSE(set.contains(order[5]));
    EXPECT_EQ(set.size(), 19u);
}

// 40 entries grow the map to 48; after 30 removals 10 are left. A copy is sized for its own 10
// entries, 16 positions, not the source's 48, and the source keeps its entries.
TEST(HashCopyMove, Copy_HoldsSameEntriesForItsOwnCapacity)
{
    HashMap<int, QString> map;
    for (int i = 0; i < 40; ++i)
        map[i] = QString::number(i);
    for (int i = 0; i < 30; ++i)
        map.remove(i);
    ASSERT_EQ(map.getCapacity(), 48u);
    const HashMap<int, QString> copy(map);
    EXPECT_EQ(copy.getCapacity(), 16u) << "reserve of 10 entries";
    EXPECT_EQ(copy.size(), 10u);
    for (int i = 30; i < 40; ++i)
        EXPECT_EQ(copy.value(i), QString::number(i));
    EXPECT_EQ(map.size(), 10u);

    HashMap<int, QString> assigned;
    assigned[99] = "x";
    // Assignment replaces the target's entries rather than merging them, so key 99 must be gone.
    assigned = copy;
    EXPECT_EQ(assigned.size(), 10u);
    EXPECT_FALSE(assigned.contains(99));

    // Copying a table that never allocated allocates nothing either.
    const HashMap<int, QString> emptyCopy{HashMap<int, QString>()};
    EXPECT_EQ(emptyCopy.getControls(), nullptr);
}

// A moved-from table owns no storage, size or capacity, and clear() and destroy() on it must be
// harmless. "7000021" is 7 × 1000003, one of the inserted keys.
TEST(HashCopyMove, Move_LeavesSourceWithoutStorage)
{
    Hash<Korvane::String> set;
    for (int i = 0; i < 20; ++i)
        set.insert(Korvane::String(std::to_string(i * 1000003).c_str()));
    Hash<Korvane::String> moved(std::move(set));
    EXPECT_EQ(set.getControls(), nullptr);
    EXPECT_EQ(set.size(), 0u);
    EXPECT_EQ(set.getCapacity(), 0u);
    set.clear();
    set.destroy();
    EXPECT_EQ(moved.size(), 20u);
    EXPECT_TRUE(moved.contains(Korvane::String("7000021")));

    // Move assignment drops the target's own entry, and the source again ends without storage.
    Hash<Korvane::String> target;
    target.insert(Korvane::String("old entry of the target"));
    target = std::move(moved);
    EXPECT_EQ(target.size(), 20u);
    EXPECT_FALSE(target.contains(Korvane::String("old entry of the target")));
    EXPECT_EQ(moved.getControls(), nullptr);
}

// Keys compare by content: case matters, and the empty string is a key of its own that a default
// String also finds.
TEST(HashKeys, StringKeys_CompareByContent)
{
    HashMap<Korvane::String, int> map;
    map[Korvane::String("short")] = 1;
    map[Korvane::String("a string longer than the inline buffer")] = 2;
    EXPECT_EQ(map.value(Korvane::String("short")), 1);
    EXPECT_EQ(map.value(Korvane::String("a string longer than the inline buffer")), 2);
    EXPECT_FALSE(map.contains(Korvane::String("Short")));
    EXPECT_FALSE(map.contains(Korvane::String("")));
    map[Korvane::String("")] = 3;
    EXPECT_EQ(map.value(Korvane::String()), 3);
}

// Views are equal by their bytes wherever those live, and a view one byte shorter is another key.
// Zero-length views over "xyz", a null QLatin1String and an empty literal are all one key, hence
// size 2.
TEST(HashKeys, Latin1Views_MatchBytesAtAnotherAddress)
{
    const QByteArray first("texture.png");
    const QByteArray second("texture.png");
    ASSERT_NE(first.constData(), second.constData());
    Hash<QLatin1String> set;
    set.insert(QLatin1String(first.constData(), first.size()));
    EXPECT_TRUE(set.contains(QLatin1String(second.constData(), second.size())));
    EXPECT_FALSE(set.contains(QLatin1String(second.constData(), second.size() - 1)));

    const char someText[] = "xyz";
    set.insert(QLatin1String(someText, 0));
    EXPECT_TRUE(set.contains(QLatin1String()));
    EXPECT_TRUE(set.contains(QLatin1String("", 0)));
    EXPECT_EQ(set.size(), 2u);
}

// Qt's own key types: QString lookups are case-sensitive, an invalid QModelIndex is a usable key,
// and a pair's order matters.
TEST(HashKeys, QtKeys_UseQtHashes)
{
    Hash<QString> strings;
    strings.insert(QStringLiteral("Data/a.mesh"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Data/a.mesh")));
    EXPECT_FALSE(strings.contains(QStringLiteral("data/a.mesh")));

    HashMap<QModelIndex, int> byIndex;
    byIndex[QModelIndex()] = 4;
    EXPECT_EQ(byIndex.value(QModelIndex()), 4);

    HashMap<std::pair<int, int>, int> byPair;
    byPair[{1, 2}] = 12;
    EXPECT_EQ(byPair.value({1, 2}), 12);
    EXPECT_FALSE(byPair.contains({2, 1}));
}

// operator[] inserts a default value for an absent key, insert overwrites a present key in its
// place, value() never inserts, and keys() and values() follow iteration order.
TEST(HashMap, Operations_FollowMapRules)
{
    HashMap<int, Korvane::Vector<int>> map;
    map[5].append(50);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map[7].size(), 0) << "an absent key gets a default value";
    EXPECT_EQ(map.size(), 2u);

    const size_t position = positionOf(map, map.find(5));
    map.insert(5, Korvane::Vector<int>{1, 2});
    EXPECT_EQ(positionOf(map, map.find(5)), position) << "insert keeps the place of a present key";
    // get is called only for present keys; for an absent one it asserts (death test below).
    EXPECT_EQ(map.get(5).size(), 2);
    EXPECT_EQ(map.value(9).size(), 0);
    EXPECT_EQ(map.value(9, Korvane::Vector<int>{3}).size(), 1);
    EXPECT_FALSE(map.contains(9)) << "value inserts nothing";

    auto it = map.find(5);
    EXPECT_EQ(it.key(), 5);
    EXPECT_EQ(it.value().size(), 2);
    EXPECT_EQ(it->size(), 2);

    const Korvane::Vector<int> keys = map.keys();
    const Korvane::Vector<Korvane::Vector<int>> values = map.values();
    ASSERT_EQ(keys.size(), 2);
    ASSERT_EQ(values.size(), 2);
    int i = 0;
    for (auto entry = map.begin(); entry != map.end(); ++entry, ++i) {
        EXPECT_EQ(keys[size_t(i)], entry.key());
        EXPECT_EQ(values[size_t(i)].size(), entry->size());
    }

    // clear empties the map but keeps its 16 positions; destroy also frees them, back to null
    // controls.
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.getCapacity(), 16u);
    map.destroy();
    EXPECT_EQ(map.getControls(), nullptr);
}

// 13 entries fill 16 positions, so the 14th triggers the rehash to 32. Under the Roomy policy the
// block must grow at the same address, and every entry must survive being placed anew.
TEST(HashRehash, RoomyAllocator_GrowsInPlace)
{
    const ScopedReallocatePolicy policy(ReallocatePolicy::Roomy);
    HashMap<int, Korvane::String> map;
    for (int i = 0; i < 13; ++i)
        map[i] = Korvane::String(std::to_string(i).c_str());
    const uint8_t *before = map.getControls();
    map[13] = Korvane::String("thirteen, long enough for the heap");
    ASSERT_EQ(map.getCapacity(), 32u);
    EXPECT_EQ(map.getControls(), before) << "the block grew at the same address";
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(map.value(i), Korvane::String(std::to_string(i).c_str()));
    EXPECT_EQ(map.value(13), Korvane::String("thirteen, long enough for the heap"));
}

// Under the Never policy the grown table must end up at another address, with every entry carried
// over.
TEST(HashRehash, NeverAllocator_MovesToNewBlock)
{
    const ScopedReallocatePolicy policy(ReallocatePolicy::Never);
    Hash<int> set = setOf(13);
    const uint8_t *before = set.getControls();
    set.insert(13);
    EXPECT_NE(set.getControls(), before);
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(set.contains(i));
}

// Random operations against the standard containers, with both kinds of rehash.
class HashDifferentialTest : public ::testing::TestWithParam<ReallocatePolicy>
{
protected:
    // Runs `operations` random steps on the table under test and on the standard container side by
    // side, with keys made from numbers below keyRange, and stops at the first step where they
    // disagree.
    template <typename Map, typename Reference, typename MakeKey>
    void runMap(MakeKey makeKey, int keyRange, int operations)
    {
        // Holds the reallocation policy for the whole run, so every rehash in it takes that path.
        const ScopedReallocatePolicy policy(GetParam());
        // Fixed seed: a failing step number reproduces on every run.
        std::mt19937 random(20240611);
        Map map;
        Reference reference;
        for (int step = 0; step < operations; ++step) {
            const auto key = makeKey(int(random() % unsigned(keyRange)));
            // Of 100: 45 assign, 25 remove by key, 5 erase by iterator, 23 look up, 1 copy then
            // move back, and the last 1 clears in one case of 8.
            const unsigned op = random() % 100;
            if (op < 45) {
                const int value = int(random());
                map[key] = value;
                reference[key] = value;
            } else if (op < 70) {
                // remove reports whether the key was present, which must match whether erase
                // removed an element.
                ASSERT_EQ(map.remove(key), reference.erase(key) == 1) << step;
            } else if (op < 75) {
                auto it = map.find(key);
                if (it != map.end())
                    map.erase(it);
                reference.erase(key);
            } else if (op < 98) {
                const auto found = reference.find(key);
                ASSERT_EQ(map.contains(key), found != reference.end()) << step;
                if (found != reference.end()) {
                    ASSERT_EQ(map.get(key), found->second) << step;
                }
            } else if (op < 99) {
                // The copy is built at its own capacity and moved back, so both copying and move
                // assignment run mid-sequence.
                Map copy(map);
                map = std::move(copy);
            } else if (random() % 8 == 0) {
                map.clear();
                reference.clear();
            }
            ASSERT_EQ(size_t(map.size()), reference.size()) << step;
            // A full comparison walks every entry, so it runs every 997 steps and once at the end;
            // sizes are compared at every step.
            if (step % 997 == 0)
                expectSameMap(map, reference);
        }
        expectSameMap(map, reference);
    }

    // Same scheme for sets: 50 insert, 30 remove, 19 look up and 1 copy-assign from a copy;
    // contents are compared once at the end.
    template <typename Set, typename Reference, typename MakeKey>
    void runSet(MakeKey makeKey, int keyRange, int operations)
    {
        const ScopedReallocatePolicy policy(GetParam());
        std::mt19937 random(977);
        Set set;
        Reference reference;
        for (int step = 0; step < operations; ++step) {
            const auto key = makeKey(int(random() % unsigned(keyRange)));
            const unsigned op = random() % 100;
            if (op < 50) {
                set.insert(key);
                reference.insert(key);
            } else if (op < 80) {
                ASSERT_EQ(set.remove(key), reference.erase(key) == 1) << step;
            } else if (op < 99) {
                ASSERT_EQ(set.contains(key), reference.count(key) == 1) << step;
            } else {
                const Set copy(set);
                set = copy;
            }
            ASSERT_EQ(size_t(set.size()), reference.size()) << step;
        }
        size_t visited = 0;
        for (const auto &key : set) {
            EXPECT_EQ(reference.count(key), 1u);
            ++visited;
        }
        EXPECT_EQ(visited, reference.size());
    }

    // Every entry the table visits must be in the reference with the same value, and the visit
    // count must equal the reference size; with unique keys that makes the contents equal.
    template <typename Map, typename Reference>
    static void expectSameMap(const Map &map, const Reference &reference)
    {
        size_t visited = 0;
        for (auto it = map.begin(); it != map.end(); ++it, ++visited) {
            const auto found = reference.find(it.key());
            ASSERT_NE(found, reference.end());
            ASSERT_EQ(*it, found->second);
        }
        ASSERT_EQ(visited, reference.size());
    }
};

struct StdHashOfString
{
    // Hashes the characters that get() and size() cover, so equal strings are one key in the
    // standard map.
    size_t operator()(const Korvane::String &s) const { return std::hash<std::string>()(std::string(s.get(), size_t(s.size()))); }
};

struct StdHashOfQString
{
    size_t operator()(const QString &s) const { return qHash(s); }
};

struct StdHashOfPlaced
{
    // Must agree with PlacedKey's equality, which looks only at id.
    size_t operator()(const PlacedKey &k) const { return std::hash<int>()(k.id); }
};

TEST_P(HashDifferentialTest, IntMap_MatchesStdUnorderedMap)
{
    runMap<HashMap<int, int>, std::unordered_map<int, int>>([](int i) { return i; }, 3000, 40000);
}

TEST_P(HashDifferentialTest, Int64Map_MatchesStdUnorderedMap)
{
    runMap<HashMap<int64_t, int>, std::unordered_map<int64_t, int>>(
        [](int i) { return int64_t(i) * 0x100000001ll - 77; }, 2000, 30000);
}

TEST_P(HashDifferentialTest, StringMap_MatchesStdUnorderedMap)
{
    runMap<HashMap<Korvane::String, int>, std::unordered_map<Korvane::String, int, StdHashOfString>>(
        [](int i) { return Korvane::String(("asset/" + std::to_string(i * 7919)).c_str()); }, 1500, 20000);
}

// Few distinct hashes make long chains full of deleted bytes, which erasing cleans in place.
TEST_P(HashDifferentialTest, CollidingKeys_MatchStdUnorderedMap)
{
    // 400 keys share 37 hashes, 0 to 180 in steps of 5, about 11 keys each.
    runMap<HashMap<PlacedKey, int>, std::unordered_map<PlacedKey, int, StdHashOfPlaced>>(
        [](int i) { return PlacedKey{i, uint32_t(i % 37) * 5}; }, 400, 30000);
}

TEST_P(HashDifferentialTest, IntSet_MatchesStdUnorderedSet)
{
    runSet<Hash<int>, std::unordered_set<int>>([](int i) { return i * 3; }, 3000, 40000);
}

TEST_P(HashDifferentialTest, QStringSet_MatchesStdUnorderedSet)
{
    runSet<Hash<QString>, std::unordered_set<QString, StdHashOfQString>>([](int i) { return QString::number(i, 36); }, 1500, 20000);
}

// Empty prefix; the name generator gives each run the suffix Never or Roomy.
INSTANTIATE_TEST_SUITE_P(, HashDifferentialTest,
                         ::testing::Values(ReallocatePolicy::Never, ReallocatePolicy::Roomy),
                         [](const ::testing::TestParamInfo<ReallocatePolicy> &info) {
                             return info.param == ReallocatePolicy::Never ? std::string("Never") : std::string("Roomy");
                         });


TEST(HashDeathTest, GetOfMissingKey_Asserts)
{
    HashMap<int, int> map;
    map[1] = 1;
    // Backslashes escape the parenthesis for gtest's regular expression; the message must name the
    // failed condition.
    EXPECT_DEATH(map.get(2), "ASSERTION FAILED: result \\(");
}

TEST(HashDeathTest, DereferencingEnd_Asserts)
{
    Hash<int> set = setOf(3);
    // Both dereferencing end() and erasing through it must abort, each with its own assertion
    // text.
    EXPECT_DEATH(*set.end(), "ASSERTION FAILED: ctrl_ \\(");
    EXPECT_DEATH(set.erase(set.end()), "ASSERTION FAILED: it.ctrl_ \\(");
}

} // namespace
