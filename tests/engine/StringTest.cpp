/*
 * Exercises String and its relatives through GoogleTest: when text is stored inline and when it
 * goes to the heap, the layout of the capacity word, growth arithmetic, and copy, move and swap
 * between plain and stack strings, including when allocation fails. Case tables then check the
 * static helpers for comparison, hashing, number and size formatting, prefix tests, splitting into
 * StringArray, and paths. The helpers in the anonymous namespace turn a String or StringArray into
 * std::string values so gtest can compare and print them, and isInline tells inline storage from a
 * heap block by address. The death tests at the end match the exact assertion text.
 */
#include <korvane/KorvaneQt.h>
#include <korvane/KorvaneString.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

using Korvane::Memory;
using Korvane::String;
using Korvane::StringArray;
using Korvane::StringStack;
using Korvane::testing::ReallocatePolicy;
using Korvane::testing::ScopedReallocatePolicy;

namespace {

// The death message of a hard assertion, as a regular expression matching it literally.
std::string assertionFailed(const std::string &expression)
{
    // Each regex metacharacter gets a backslash so the quoted expression, full of parentheses and
    // ampersands, matches literally; for example get() becomes get\(\).
    std::string pattern = "ASSERTION FAILED: ";
    for (const char c : expression) {
        if (std::strchr("\\^$.|?*+()[]{}", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// Whether the characters live inside the string object itself.
bool isInline(const String &s, size_t objectSize = sizeof(String))
{
    // The pointer lies in [object, object + objectSize) only when the characters sit in the
    // object's own bytes. Passing sizeof of a StringStack widens the range to include its trailing
    // buffer.
    const char *object = reinterpret_cast<const char *>(&s);
    return s.get() >= object && s.get() < object + objectSize;
}

// Each piece is built into a std::string from array[i], so whole results can be compared and
// printed on failure.
std::vector<std::string> pieces(const StringArray<256> &array)
{
    std::vector<std::string> result;
    for (int i = 0; i < array.size(); ++i)
        result.emplace_back(array[i]);
    return result;
}

// Builds the text from the pointer and size() rather than up to the first zero, so a wrong size
// shows as a mismatch.
std::string text(const String &s)
{
    return std::string(s.get(), size_t(s.size()));
}

} // namespace

// The word at byte offset 4 is read as 32 bits: its low 31 bits equal getCapacity() and its top
// bit is set for a heap string. An empty string stores plain 8 with that bit clear. A
// StringStack's buffer begins right after the String part.
TEST(String, Layout_CapacityWordHoldsCapacityAndDynamicBit)
{
    // StringStack<N> must be exactly a String followed by N bytes, so any change to the member
    // sizes fails at compile time.
    static_assert(sizeof(String) == 24);
    static_assert(sizeof(StringStack<256>) == 24 + 256);

    const String heap("a text longer than eight");
    uint32_t word;
    // memcpy copies the raw bytes out of the object, so no pointer cast to uint32_t is needed to
    // read the word.
    std::memcpy(&word, reinterpret_cast<const char *>(&heap) + 4, sizeof(word));
    EXPECT_EQ(word & 0x7fffffffu, uint32_t(heap.getCapacity()));
    EXPECT_EQ(word >> 31, 1u);

    const String empty;
    std::memcpy(&word, reinterpret_cast<const char *>(&empty) + 4, sizeof(word));
    EXPECT_EQ(word, 8u);

    const StringStack<41> stack;
    EXPECT_EQ(stack.get(), reinterpret_cast<const char *>(&stack) + sizeof(String));
    EXPECT_EQ(stack.getCapacity(), 41);
}

// Up to seven characters plus the terminator fit the 8-byte inline capacity. Longer text gets a
// heap block of exactly size + 1 bytes, so "12345678" gets 9. A null pointer gives empty text.
// Size -1 reads up to the terminator, while an explicit size of 3 keeps only "123", which stays
// inline even though the source is eight long.
TEST(String, Construction_InlineUpToSevenElseExactHeapBlock)
{
    struct Case
    {
        const char *text;
        int size;
        std::string expected;
        bool heap;
    };
    const Case cases[] = {
        {nullptr, -1, "", false},
        {"", -1, "", false},
        {"1234567", -1, "1234567", false},
        {"12345678", -1, "12345678", true},
        {"12345678", 3, "123", false},
        {"a text of twenty ch.", -1, "a text of twenty ch.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const String s(c.text, c.size);
        EXPECT_EQ(text(s), c.expected);
        // The terminator sits at get()[size()] for inline and heap storage alike.
        EXPECT_EQ(s.get()[s.size()], '\0');
        EXPECT_EQ(s.isDynamic(), c.heap);
        EXPECT_EQ(isInline(s), !c.heap);
        if (c.heap) {
            EXPECT_EQ(s.getCapacity(), s.size() + 1);
            // The allocator's own record of the block matches the capacity, so construction asks
            // for no slack.
            EXPECT_EQ(Memory::getSize(s.get()), uint64_t(s.size()) + 1);
        } else {
            // Inline strings report the fixed capacity 8 whatever their length.
            EXPECT_EQ(s.getCapacity(), 8);
        }
        const String copy(s);
        EXPECT_EQ(copy, s);
        // A copy always gets its own storage, so the pointers differ even for inline text.
        EXPECT_NE(copy.get(), s.get());
    }
}

// StringStack<16> keeps 15 characters plus the terminator in its buffer, but 16 characters need a
// 17-byte block. Appending past the buffer uses the growth rule: "shorter and longer" is 18 long,
// so the capacity is 18 + 9 + 2 = 29.
TEST(String, StackConstruction_UsesBufferUntilTextOutgrowsIt)
{
    const StringStack<16> fits("fifteen chars..");
    EXPECT_FALSE(fits.isDynamic());
    EXPECT_TRUE(isInline(fits, sizeof(fits)));

    const StringStack<16> outgrows("sixteen chars...");
    EXPECT_TRUE(outgrows.isDynamic());
    EXPECT_EQ(Memory::getSize(outgrows.get()), 17u);

    StringStack<16> grows("short");
    grows += "er and longer";
    EXPECT_EQ(text(grows), "shorter and longer");
    EXPECT_TRUE(grows.isDynamic());
    EXPECT_EQ(grows.getCapacity(), 18 + 9 + 2);
}

// An assignment that needs more room uses the rule length + length / 2 + 2. Twenty characters give
// 20 + 10 + 2 = 32, and Memory::getSize shows that the block really has that size.
TEST(String, Assignment_GrowsByHalfPlusTwo)
{
    String s;
    s = "twenty characters...";
    EXPECT_EQ(s.size(), 20);
    EXPECT_EQ(s.getCapacity(), 32);
    EXPECT_EQ(Memory::getSize(s.get()), 32u);

    // Shorter texts reuse the block.
    const char *block = s.get();
    s = "short";
    EXPECT_EQ(s.get(), block);
    // The block is not shrunk, so the capacity stays 32.
    EXPECT_EQ(s.getCapacity(), 32);

    // Assigning null empties the string, yet get() still yields a valid empty text.
    s = nullptr;
    EXPECT_TRUE(s.empty());
    EXPECT_STREQ(s.get(), "");
}

// The source pointer may point into the string's own data, so the text must be read before
// anything is freed or overwritten. The whole text, the string itself, and a tail starting at
// offset 4 must all come out intact.
TEST(String, Assignment_OwnDataChangesNothingAndOwnTailIsSafe)
{
    String s("abcdefghij");
    s = s.get();
    EXPECT_EQ(text(s), "abcdefghij");
    // Assigning the string to itself is what is tested here.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
#endif
    s = s;
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    EXPECT_EQ(text(s), "abcdefghij");
    // Here the source overlaps the destination and starts ahead of it.
    s = s.get() + 4;
    EXPECT_EQ(text(s), "efghij");
}

// With in-place growth refused, every growth moves the text to a new block, so appending the
// string or part of it to itself must read the old text first. Adding 'h' to seven characters
// gives length 8 and capacity 8 + 4 + 2 = 14.
TEST(String, Append_GrowsAndKeepsOwnTextValid)
{
    ScopedReallocatePolicy never(ReallocatePolicy::Never);
    String s("abcdefg");
    s += 'h';
    EXPECT_EQ(s.getCapacity(), 8 + 4 + 2);
    s += s;
    EXPECT_EQ(text(s), "abcdefghabcdefgh");
    // The two characters at offset 14, "gh", come from the string's own data.
    s.append(s.get() + 14, 2);
    EXPECT_EQ(text(s), "abcdefghabcdefghgh");
    // A null pointer appends nothing.
    s.append(nullptr);
    EXPECT_EQ(s.size(), 18);
}

// Under Roomy the allocator extends the block, so the address stays the same and the recorded size
// equals the new capacity. Under Never the text moves and is copied whole, and the 30 characters
// give a capacity of 30 + 15 + 2 = 47.
TEST(String, GrowTo_TriesInPlaceFirst)
{
    {
        ScopedReallocatePolicy roomy(ReallocatePolicy::Roomy);
        String s("a heap string");
        const char *block = s.get();
        s += " that grows in place";
        EXPECT_EQ(s.get(), block);
        EXPECT_EQ(Memory::getSize(block), uint64_t(s.getCapacity()));
    }
    {
        ScopedReallocatePolicy never(ReallocatePolicy::Never);
        String s("a heap string");
        const char *block = s.get();
        s += " that has to move";
        EXPECT_NE(s.get(), block);
        EXPECT_EQ(text(s), "a heap string that has to move");
        EXPECT_EQ(s.getCapacity(), 30 + 15 + 2);
        EXPECT_TRUE(s.isDynamic());
    }
}

// An index equal to size() is allowed and reads the terminator; the death test below shows that
// one past it asserts.
TEST(String, Get_ReadsUpToTerminatingZero)
{
    const String s("abc");
    EXPECT_EQ(s.get(0), 'a');
    EXPECT_EQ(s[2], 'c');
    EXPECT_EQ(s.get(3), '\0');
}

// A heap block changes owner without a copy. The source falls back to the empty inline state, with
// capacity 8 and the dynamic bit clear, so it stays usable.
TEST(String, Move_HeapBlockChangesOwnerAndSourceReturnsToItsBuffer)
{
    String source("a heap allocated text");
    const char *block = source.get();
    const String target(std::move(source));
    EXPECT_EQ(target.get(), block);
    EXPECT_TRUE(target.isDynamic());
    EXPECT_TRUE(source.empty());
    EXPECT_FALSE(source.isDynamic());
    EXPECT_EQ(source.getCapacity(), 8);
    EXPECT_TRUE(isInline(source));
    EXPECT_STREQ(source.get(), "");
}

// Text in a StringStack's buffer cannot be handed over, so the target allocates a block of exactly
// size + 1 bytes and copies into it. A three-character text is copied into the target's own inline
// storage instead. Either way the source is left empty.
TEST(String, Move_InlineTextIsCopiedIntoExactStorage)
{
    StringStack<256> source("a text in the buffer of a stack string");
    String target(std::move(source));
    EXPECT_EQ(text(target), "a text in the buffer of a stack string");
    EXPECT_EQ(Memory::getSize(target.get()), uint64_t(target.size()) + 1);
    EXPECT_TRUE(source.empty());
    EXPECT_STREQ(source.get(), "");

    String small("abc");
    const String moved(std::move(small));
    EXPECT_TRUE(isInline(moved));
    EXPECT_TRUE(small.empty());
}

// When the source has a heap block, the target takes that block. When the source text is inline,
// the target copies it into the block it already has, so its address stays block. A self-move
// leaves the text as it was.
TEST(String, MoveAssignment_TakesHeapBlockOrCopiesInlineText)
{
    String target("the old heap text of the target");
    String heap("the new heap text of the source");
    const char *block = heap.get();
    target = std::move(heap);
    EXPECT_EQ(target.get(), block);
    EXPECT_TRUE(heap.empty());
    EXPECT_TRUE(isInline(heap));

    String small("tiny");
    target = std::move(small);
    EXPECT_EQ(target.get(), block);
    EXPECT_EQ(text(target), "tiny");
    EXPECT_TRUE(small.empty());

    // Moving the string into itself is what is tested here.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-move"
#endif
    target = std::move(target);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    EXPECT_EQ(text(target), "tiny");
}

// A stack string's inline text that needs a block where memory has none: the move throws
// std::bad_alloc, as a copy would, instead of ending the program, and leaves the source whole.
TEST(String, MoveOfStackText_MemoryRunsOut_ThrowsBadAlloc)
{
    StringStack<64> source("longer than a string holds inline");
    String target("old");
    // The guard makes allocation fail for as long as it lives, and both moves below need a block.
    const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting);
    EXPECT_THROW(target = std::move(source), std::bad_alloc);
    EXPECT_THROW({ const String moved(std::move(source)); }, std::bad_alloc);
    // After the failed moves, the target still holds "old" and the source keeps its full text.
    EXPECT_EQ(text(target), "old");
    EXPECT_EQ(text(source), "longer than a string holds inline");
}

// The same for moves into a stack string whose storage is too small for the text: its buffer,
// or the block of a short string it took over. Each throws std::bad_alloc and leaves the strings
// as they were.
TEST(String, MoveIntoAStackStringTooSmall_MemoryRunsOut_ThrowsBadAlloc)
{
    // Each case builds fresh strings, so one case's failed move cannot affect the next.
    struct Strings
    {
        StringStack<64> source{"longer than a string holds inline"};
        StringStack<16> small{"small"};
        // Built from a temporary String, taken keeps that string's 10-byte heap block instead of
        // copying into its buffer; the ASSERT below checks this. That block is too small for the
        // 33-character source.
        StringStack<64> taken{String("nine char")};
    };
    const struct
    {
        const char *move;
        std::function<void(Strings &)> run;
    } cases[] = {
        {"made from a string", [](Strings &s) { const StringStack<16> moved(std::move(s.source)); }},
        {"assigned a string", [](Strings &s) { s.small = std::move(s.source); }},
        {"assigned a stack string", [](Strings &s) { s.taken = std::move(s.source); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.move);
        Strings strings;
        ASSERT_TRUE(strings.taken.isDynamic());
        // From here until the end of the case, every allocation fails.
        const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting);
        EXPECT_THROW(c.run(strings), std::bad_alloc);
        // After each throw, all three strings must be unchanged.
        EXPECT_EQ(text(strings.source), "longer than a string holds inline");
        EXPECT_EQ(text(strings.small), "small");
        EXPECT_EQ(text(strings.taken), "nine char");
    }
}

// Copying, assigning or moving between stack strings never leaves one pointing into the other's
// buffer, so a later change to one does not reach the other.
TEST(String, StackCopies_NeverShareTheBuffer)
{
    StringStack<32> inlineText("inline");
    // This text is 44 characters long, more than the 32-byte buffer holds.
    const StringStack<32> heapText("a text that does not fit in thirty-two bytes");
    inlineText = heapText;
    EXPECT_EQ(text(inlineText), text(heapText));
    EXPECT_NE(inlineText.get(), heapText.get());

    StringStack<32> copy(inlineText);
    inlineText = "changed";
    EXPECT_EQ(text(copy), text(heapText));

    StringStack<32> moved(std::move(copy));
    EXPECT_EQ(text(moved), text(heapText));
    EXPECT_TRUE(copy.empty());
}

// swap moves a heap block to the other object and copies inline text into the other object's own
// storage. After the first swap, heap holds "small" inline; the member swap then has to take in a
// stack string's text from its 64-byte buffer.
TEST(String, Swap_ExchangesHeapAndInlineTexts)
{
    String heap("a text that lives on the heap");
    String small("small");
    const char *block = heap.get();
    swap(heap, small);
    EXPECT_EQ(text(heap), "small");
    EXPECT_EQ(small.get(), block);

    StringStack<64> stack("a stack text longer than eight");
    heap.swap(stack);
    EXPECT_EQ(text(heap), "a stack text longer than eight");
    EXPECT_EQ(text(stack), "small");
}

// remove(pos, size) moves the tail down over the gap and keeps the terminator: (1, 2) on "abcdef"
// drops "bc" and gives "adef". A position equal to size() with size 0 is allowed and changes
// nothing.
TEST(String, Remove_MovesTailDown)
{
    struct Case
    {
        int pos;
        int size;
        const char *expected;
    };
    const Case cases[] = {
        {0, 0, "abcdef"}, {1, 2, "adef"}, {4, 2, "abcd"}, {6, 0, "abcdef"}, {0, 6, ""}, {5, 1, "abcde"},
    };
    for (const Case &c : cases) {
        String s("abcdef");
        s.remove(c.pos, c.size);
        EXPECT_STREQ(s.get(), c.expected) << c.pos << "," << c.size;
        EXPECT_EQ(s.size(), int(std::strlen(c.expected)));
    }
}

// Bytes compare as unsigned, so "\xff" (255) sorts after "abc". A null pointer compares equal to
// the empty string, String::null equals "", and a proper prefix sorts before the longer text.
TEST(String, Comparison_BytesUnsignedAndNullIsEmpty)
{
    const String abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc == String("abc"));
    EXPECT_TRUE(abc != "abcd");
    EXPECT_TRUE(abc != "ab");
    EXPECT_TRUE(String() == static_cast<const char *>(nullptr));
    EXPECT_TRUE(abc != static_cast<const char *>(nullptr));
    EXPECT_TRUE(String::null == "");
    EXPECT_TRUE(String("ab") < abc);
    EXPECT_TRUE(abc < "b");
    EXPECT_TRUE(abc < String("\xff"));
    EXPECT_FALSE(abc < abc);
}

// The fixed values pin the hash output, the empty text hashes to 0, and the length argument limits
// the bytes hashed, so the first five characters of "hello world" hash like "hello".
TEST(String, Hash_MurmurOfBytesAndLength)
{
    EXPECT_EQ(String::hash(""), 0u);
    EXPECT_EQ(String::hash("hello"), 0x248bfa47u);
    EXPECT_EQ(String::hash("The quick brown fox jumps over the lazy dog"), 0x2e4ff723u);
    EXPECT_EQ(String::hash("hello world", 5), String::hash("hello"));
    EXPECT_NE(String::hash("hello"), String::hash("Hello"));
}

// atoi skips leading spaces, reads digits up to the first other character, returns 0 for no digits
// or null, and stops at INT_MAX on overflow. atod likewise stops at the comma. itoa writes
// lowercase digits in the given radix and prints LLONG_MIN in full, although its magnitude does
// not fit a long long.
TEST(String, Numbers_ReadAndWrittenInCLocale)
{
    EXPECT_EQ(String::atoi("42abc"), 42);
    EXPECT_EQ(String::atoi("  -17"), -17);
    EXPECT_EQ(String::atoi("x"), 0);
    EXPECT_EQ(String::atoi(nullptr), 0);
    EXPECT_EQ(String::atoi("99999999999"), INT_MAX);
    EXPECT_DOUBLE_EQ(String::atod("45.2s, Files"), 45.2);
    EXPECT_DOUBLE_EQ(String::atod("-1e3"), -1000.0);
    EXPECT_DOUBLE_EQ(String::atod(nullptr), 0.0);

    struct Case
    {
        long long value;
        int radix;
        const char *expected;
    };
    const Case cases[] = {
        {0, 10, "0"}, {-123, 10, "-123"}, {255, 16, "ff"}, {5, 2, "101"}, {35, 36, "z"},
        {LLONG_MIN, 10, "-9223372036854775808"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(String::itoa(c.value, c.radix).get(), c.expected);
}

// format sizes its output to the result: the 302-character result outgrows the buffer of the
// StringStack<256> it lands in and moves to a heap block.
TEST(String, Format_PrintfStyleOfAnyLength)
{
    EXPECT_STREQ(String::format("%d-%s-%.2f", 7, "x", 1.5).get(), "7-x-1.50");
    const std::string longText(300, 'q');
    const StringStack<256> formatted = String::format("<%s>", longText.c_str());
    EXPECT_EQ(text(formatted), "<" + longText + ">");
    EXPECT_TRUE(formatted.isDynamic());
    EXPECT_STREQ(String::format("%s", "").get(), "");
}

// Sizes use 1024-based units, with at most two decimals and no trailing zeros: 1264 / 1024 =
// 1.234375 shows as 1.23KB, and 1536 shows as 1.5KB. TB is the largest unit, so 2048 TB stays in
// TB.
TEST(String, Memory_ReadableSizes)
{
    const std::pair<uint64_t, const char *> cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1KB"},
        {1264, "1.23KB"},
        {1536, "1.5KB"},
        {2097152, "2MB"},
        {524288, "512KB"},
        {3ull << 30, "3GB"},
        {5ull << 40, "5TB"},
        {2048ull << 40, "2048TB"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(String::memory(c.first).get(), c.second) << c.first;
}

TEST(String, Memory_ParsesBackWithinHalfPercent)
{
    // The size pattern of the streamed-texture list reads these texts back.
    const QRegularExpression pattern(R"(^(\d[\.\d]*)([KMGT]*)B+$)");
    // Sizes from 1 byte to about 1e15, in steps of 1.37 times, pass through every unit. Each shown
    // text is parsed back with its unit's power of 1024 and must lie within 0.5% of the value.
    for (double bytes = 1; bytes < 1e15; bytes *= 1.37) {
        const uint64_t value = uint64_t(bytes);
        const QString shown = QString::fromUtf8(String::memory(value).get());
        const QRegularExpressionMatch match = pattern.match(shown);
        ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
        const QString unit = match.captured(2);
        // indexOf gives 0 for K, so K scales by 1024, M by 1024 squared, and so on; no unit means
        // plain bytes.
        const double factor = unit.isEmpty() ? 1.0 : std::pow(1024.0, QStringLiteral("KMGT").indexOf(unit[0]) + 1);
        const double parsed = match.captured(1).toDouble() * factor;
        EXPECT_LE(std::fabs(parsed - double(value)), double(value) * 0.005) << shown.toStdString();
    }
}

// Times under a second print as milliseconds, and others as seconds with up to two decimals:
// 0.0005 s becomes 0.5ms, and 90.126 rounds to 90.13s.
TEST(String, Time_MillisecondsBelowOneSecond)
{
    const std::pair<double, const char *> cases[] = {
        {0.0, "0ms"}, {0.25, "250ms"}, {0.0005, "0.5ms"}, {1.0, "1s"}, {45.2, "45.2s"}, {90.126, "90.13s"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(String::time(c.first).get(), c.second) << c.first;
}

// The third argument selects case-sensitive matching and the fourth limits how many characters of
// the text count. With length 5, "45.2s, Files: 3" is read as "45.2s", which ends with "s", and
// with length 3, "abc" is too short for the prefix "abcd". An empty prefix matches, and a null
// text does not.
TEST(String, PrefixAndSuffix_CaseFlagAndLength)
{
    EXPECT_TRUE(String::startsWith("configs/editor.boot", "configs/"));
    EXPECT_FALSE(String::startsWith("Configs/editor.boot", "configs/"));
    EXPECT_TRUE(String::startsWith("Configs/editor.boot", "configs/", false));
    EXPECT_FALSE(String::startsWith("con", "configs/"));
    EXPECT_TRUE(String::startsWith("abc", ""));
    EXPECT_FALSE(String::startsWith(nullptr, "a"));
    EXPECT_FALSE(String::startsWith("abcdef", "abcd", true, 3));
    EXPECT_TRUE(String::startsWith(String("data/x"), "data/"));

    EXPECT_TRUE(String::endsWith("folder/", "/"));
    EXPECT_TRUE(String::endsWith("45.2s, Files: 3", "s", true, 5));
    EXPECT_TRUE(String::endsWith("12ms, Files", "MS", false, 4));
    EXPECT_FALSE(String::endsWith("12ms, Files", "MS", true, 4));
    EXPECT_FALSE(String::endsWith("s", "ms"));
    EXPECT_TRUE(String::endsWith(String("a.PNG"), ".png", false));
}

// Each character of delimiters separates pieces, and empty pieces, whether between adjacent
// delimiters or at the ends, are dropped. With null or empty delimiters the whole text is one
// piece, and null or empty text yields no pieces.
TEST(String, Split_DropsEmptyPieces)
{
    struct Case
    {
        const char *text;
        const char *delimiters;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"-a  -b c", " ", {"-a", "-b", "c"}},
        {",one,,two,", ",", {"one", "two"}},
        {"a\tb c", " \t", {"a", "b", "c"}},
        {"'$(Configuration)|$(Platform)'=='Release|x64'", "'", {"$(Configuration)|$(Platform)", "==", "Release|x64"}},
        {"whole", "", {"whole"}},
        {"whole", nullptr, {"whole"}},
        {",,,", ",", {}},
        {"", ",", {}},
        {nullptr, ",", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pieces(String::split(c.text, c.delimiters)), c.expected) << (c.text ? c.text : "(null)");
}

// Two hundred pieces hold far more text than 256 bytes, so a move must carry the storage away and
// leave the source with size 0. The second case moves an array of two one-letter pieces.
TEST(String, Split_ManyPiecesLeaveInlineStorageAndMove)
{
    std::string input;
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        expected.push_back("piece" + std::to_string(i));
        input += expected.back() + "/";
    }
    StringArray<256> array = String::split(input.c_str(), "/");
    EXPECT_EQ(pieces(array), expected);
    const StringArray<256> moved(std::move(array));
    EXPECT_EQ(pieces(moved), expected);
    EXPECT_EQ(array.size(), 0);

    StringArray<256> few = String::split("a b", " ");
    const StringArray<256> movedFew(std::move(few));
    EXPECT_EQ(pieces(movedFew), (std::vector<std::string>{"a", "b"}));
}

// Backslashes count as separators. filename drops only the last extension, a leading dot marks a
// hidden name rather than an extension, and dirname keeps the trailing separator. normalizePath
// folds ".", doubled separators and backslashes; a ".." that would climb past a leading "/" or a
// drive stays in the path, and a path that cancels out completely gives ".".
TEST(String, PathComponents_Table)
{
    using Function = StringStack<256> (*)(const char *);
    struct Case
    {
        const char *name;
        Function function;
        const char *path;
        const char *expected;
    };
    const Case cases[] = {
        {"basename", &String::basename, "a/b/c.png", "c.png"},
        {"basename", &String::basename, "a/b/", ""},
        {"basename", &String::basename, "c.png", "c.png"},
        {"basename", &String::basename, "a\\b.txt", "b.txt"},
        {"filename", &String::filename, "a/b/c.tar.gz", "c.tar"},
        {"filename", &String::filename, "a/.hidden", ".hidden"},
        {"filename", &String::filename, "a.b/c", "c"},
        {"dirname", &String::dirname, "a/b/c.png", "a/b/"},
        {"dirname", &String::dirname, "c.png", ""},
        {"dirname", &String::dirname, "a/b/", "a/b/"},
        {"dirname", &String::dirname, "/x", "/"},
        {"pathname", &String::pathname, "data/materials/wood.mat", "data/materials/"},
        {"extension", &String::extension, "a/b.PNG", "PNG"},
        {"extension", &String::extension, "a/.bashrc", ""},
        {"extension", &String::extension, "a.d/file", ""},
        {"extension", &String::extension, "file.", ""},
        {"extension", &String::extension, "x.tar.gz", "gz"},
        {"removeExtension", &String::removeExtension, "a/0f1e.texture", "a/0f1e"},
        {"removeExtension", &String::removeExtension, "a.d/.hidden", "a.d/.hidden"},
        {"normalizePath", &String::normalizePath, "a\\b//c", "a/b/c"},
        {"normalizePath", &String::normalizePath, "./a/./b/", "a/b/"},
        {"normalizePath", &String::normalizePath, "a/x/../b", "a/b"},
        {"normalizePath", &String::normalizePath, "/data/../../x", "/../x"},
        {"normalizePath", &String::normalizePath, "../a/../../b", "../../b"},
        {"normalizePath", &String::normalizePath, "C:\\a\\..\\..\\b", "C:/../b"},
        {"normalizePath", &String::normalizePath, "a/..", "."},
        {"normalizePath", &String::normalizePath, "/", "/"},
        {"normalizePath", &String::normalizePath, "", ""},
        {"normalizeDirPath", &String::normalizeDirPath, "a\\b\\", "a/b/"},
        {"normalizeDirPath", &String::normalizeDirPath, "/p/data//", "/p/data/"},
        {"normalizeDirPath", &String::normalizeDirPath, "/p/x/../data", "/p/data/"},
        {"normalizeDirPath", &String::normalizeDirPath, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(c.function(c.path).get(), c.expected) << c.name << "(\"" << c.path << "\")";
    EXPECT_STREQ(String::basename(nullptr).get(), "");

    // The member forms give the same results on the String's own text.
    const String path("a/b/c.png");
    EXPECT_STREQ(path.basename().get(), "c.png");
    EXPECT_STREQ(path.dirname().get(), "a/b/");
}

// relname adds ".." for each base component that the path does not share. Components compare
// whole, so "/p/data2" is not a prefix of "/p/data/x". Each result joined back onto its base must
// normalize to the original path, which ties relname and joinPaths together.
TEST(String, RelnameAndJoinPaths_Table)
{
    struct Case
    {
        const char *base;
        const char *path;
        const char *relative;
    };
    const Case cases[] = {
        {"/p/data/", "/p/data/textures/a.dds", "textures/a.dds"},
        {"/p/data", "/p/data/configs/", "configs/"},
        {"data/", "data/textures/a.dds", "textures/a.dds"},
        {"/p/data/", "/p/data/", ""},
        {"/p/data/", "/p/other/x.txt", "../other/x.txt"},
        {"/p/data/a/b", "/p/x", "../../../x"},
        {"/p/data2", "/p/data/x", "../data/x"},
        {"C:\\p\\data", "C:/p/data/x", "x"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(String::relname(c.base, c.path).get(), c.relative) << c.base << " " << c.path;
        EXPECT_EQ(String::normalizePath(String::joinPaths(c.base, c.relative).get()), String::normalizePath(c.path))
            << c.base << " " << c.relative;
    }
    // An empty base only normalizes the path, and a relative path against an absolute base comes
    // back unchanged.
    EXPECT_STREQ(String::relname("", "a//b").get(), "a/b");
    EXPECT_STREQ(String::relname("/abs", "rel/x").get(), "rel/x");

    // The third field here is the joined result. joinPaths puts one "/" between its parts, trims
    // doubled trailing separators on the base to one, keeps "..", returns a path that is absolute
    // or has a drive letter unchanged, and turns an empty path into the base plus "/".
    const Case joins[] = {
        {"/p/data/", ".editor2/settings", "/p/data/.editor2/settings"},
        {"/p/data", "x", "/p/data/x"},
        {"/p/data//", "../x", "/p/data/../x"},
        {"/", "x", "/x"},
        {"", "x", "x"},
        {"/p", "/abs/x", "/abs/x"},
        {"/p", "D:\\x", "D:\\x"},
        {"/p", "", "/p/"},
    };
    for (const Case &c : joins)
        EXPECT_STREQ(String::joinPaths(c.base, c.path).get(), c.relative) << c.base << " " << c.path;
}

// A length past the end stops at the end, a start past the end gives empty text, and a negative
// start acts as 0 with the length kept, so (-3, 4) gives "  He". replace has a case flag, a null
// replacement deletes, an empty pattern changes nothing, and matches do not overlap, so "aaa"
// gives "ba". trim and trimLast remove characters from a set, whitespace by default.
TEST(String, Members_SubstrReplaceTrim)
{
    const String s("  Hello hello HELLO  ");
    EXPECT_STREQ(s.substr(2, 5).get(), "Hello");
    EXPECT_STREQ(s.substr(14).get(), "HELLO  ");
    EXPECT_STREQ(s.substr(19, 10).get(), "  ");
    EXPECT_STREQ(s.substr(30).get(), "");
    EXPECT_STREQ(s.substr(-3, 4).get(), "  He");

    EXPECT_STREQ(s.replace("hello", "bye").get(), "  Hello bye HELLO  ");
    EXPECT_STREQ(s.replace("hello", "bye", false).get(), "  bye bye bye  ");
    EXPECT_STREQ(s.replace("l", nullptr).get(), "  Heo heo HELLO  ");
    EXPECT_STREQ(s.replace("", "x").get(), s.get());
    EXPECT_STREQ(String("aaa").replace("aa", "b").get(), "ba");

    EXPECT_STREQ(s.trim().get(), "Hello hello HELLO");
    EXPECT_STREQ(s.trimLast().get(), "  Hello hello HELLO");
    EXPECT_STREQ(String("/a/b//").trimLast("/").get(), "/a/b");
    EXPECT_STREQ(String("xxyx").trim("xy").get(), "");
}

// prettyFormat turns runs of underscores into single spaces, drops those at the ends, and
// capitalizes each word; its second argument also splits camelCase words. title capitalizes each
// word start, counting a letter after an underscore as one, lowercases the rest, and leaves "2x"
// alone. unicodeToUtf8 is checked on ASCII and multi-byte characters, and null gives empty text.
TEST(String, DisplayForms_PrettyTitleUtf8)
{
    EXPECT_STREQ(String::prettyFormat("left_shift", false).get(), "Left Shift");
    EXPECT_STREQ(String::prettyFormat("__page__up_", false).get(), "Page Up");
    EXPECT_STREQ(String::prettyFormat("numLock", false).get(), "NumLock");
    EXPECT_STREQ(String::prettyFormat("numLock_key", true).get(), "Num Lock Key");
    EXPECT_STREQ(String::title("BORDERLESS_WINDOW mode 2x").get(), "Borderless_Window Mode 2x");
    EXPECT_STREQ(String::unicodeToUtf8(L"a\u00e9\u20ac\U0001F600").get(), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_STREQ(String::unicodeToUtf8(nullptr).get(), "");
}

// Conversion goes through UTF-8, so the four-character text ending in a non-ASCII character is 5
// bytes long. The 400-character text checks a round trip far longer than any inline buffer.
TEST(String, Qt_RoundTripsUtf8OfAnyLength)
{
    const QString shortText = QStringLiteral("caf\u00e9");
    EXPECT_EQ(Korvane::toQString(Korvane::toKorvaneString(shortText)), shortText);
    EXPECT_EQ(Korvane::toKorvaneString(shortText).size(), 5);
    const QString longText(400, QChar(0x20ac));
    EXPECT_EQ(Korvane::toQString(Korvane::toKorvaneString(longText)), longText);
}

// get(index) takes 0 through size(), and one past the terminator or a negative index ends the
// program with this assertion; the writable operator[] hits the same check.
TEST(StringDeathTest, Get_BeyondTerminatingZero_Asserts)
{
    const String s("abc");
    const std::string message = assertionFailed("index <= length && index >= 0 && \"String::get(): bad index\"");
    EXPECT_DEATH(s.get(4), message);
    EXPECT_DEATH(s.get(-1), message);
    String writable("abc");
    EXPECT_DEATH(writable[4] = 'x', message);
}

// The position is checked first, so (7, 0) and (-1, 1) report the position. A range that runs past
// the end or has a negative size reports the length.
TEST(StringDeathTest, Remove_BadPositionOrLength_Asserts)
{
    String s("abcdef");
    const std::string position = assertionFailed("pos <= length && pos >= 0 && \"String::remove(): bad position\"");
    const std::string length = assertionFailed("size >= 0 && pos + size <= length && \"String::remove(): bad length\"");
    EXPECT_DEATH(s.remove(7, 0), position);
    EXPECT_DEATH(s.remove(-1, 1), position);
    EXPECT_DEATH(s.remove(2, 5), length);
    EXPECT_DEATH(s.remove(0, -1), length);
}

// grow_to accepts sizes from 0 to INT_MAX - 1. Construction with size -2, unlike -1, which means
// the whole text, reaches the same check.
TEST(StringDeathTest, GrowTo_BadSize_Asserts)
{
    String s;
    const std::string message = assertionFailed("size >= 0 && size < INT_MAX");
    EXPECT_DEATH(s.grow_to(-1), message);
    EXPECT_DEATH(s.grow_to(INT_MAX), message);
    EXPECT_DEATH(String("abc", -2), message);
}

// Valid indices run from 0 to size() - 1, so 2 on a two-piece array and -1 both assert.
TEST(StringDeathTest, StringArrayIndex_OutOfRange_Asserts)
{
    const StringArray<256> array = String::split("a,b", ",");
    const std::string message =
        assertionFailed("index < indices_length && indices_length >= 0 && \"StringArray::operator[](): bad index\"");
    EXPECT_DEATH(array[2], message);
    EXPECT_DEATH(array[-1], message);
}
