/*
 * Tests Vector, a growable array whose length and capacity use a chosen counter type, and
 * VectorStack, which adds an inline buffer used until the contents outgrow it. Explicit
 * instantiations compile every member for several counter types, and static_asserts pin the field
 * layout through a derived probe. Growth, copy, move, removal and append tests check exact
 * capacities and addresses; some run under two reallocation policies through the VectorPolicy
 * fixture. The Tracked element counts its lives and flags use after destruction, a randomized test
 * replays operations against std::vector, and death tests match the header's assertion text.
 */
#include <korvane/KorvaneVector.h>

#include <korvane/testing/MemoryPolicy.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

using Korvane::Vector;
using Korvane::VectorStack;
using Korvane::testing::ReallocatePolicy;
using Korvane::testing::ScopedReallocatePolicy;

// Every member must compile for the counters in use, not only those the tests call.
template class Korvane::Vector<int>;
// A 64-bit counter on one-byte elements, an unsigned char counter on pointers, and a VectorStack
// of std::string with a four-element buffer each compile in full.
template class Korvane::Vector<unsigned char, unsigned long long>;
template class Korvane::Vector<std::string *, unsigned char>;
template class Korvane::VectorStack<std::string, 4>;

namespace {

// Reaches the protected fields to pin their offsets.
template <typename Counter>
struct LayoutProbe : Vector<int, Counter>
{
    // offsetof on the derived probe reaches the protected fields. The asserts below require data
    // at 0, length at 8 and capacity at 12, so Vector<int> is a pointer followed by two 4-byte
    // counters, 16 bytes in all.
    static constexpr size_t dataOffset() { return offsetof(LayoutProbe, data); }
    static constexpr size_t lengthOffset() { return offsetof(LayoutProbe, length); }
    static constexpr size_t capacityOffset() { return offsetof(LayoutProbe, capacity); }
};

static_assert(sizeof(Vector<int>) == 16);
static_assert(LayoutProbe<int>::dataOffset() == 0);
static_assert(LayoutProbe<int>::lengthOffset() == 8);
static_assert(LayoutProbe<int>::capacityOffset() == 12);
// With a 64-bit counter, capacity moves to offset 16 and the vector grows to 24 bytes.
static_assert(sizeof(Vector<unsigned char, unsigned long long>) == 24);
static_assert(LayoutProbe<unsigned long long>::dataOffset() == 0);
static_assert(LayoutProbe<unsigned long long>::lengthOffset() == 8);
static_assert(LayoutProbe<unsigned long long>::capacityOffset() == 16);
// VectorStack places its buffer of N elements right after the Vector part with nothing in between,
// for example 16 + 64 * 4 = 272 bytes.
static_assert(sizeof(VectorStack<int, 64, int>) == 16 + 64 * 4);
static_assert(sizeof(VectorStack<std::string, 4>) == 16 + 4 * sizeof(std::string));
static_assert(sizeof(VectorStack<unsigned char, 8, unsigned long long>) == 24 + 8);

// Long enough to live on the heap, so a dangling copy shows up under AddressSanitizer.
std::string text(int i)
{
    return "element number " + std::to_string(i) + " with some padding";
}

template <typename T, size_t N, typename Counter>
bool usesInlineStorage(const VectorStack<T, N, Counter> &stack)
{
    // Storage is inline exactly when begin() points just past the Vector part, where the size
    // asserts above put the buffer.
    return reinterpret_cast<const char *>(stack.begin())
           == reinterpret_cast<const char *>(&stack) + sizeof(Vector<T, Counter>);
}

// An element that counts its lives and checks that nothing touches it once destroyed.
struct Tracked
{
    // guard holds alive from construction until the destructor writes dead. checked() reports a
    // gtest failure whenever a copy, move, assignment or destructor touches an element whose guard
    // is not alive.
    static constexpr uint32_t alive = 0xA11FEu;
    static constexpr uint32_t dead = 0xDEADu;
    // live counts elements currently alive and constructed counts every construction; the lifetime
    // test resets both before it starts.
    static inline int live = 0;
    static inline int constructed = 0;

    Tracked()
        : Tracked(0)
    {
    }

    Tracked(int v) // NOLINT: implicit so tests can append plain numbers
        : value(v)
    {
        born();
    }

    Tracked(const Tracked &other)
        : value(other.checked().value)
    {
        born();
    }

    // The moved-from element keeps -1, so a read of it by mistake shows up as -1 among the values.
    Tracked(Tracked &&other) noexcept
        : value(other.checked().value)
    {
        other.value = -1;
        born();
    }

    // Both sides are checked, since assigning into a destroyed slot is as wrong as reading from
    // one.
    Tracked &operator=(const Tracked &other)
    {
        checked();
        value = other.checked().value;
        return *this;
    }

    Tracked &operator=(Tracked &&other) noexcept
    {
        checked();
        value = other.checked().value;
        other.value = -1;
        return *this;
    }

    // The check comes before marking, so destroying an element twice fails the test.
    ~Tracked()
    {
        checked();
        guard = dead;
        --live;
    }

    const Tracked &checked() const
    {
        EXPECT_EQ(guard, alive) << "use of a destroyed element";
        return *this;
    }

    bool operator==(const Tracked &other) const { return value == other.value; }

    void born()
    {
        ++live;
        ++constructed;
    }

    int value;
    // The default initializer sets the guard in every constructor, including the delegating one.
    uint32_t guard = alive;
};

// Reading each value through checked() fails the test if any element still in the vector has been
// destroyed.
std::vector<int> valuesOf(const Vector<Tracked> &v)
{
    std::vector<int> values;
    for (const Tracked &item : v)
        values.push_back(item.checked().value);
    return values;
}

template <typename T>
std::vector<T> contentsOf(const Vector<T> &v)
{
    return std::vector<T>(v.begin(), v.end());
}

// Gives readable names to the parameterized instances. Natural is not instantiated below but keeps
// the switch complete.
std::string policyName(const ::testing::TestParamInfo<ReallocatePolicy> &info)
{
    switch (info.param) {
    case ReallocatePolicy::Never:
        return "Never";
    case ReallocatePolicy::Roomy:
        return "Roomy";
    case ReallocatePolicy::Natural:
        break;
    }
    return "Natural";
}

// Runs each test once with in-place growth always refused and once with it mostly granted.
class VectorPolicy : public ::testing::TestWithParam<ReallocatePolicy>
{
protected:
    // As a member, the guard applies the policy from before the test body until the fixture ends.
    ScopedReallocatePolicy policy_{GetParam()};
};

} // namespace

// The maximum size is the counter type's largest value: 2^31 - 1 for int and 2^64 - 1 for unsigned
// long long.
TEST(VectorLayout, MaxSize_IsLargestCounterValue)
{
    EXPECT_EQ(Vector<int>::getMaxSize(), size_t(2147483647));
    EXPECT_EQ((Vector<unsigned char, unsigned long long>::getMaxSize()), size_t(UINT64_MAX));
}

TEST(VectorGrowth, AppendOneByOne_FollowsGrowthRule)
{
    Vector<int> v;
    std::vector<int> capacities;
    for (int i = 0; i < 30; ++i) {
        v.append(i);
        if (capacities.empty() || capacities.back() != v.getCapacity())
            capacities.push_back(v.getCapacity());
    }
    // Each growth asks for n + n / 2 + 1, where n is the length needed: 1 gives 2, 3 gives 5, 6
    // gives 10, 11 gives 17, 18 gives 28, and 29 gives 44.
    EXPECT_EQ(capacities, (std::vector<int>{2, 5, 10, 17, 28, 44}));
    EXPECT_EQ(v.size(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(v[i], i);
}

// reserve applies the rule only when a request exceeds the capacity: 10 gives 16, and 8 over 7
// gives 13. It does nothing for 0 or for a request that is already met. allocate and resize ask
// for exactly the size, and a range append reserves for the whole range at once.
TEST(VectorGrowth, ReserveAndAllocate_GiveExpectedCapacity)
{
    struct Case
    {
        const char *name;
        int initialCapacity; // reached through allocate, which is exact
        std::function<void(Vector<int> &)> operation;
        int capacity;
    };
    const std::vector<Case> cases = {
        {"reserve 10 on empty", 0, [](Vector<int> &v) { v.reserve(10); }, 16},
        {"reserve 1 on empty", 0, [](Vector<int> &v) { v.reserve(1); }, 2},
        {"reserve 0 on empty", 0, [](Vector<int> &v) { v.reserve(0); }, 0},
        {"reserve within capacity", 7, [](Vector<int> &v) { v.reserve(7); }, 7},
        {"reserve beyond capacity", 7, [](Vector<int> &v) { v.reserve(8); }, 13},
        {"allocate is exact", 0, [](Vector<int> &v) { v.allocate(10); }, 10},
        {"allocate within capacity", 7, [](Vector<int> &v) { v.allocate(3); }, 7},
        {"resize is exact", 0, [](Vector<int> &v) { v.resize(9); }, 9},
        {"resize with value is exact", 0, [](Vector<int> &v) { v.resize(9, 1); }, 9},
        {"range append reserves", 0,
         [](Vector<int> &v) {
             const std::vector<int> source(10, 1);
             v.append(source.begin(), source.end());
         },
         16},
    };
    for (const Case &c : cases) {
        Vector<int> v;
        // allocate is exact, so it sets the starting capacity directly; 0 keeps capacity 0.
        v.allocate(size_t(c.initialCapacity));
        c.operation(v);
        EXPECT_EQ(v.getCapacity(), c.capacity) << c.name;
    }
}

// Copy construction reserves by the rule, so 10 elements give 16, while assignment and an
// initializer list allocate exactly the length.
TEST(VectorGrowth, CopyConstructionAndAssignment_SlackOnlyOnConstruction)
{
    Vector<int> source;
    for (int i = 0; i < 10; ++i)
        source.append(i);

    const Vector<int> constructed(source);
    Vector<int> assigned;
    assigned = source;
    const Vector<int> fromList = {1, 2, 3};

    EXPECT_EQ(constructed.getCapacity(), 16);
    EXPECT_EQ(assigned.getCapacity(), 10);
    EXPECT_EQ(fromList.getCapacity(), 3);
    EXPECT_EQ(constructed, source);
    EXPECT_EQ(assigned, source);
}

// With a signed char counter the rule would ask for more than 127, so the capacity is capped at
// getMaxSize(), and all 127 appends succeed.
TEST(VectorGrowth, CapacityLimit_CapsAtMaxSize)
{
    Vector<char, signed char> v;
    for (int i = 0; i < 127; ++i)
        v.append(char(i));
    EXPECT_EQ(v.getCapacity(), 127);
    EXPECT_EQ(v.size(), 127);
}

// Only Roomy lets the allocator extend the block, so the data pointer stays put exactly then and
// moves under Never.
TEST_P(VectorPolicy, GrowInPlace_OnlyWhenAllocatorAllows)
{
    Vector<int> v = {1, 2};
    const int *before = v.begin();
    v.append(3);
    EXPECT_EQ(v.begin() == before, GetParam() == ReallocatePolicy::Roomy);
    EXPECT_EQ(contentsOf(v), (std::vector<int>{1, 2, 3}));

    // Inline storage is never offered to the allocator: outgrowing it always moves.
    VectorStack<int, 2> stack;
    stack.append(1);
    stack.append(2);
    stack.append(3);
    EXPECT_FALSE(usesInlineStorage(stack));
    // Three elements from a two-element buffer give 3 + 1 + 1 = 5.
    EXPECT_EQ(stack.getCapacity(), 5);
    EXPECT_EQ(contentsOf<int>(stack), (std::vector<int>{1, 2, 3}));
}

// The appended value is read from storage that the growth replaces, so the copy must be made
// before the old elements are destroyed.
TEST_P(VectorPolicy, AppendOwnElement_WhenFull_AppendsIntactCopy)
{
    Vector<std::string> strings = {text(0), text(1), text(2)};
    strings.append(strings[0]);
    strings.append(strings[1]); // fast path after the growth
    ASSERT_EQ(strings.size(), 5);
    EXPECT_EQ(strings[3], text(0));
    EXPECT_EQ(strings[4], text(1));

    Vector<int> ints = {7, 8};
    ints.append(ints.last());
    EXPECT_EQ(contentsOf(ints), (std::vector<int>{7, 8, 8}));

    VectorStack<std::string, 2> stack = {text(5), text(6)};
    stack.append(stack.first());
    EXPECT_EQ(contentsOf<std::string>(stack), (std::vector<std::string>{text(5), text(6), text(5)}));
}

// The element appended to a full vector is made in the new block first: when making it runs out
// of memory, the vector keeps its elements and block, and the new block goes (the leak check at
// the program's end sees it otherwise).
TEST(VectorGrowth, AppendWhenFull_ElementRunsOutOfMemory_VectorUnchanged)
{
    // Copies throw as one of memory out for its contents does, once the vector is full.
    static bool copies_fail = false;
    struct Element
    {
        explicit Element(int v)
            : value(v)
        {
        }
        Element(const Element &other)
            : value(other.value)
        {
            if (copies_fail)
                throw std::bad_alloc();
        }
        int value;
    };
    const ScopedReallocatePolicy policy(ReallocatePolicy::Never);
    Vector<Element> elements;
    // Fill exactly to capacity, so the next append has to grow.
    do
        elements.append(Element(elements.size()));
    while (elements.size() < elements.getCapacity());
    const Element *const block = elements.begin();
    const int size = elements.size();

    copies_fail = true;
    // Under Never the growth cannot stay in place, so the copy throws while the old and new blocks
    // both exist.
    EXPECT_THROW(elements.append(elements[0]), std::bad_alloc);
    copies_fail = false;
    EXPECT_EQ(elements.size(), size);
    EXPECT_EQ(elements.begin(), block);
    EXPECT_EQ(elements.last().value, size - 1);
}

// Appending the vector to itself reads from elements that growth is about to move.
TEST_P(VectorPolicy, AppendOwnVector_DoublesContents)
{
    Vector<std::string> v = {text(1), text(2), text(3)};
    v.append(v);
    EXPECT_EQ(contentsOf(v), (std::vector<std::string>{text(1), text(2), text(3), text(1), text(2), text(3)}));
}

// resize with a value makes every element equal to it, replacing the existing ones as well,
// whether it shrinks, grows, keeps the size or goes to zero.
TEST(VectorResize, WithValue_AllElementsEqualValue)
{
    struct Case
    {
        int from;
        int to;
    };
    for (const Case c : {Case{5, 3}, Case{2, 5}, Case{4, 4}, Case{3, 0}}) {
        Vector<std::string> v;
        for (int i = 0; i < c.from; ++i)
            v.append(text(i));
        v.resize(size_t(c.to), text(99));
        EXPECT_EQ(contentsOf(v), std::vector<std::string>(size_t(c.to), text(99))) << c.from << " -> " << c.to;
    }
}

// v[1] refers into the old block, which growing to 6 replaces, so the value must be copied before
// the elements move.
TEST(VectorResize, WithOwnElementAcrossReallocation_CopiesIt)
{
    Vector<std::string> v = {text(0), text(1)};
    v.resize(6, v[1]);
    EXPECT_EQ(contentsOf(v), std::vector<std::string>(6, text(1)));
}

// Without a value, new slots are default-constructed empty strings. Shrinking destroys the tail
// but keeps the capacity of 5 that the exact resize gave.
TEST(VectorResize, WithoutValue_DefaultConstructsAndDestroysTail)
{
    Vector<std::string> v = {text(0), text(1), text(2)};
    v.resize(5);
    EXPECT_EQ(contentsOf(v), (std::vector<std::string>{text(0), text(1), text(2), "", ""}));
    v.resize(1);
    EXPECT_EQ(contentsOf(v), (std::vector<std::string>{text(0)}));
    EXPECT_EQ(v.getCapacity(), 5);
}

// Every removal form keeps the capacity, which equals the start size because construction from a
// pointer range is exact. removeFast moves the last element into the gap, so order is not kept.
// erase returns the position after the removed range and works with std::remove.
TEST(VectorRemove, Cases_LeaveExpectedContents)
{
    using Strings = std::vector<std::string>;
    struct Case
    {
        const char *name;
        Strings start;
        std::function<void(Vector<std::string> &)> operation;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"remove two at 1", {"a", "b", "c", "d", "e"}, [](auto &v) { v.remove(1, 2); }, {"a", "d", "e"}},
        {"remove one at 0", {"a", "b", "c"}, [](auto &v) { v.remove(0); }, {"b", "c"}},
        {"remove tail", {"a", "b", "c"}, [](auto &v) { v.remove(1, 2); }, {"a"}},
        {"remove zero", {"a", "b"}, [](auto &v) { v.remove(1, 0); }, {"a", "b"}},
        {"remove last", {"a", "b", "c"}, [](auto &v) { v.remove(); }, {"a", "b"}},
        {"removeFast at 1", {"a", "b", "c", "d"}, [](auto &v) { v.removeFast(1); }, {"a", "d", "c"}},
        {"removeFast of last", {"a", "b", "c"}, [](auto &v) { v.removeFast(2); }, {"a", "b"}},
        {"erase middle", {"a", "b", "c", "d"},
         [](auto &v) { EXPECT_EQ(v.erase(v.begin() + 1, v.begin() + 3), v.begin() + 1); }, {"a", "d"}},
        {"erase empty range at end", {"a", "b"},
         [](auto &v) { EXPECT_EQ(v.erase(v.end(), v.end()), v.end()); }, {"a", "b"}},
        {"erase remove_if idiom", {"a", "b", "a", "c"},
         [](auto &v) { v.erase(std::remove(v.begin(), v.end(), "a"), v.end()); }, {"b", "c"}},
    };
    for (const Case &c : cases) {
        Vector<std::string> v(c.start.data(), c.start.data() + c.start.size());
        c.operation(v);
        EXPECT_EQ(contentsOf(v), c.expected) << c.name;
        EXPECT_EQ(v.getCapacity(), int(c.start.size())) << c.name;
    }
}

TEST(VectorRemove, TakeLast_ReturnsAndRemovesLast)
{
    Vector<std::string> v = {text(1), text(2)};
    EXPECT_EQ(v.takeLast(), text(2));
    EXPECT_EQ(contentsOf(v), (std::vector<std::string>{text(1)}));
}

// clear destroys the elements but keeps the block, so refilling up to the old capacity stays in
// the same storage.
TEST(VectorClear, KeepsCapacity_ReuseAllocatesNothing)
{
    Vector<std::string> v;
    for (int i = 0; i < 10; ++i)
        v.append(text(i));
    const int capacity = v.getCapacity();
    const std::string *storage = v.begin();

    v.clear();
    EXPECT_EQ(v.size(), 0);
    EXPECT_EQ(v.getCapacity(), capacity);
    for (int i = 0; i < capacity; ++i)
        v.append(text(i));
    EXPECT_EQ(v.begin(), storage);
    EXPECT_EQ(v.getCapacity(), capacity);
}

// destroy releases the block, leaving capacity 0 and a null begin(), so the next append starts
// growth over and gets 2.
TEST(VectorDestroy, Vector_LeavesNoStorage)
{
    Vector<std::string> v = {text(1), text(2)};
    v.destroy();
    EXPECT_EQ(v.size(), 0);
    EXPECT_EQ(v.getCapacity(), 0);
    EXPECT_EQ(v.begin(), nullptr);
    v.append(text(3));
    EXPECT_EQ(v.getCapacity(), 2);
}

// Contents up to N stay in the buffer, and a copy of a stack vector uses its own buffer too.
TEST(VectorStackStorage, SmallContents_StayInline)
{
    VectorStack<std::string, 4> stack;
    EXPECT_TRUE(usesInlineStorage(stack));
    EXPECT_EQ(stack.getCapacity(), 4);
    for (int i = 0; i < 4; ++i)
        stack.append(text(i));
    EXPECT_TRUE(usesInlineStorage(stack));

    const VectorStack<std::string, 4> copy(stack);
    EXPECT_TRUE(usesInlineStorage(copy));
    EXPECT_EQ(copy, stack);
}

// On a VectorStack that has moved to the heap, destroy returns it to its buffer with capacity N.
TEST(VectorStackStorage, DestroyAfterHeap_ReturnsToInlineStorage)
{
    VectorStack<std::string, 2> stack = {text(1), text(2), text(3)};
    EXPECT_FALSE(usesInlineStorage(stack));
    stack.destroy();
    EXPECT_TRUE(usesInlineStorage(stack));
    EXPECT_EQ(stack.size(), 0);
    EXPECT_EQ(stack.getCapacity(), 2);
    stack.append(text(4));
    EXPECT_TRUE(usesInlineStorage(stack));
}

// A buffer cannot be handed over, so moving out of one allocates exactly the source length, 3, and
// copies, and the source is left empty in its buffer. Move assignment into a vector with capacity
// 4 reuses that vector's block for the single element.
TEST(VectorMove, OutOfInlineStorage_AllocatesExactlySourceLength)
{
    VectorStack<std::string, 8> stack = {text(1), text(2), text(3)};
    const Vector<std::string> moved(std::move(stack));
    EXPECT_EQ(contentsOf(moved), (std::vector<std::string>{text(1), text(2), text(3)}));
    EXPECT_EQ(moved.getCapacity(), 3);
    EXPECT_EQ(stack.size(), 0); // NOLINT(bugprone-use-after-move): the state is specified
    EXPECT_TRUE(usesInlineStorage(stack));

    VectorStack<std::string, 8> again = {text(4)};
    Vector<std::string> target = {text(5), text(6), text(7), text(8)};
    target = std::move(again);
    EXPECT_EQ(contentsOf(target), (std::vector<std::string>{text(4)}));
    EXPECT_EQ(target.getCapacity(), 4); // allocate keeps enough room
    EXPECT_EQ(again.size(), 0);         // NOLINT(bugprone-use-after-move)
}

// A heap block changes owner on a move, and the source is left with null storage and capacity 0,
// even when the source is a VectorStack.
TEST(VectorMove, OfHeapBlock_TakesStorage)
{
    Vector<std::string> source = {text(1), text(2)};
    const std::string *storage = source.begin();

    Vector<std::string> moved(std::move(source));
    EXPECT_EQ(moved.begin(), storage);
    EXPECT_EQ(source.begin(), nullptr); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.getCapacity(), 0);

    VectorStack<std::string, 1> target = {text(3)};
    // target gives up its inline element and takes moved's heap block.
    target = std::move(moved);
    EXPECT_EQ(target.begin(), storage);
    EXPECT_EQ(moved.size(), 0); // NOLINT(bugprone-use-after-move)

    VectorStack<std::string, 1> stackTarget(std::move(target));
    EXPECT_EQ(stackTarget.begin(), storage);
    EXPECT_EQ(target.begin(), nullptr); // back to inline storage only through destroy()
    EXPECT_EQ(target.getCapacity(), 0);

    // A self-move through a Vector reference reaches the base move assignment, and the contents
    // must survive it.
    Vector<std::string> &self = stackTarget;
    stackTarget = std::move(self);
    EXPECT_EQ(contentsOf<std::string>(stackTarget), (std::vector<std::string>{text(1), text(2)}));
}

// appendFast skips growth, so reserve(6), which gives capacity 6 + 3 + 1 = 10, must leave room
// first. Fast-appending a moved vector takes its elements but leaves it its block, with size 0 and
// capacity 2.
TEST(VectorAppend, FastAndVectorForms_AppendBehindLast)
{
    Vector<std::string> v;
    v.reserve(6);
    v.appendFast(text(1));
    const std::string second = text(2);
    v.appendFast(second);

    Vector<std::string> other = {text(3), text(4)};
    v.appendFast(other);
    v.appendFast(std::move(other));
    EXPECT_EQ(other.size(), 0);
    EXPECT_EQ(other.getCapacity(), 2);

    v.append(Vector<std::string>{text(5)});
    EXPECT_EQ(contentsOf(v), (std::vector<std::string>{text(1), text(2), text(3), text(4), text(3), text(4), text(5)}));
}

// The conversion to const char * is explicit, so inserter() must convert each element explicitly,
// and the stored pointers are the source strings' own c_str(). std::back_inserter works on Vector
// as well.
TEST(VectorAppend, Inserters_AppendConvertedElements)
{
    struct Name
    {
        std::string text;
        explicit operator const char *() const { return text.c_str(); }
    };
    const std::vector<Name> names = {{"alpha"}, {"beta"}};

    Vector<const char *> pointers;
    std::copy(names.begin(), names.end(), pointers.inserter());
    ASSERT_EQ(pointers.size(), 2);
    EXPECT_EQ(pointers[0], names[0].text.c_str());
    EXPECT_EQ(pointers[1], names[1].text.c_str());

    const std::vector<std::string> strings = {text(1), text(2)};
    Vector<std::string> v;
    std::copy(strings.begin(), strings.end(), std::back_inserter(v));
    EXPECT_EQ(contentsOf(v), strings);
}

// findIndex returns -1 for a missing value, and inequality catches both a length difference and an
// element difference.
TEST(VectorAccess, LookupsAndComparison)
{
    const Vector<std::string> v = {"a", "b", "c"};
    EXPECT_EQ(v.first(), "a");
    EXPECT_EQ(v.last(), "c");
    EXPECT_EQ(v.at(1), "b");
    EXPECT_EQ(v.get(2), "c");
    EXPECT_EQ(v.findIndex("c"), 2);
    EXPECT_EQ(v.findIndex("x"), -1);
    EXPECT_TRUE(v.contains("a"));
    EXPECT_FALSE(v.contains("x"));
    EXPECT_NE(v, (Vector<std::string>{"a", "b"}));
    EXPECT_NE(v, (Vector<std::string>{"a", "b", "x"}));
    EXPECT_TRUE(Vector<std::string>().empty());
}

// Every mutating form runs on Tracked elements under the policy. The guard fails on any use of a
// destroyed element, and live must be back at 0 once the scope ends, so constructions and
// destructions balance.
TEST_P(VectorPolicy, ElementLifetimes_EachConstructedDestroyedOnce)
{
    Tracked::live = 0;
    Tracked::constructed = 0;
    {
        Vector<Tracked> v;
        for (int i = 0; i < 20; ++i)
            v.append(i);
        v.append(v[3]);
        v.reserve(100);
        v.resize(30);
        v.resize(25, Tracked(7));
        v.remove(2, 5);
        v.remove();
        v.removeFast(0);
        EXPECT_EQ(v.takeLast().value, 7);
        v.erase(v.begin(), v.begin() + 2);

        Vector<Tracked> copy(v);
        Vector<Tracked> assigned;
        assigned = copy;
        assigned.append(copy);
        Vector<Tracked> moved(std::move(copy));

        VectorStack<Tracked, 4> stack = {1, 2, 3};
        Vector<Tracked> fromStack(std::move(stack));
        // Moved from, stack is empty in its buffer; four appends fill it, and appending stack[0]
        // then reads from that buffer.
        stack.append(9);
        stack.append(10);
        stack.append(11);
        stack.append(12);
        stack.append(stack[0]); // leaves the inline storage
        VectorStack<Tracked, 4> stackMoved(std::move(stack));
        stack = fromStack;
        fromStack.appendFast(Vector<Tracked>()); // nothing to take
        moved.appendFast(std::move(fromStack));
        stackMoved.destroy();
        v.clear();
        assigned.destroy();

        EXPECT_EQ(valuesOf(moved).size(), size_t(moved.size()));
        // Only moved and stack still hold elements, because every other vector was moved from,
        // cleared or destroyed.
        EXPECT_EQ(Tracked::live, moved.size() + stack.size());
    }
    EXPECT_GT(Tracked::constructed, 0);
    EXPECT_EQ(Tracked::live, 0);
}

// A seeded generator draws 4000 operations. Each is applied to a Vector, to a VectorStack with a
// six-element buffer, and to a std::vector model, and the contents must match after every round.
// The seed differs per policy, so each instance runs its own sequence.
TEST_P(VectorPolicy, RandomOperations_MatchStdVector)
{
    std::mt19937 random(20240611u + unsigned(GetParam()));
    auto below = [&random](size_t bound) { return size_t(random() % bound); };

    // Every operation runs on both subjects; the stack one keeps its inline storage in play.
    Vector<std::string> subject;
    VectorStack<std::string, 6> stackSubject;
    std::vector<std::string> model;
    using Offset = std::ptrdiff_t;

    for (int round = 0; round < 4000; ++round) {
        // The operation and its arguments are drawn once, against the model before the step.
        const size_t operation = below(16);
        const size_t size = model.size();
        const size_t pos = size ? below(size) : 0;
        // count stays between 0 and size - pos, so pos + count never passes the end.
        const size_t count = size ? below(size - pos + 1) : 0;
        const size_t newSize = below(40);
        const bool rare = below(8) == 0;
        const std::string value = text(round);
        // existing and back are copied from the model beforehand, because the subjects may
        // reallocate while using their own elements.
        const std::string existing = size ? model[pos] : value;
        const std::string back = size ? model.back() : value;

        // With destroyInline, case 12 calls destroy on stackSubject as a VectorStack, so the
        // destroy that returns to the buffer is the one run.
        auto apply = [&](Vector<std::string> &v, bool destroyInline) {
            switch (operation) {
            case 0:
            case 1:
                v.append(value);
                break;
            case 2:
                v.append(std::string(value));
                break;
            case 3:
                if (size)
                    v.append(v[pos]);
                break;
            case 4:
                v.reserve(size + newSize);
                v.appendFast(value);
                break;
            case 5:
                v.resize(newSize);
                break;
            case 6:
                // The value is one of the vector's own elements. The model uses assign, since
                // resize with a value replaces all elements.
                if (size)
                    v.resize(newSize, v[pos]);
                else
                    v.resize(newSize, value);
                break;
            case 7:
                if (size)
                    v.remove(pos, count);
                break;
            case 8:
                if (size)
                    v.removeFast(pos);
                break;
            case 9:
                if (size) {
                    EXPECT_EQ(v.takeLast(), back);
                }
                break;
            case 10:
                v.erase(v.begin() + pos, v.begin() + pos + count);
                break;
            case 11:
                if (rare)
                    v.clear();
                break;
            case 12:
                if (rare) {
                    if (destroyInline)
                        stackSubject.destroy();
                    else
                        v.destroy();
                }
                break;
            // Copy, copy-assign, move out and move back must leave the contents as they were, so
            // the model does nothing.
            case 13: {
                Vector<std::string> copy(v);
                v = copy;
                Vector<std::string> moved(std::move(v));
                v = std::move(moved);
                break;
            }
            case 14:
                // Self-append doubles the contents, and the limit of 200 keeps sizes bounded.
                if (size < 200)
                    v.append(v);
                break;
            default: {
                const std::vector<std::string> extra = {value, existing};
                v.append(extra.begin(), extra.end());
                break;
            }
            }
        };
        apply(subject, false);
        apply(stackSubject, true);

        // The model does the same step with std::vector operations, writing removeFast as moving
        // the last element into the slot.
        switch (operation) {
        case 0:
        case 1:
        case 2:
        case 4:
            model.push_back(value);
            break;
        case 3:
            if (size)
                model.push_back(existing);
            break;
        case 5:
            model.resize(newSize);
            break;
        case 6:
            model.assign(newSize, existing);
            break;
        case 7:
        case 10:
            model.erase(model.begin() + Offset(pos), model.begin() + Offset(pos + count));
            break;
        case 8:
            if (size) {
                model[pos] = model.back();
                model.pop_back();
            }
            break;
        case 9:
            if (size)
                model.pop_back();
            break;
        case 11:
        case 12:
            if (rare)
                model.clear();
            break;
        case 13:
            break;
        case 14:
            if (size < 200) {
                // std::vector::insert needs a range from outside the vector, so the model copies
                // its contents first.
                const std::vector<std::string> before = model;
                model.insert(model.end(), before.begin(), before.end());
            }
            break;
        default:
            model.push_back(value);
            model.push_back(existing);
            break;
        }

        ASSERT_EQ(contentsOf(subject), model) << "round " << round << ", operation " << operation;
        ASSERT_EQ(contentsOf<std::string>(stackSubject), model) << "round " << round << ", operation " << operation;
        // Length never exceeds capacity.
        ASSERT_LE(subject.size(), subject.getCapacity());
    }
}

INSTANTIATE_TEST_SUITE_P(VectorPolicies, VectorPolicy,
                         ::testing::Values(ReallocatePolicy::Never, ReallocatePolicy::Roomy), policyName);

namespace {

// The assertion line as the hard assertion prints it, as a regular expression.
std::string assertionPattern(const std::string &expression)
{
    std::string pattern = "ASSERTION FAILED: ";
    for (const char c : expression) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    // Unlike assertionFailed in the string tests, the pattern also requires the header's location
    // suffix with any line number.
    return pattern + " \\(engine/include/korvane/KorvaneVector\\.h:[0-9]+\\)";
}

} // namespace

// Each broken precondition must abort with its own assertion text. last() on an empty vector goes
// through operator[]. With a signed char counter the limit is 127, so appending to 127 elements,
// doubling 100, or asking for 128 or 200 trips the counter checks.
TEST(VectorDeathTest, BrokenPreconditions_AbortWithAssertionText)
{
    struct Case
    {
        const char *expression;
        std::function<void()> operation;
    };
    const std::vector<Case> cases = {
        {"index < size_t(length) && \"Vector::operator[]: bad index\"",
         [] {
             Vector<int> v = {1, 2};
             v[2] = 0;
         }},
        {"index < size_t(length) && \"Vector::operator[]: bad index\"",
         [] {
             const Vector<int> v = {1, 2};
             // size_t(-1) is the largest index, and the single unsigned comparison catches it with
             // no separate negative check.
             static_cast<void>(v[size_t(-1)]);
         }},
        {"index < size_t(length) && \"Vector::operator[]: bad index\"", [] { static_cast<void>(Vector<int>().last()); }},
        {"index < size_t(length) && \"Vector::at(): bad index\"", [] { static_cast<void>(Vector<int>(3).at(3)); }},
        {"index < size_t(length) && \"Vector::get(): bad index\"", [] { static_cast<void>(Vector<int>(3).get(5)); }},
        {"pos < size_t(length) && \"Vector::remove(): bad position\"", [] { Vector<int>(3).remove(3); }},
        {"pos + size <= size_t(length) && \"Vector::remove(): bad size\"", [] { Vector<int>(3).remove(1, 3); }},
        {"pos < size_t(length) && \"Vector::removeFast(): bad position\"", [] { Vector<int>(3).removeFast(3); }},
        {"length > 0 && \"Vector::remove(): bad length\"", [] { Vector<int>().remove(); }},
        {"length > 0 && \"Vector::takeLast(): bad length\"", [] { Vector<std::string>().takeLast(); }},
        {"capacity >= (length + 1) && \"Vector::appendFast()\"",
         [] {
             Vector<int> v = {1};
             v.appendFast(2);
         }},
        {"capacity >= (length + 1) && \"Vector::appendFast()\"",
         [] {
             Vector<std::string> v;
             const std::string value = "x";
             v.appendFast(value);
         }},
        {"capacity >= (length + v.size()) && \"Vector::appendFast()\"",
         [] {
             Vector<int> v = {1};
             v.appendFast(Vector<int>{2});
         }},
        {"size_t(capacity) < getMaxSize() && \"Vector::grow_to: capacity limit\"",
         [] {
             // Vector(127) already fills the counter, so one more append hits the capacity limit.
             Vector<char, signed char> v(127);
             v.append('x');
         }},
        {"getMaxSize() >= size_t(length) + v.size() && \"Vector::append: Counter is small\"",
         [] {
             // Appending 100 elements to 100 would need 200, more than 127.
             Vector<char, signed char> v(100);
             v.append(v);
         }},
        {"getMaxSize() >= size && \"Vector::reserve: Counter is small\"",
         [] { Vector<char, signed char>().reserve(128); }},
        {"getMaxSize() >= size && \"Vector::allocate: Counter is small\"",
         [] { Vector<char, signed char>().allocate(200); }},
        {"getMaxSize() >= size && \"Vector::resize: Counter is small\"", [] { Vector<char, signed char>().resize(128); }},
        {"getMaxSize() >= size && \"Vector::resize: Counter is small\"",
         [] { Vector<char, signed char>().resize(128, 'x'); }},
    };
    for (const Case &c : cases)
        EXPECT_DEATH(c.operation(), assertionPattern(c.expression)) << c.expression;
}
