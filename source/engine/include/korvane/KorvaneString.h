#pragma once

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneMemory.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Korvane {

template <int N>
class StringStack;
template <int N = 256>
class StringArray;

namespace detail {
struct StringLayout;
} // namespace detail

// The engine's 8-bit, zero-terminated string. Its layout crosses into the engine and editor-core
// libraries, so the fields and their order are fixed: short texts (up to 7 characters) live in
// the object itself, longer ones in a heap block from Korvane::Memory that the string owns.
class String
{
public:
    // The shared empty string.
    static const String null;

    constexpr String() noexcept
        : length(0)
        , capacity(StackCapacity)
        , dynamic(0)
        , stack_data{}
        , data(stack_data)
    {
    }

    // `size` -1 measures the text up to its zero; a null text gives the empty string.
    explicit String(const char *text, int size = -1)
        : String()
    {
        initFrom(text, size);
    }

    String(const String &other)
        : String()
    {
        initFrom(other.data, other.length);
    }

    // A string's inline text fits any other string: nothing to allocate.
    String(String &&other) noexcept
        : String()
    {
        takeOver(other);
    }

    // A stack string's inline text may be longer than a string holds inline: moving one copies
    // its text, which may need a block (std::bad_alloc when memory has none).
    template <int N>
    String(StringStack<N> &&other)
        : String()
    {
        takeOver(other);
    }

    ~String()
    {
        if (dynamic)
            Memory::deallocate(data);
    }

    String &operator=(const String &other) { return assign(other.data, other.length); }
    String &operator=(const char *text) { return assign(text); }

    // Takes the other's heap block, or copies its inline text; the other is left empty.
    String &operator=(String &&other) noexcept { return moveFrom(other); }
    // As for the move constructor, a stack string's text may need a block.
    template <int N>
    String &operator=(StringStack<N> &&other)
    {
        return moveFrom(other);
    }

    // Replaces the text; assigning the string's own characters changes nothing.
    String &assign(const char *text, int size = -1)
    {
        if (text == data)
            return *this;
        if (!text) {
            clear();
            return *this;
        }
        if (size == -1)
            size = measure(text);
        grow_to(size);
        // The text may be a tail of our own characters, which growing never moves: it fits.
        std::memmove(data, text, size_t(size));
        length = size;
        data[length] = '\0';
        return *this;
    }

    String &append(const char *text, int size = -1)
    {
        if (!text)
            return *this;
        if (size == -1)
            size = measure(text);
        // Appending a part of ourselves: growing may move the characters, so keep the offset.
        const uintptr_t address = reinterpret_cast<uintptr_t>(text);
        const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
        const bool own = address >= begin && address <= begin + uintptr_t(length);
        const size_t offset = size_t(address - begin);
        grow_to(int(std::min<int64_t>(int64_t(length) + size, INT_MAX)));
        if (own)
            text = data + offset;
        std::memmove(data + length, text, size_t(size));
        length += size;
        data[length] = '\0';
        return *this;
    }

    String &append(const String &other) { return append(other.data, other.length); }

    String &append(char c)
    {
        grow_to(int(std::min<int64_t>(int64_t(length) + 1, INT_MAX)));
        data[length++] = c;
        data[length] = '\0';
        return *this;
    }

    String &operator+=(const char *text) { return append(text); }
    String &operator+=(const String &other) { return append(other); }
    String &operator+=(char c) { return append(c); }

    // Makes room for `size` characters and the terminating zero: capacity becomes
    // size + size / 2 + 2 when it is too small, extending a heap block in place when it can.
    void grow_to(int size)
    {
        KORVANE_ASSERT(size >= 0 && size < INT_MAX);
        if (int64_t(size) + 1 <= int64_t(capacity))
            return;
        KORVANE_ASSERT(capacity < INT_MAX && "String::grow_to: capacity limit");
        const int new_capacity = int(std::min<int64_t>(int64_t(size) + size / 2 + 2, INT_MAX));
        if (dynamic && Memory::tryReallocate(data, uint64_t(new_capacity))) {
            capacity = unsigned(new_capacity);
            return;
        }
        char *block = static_cast<char *>(Memory::allocate(uint64_t(new_capacity)));
        std::memcpy(block, data, size_t(length) + 1);
        if (dynamic)
            Memory::deallocate(data);
        data = block;
        capacity = unsigned(new_capacity);
        dynamic = 1;
    }

    // Removes `size` characters at `pos`; the tail moves down.
    void remove(int pos, int size = 1)
    {
        KORVANE_ASSERT(pos <= length && pos >= 0 && "String::remove(): bad position");
        KORVANE_ASSERT(size >= 0 && pos + size <= length && "String::remove(): bad length");
        std::memmove(data + pos, data + pos + size, size_t(length - pos - size) + 1);
        length -= size;
    }

    // Empties the text and keeps the storage.
    void clear()
    {
        length = 0;
        data[0] = '\0';
    }

    // Exchanges two texts: heap blocks change owner, inline texts are copied.
    void swap(String &other) noexcept
    {
        if (&other == this)
            return;
        String held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

    // The characters, zero-terminated.
    const char *get() const { return data; }

    // The character at 0..size(); the index equal to the size reads the terminating zero.
    char get(int index) const
    {
        KORVANE_ASSERT(index <= length && index >= 0 && "String::get(): bad index");
        return data[index];
    }

    char operator[](int index) const { return get(index); }

    char &operator[](int index)
    {
        KORVANE_ASSERT(index <= length && index >= 0 && "String::get(): bad index");
        return data[index];
    }

    int size() const { return length; }
    bool empty() const { return length == 0; }
    // Bytes available at the characters, terminating zero included.
    int getCapacity() const { return int(capacity); }
    // Whether the characters live in a heap block this string owns.
    bool isDynamic() const { return dynamic != 0; }

    // Prefix and suffix tests (non-zero when true). `size` limits the text to its first
    // characters (-1: up to its zero), so a part of a longer text can be tested.
    static int startsWith(const char *text, const char *prefix, bool case_sensitive = true, int size = -1);
    static int startsWith(const String &text, const char *prefix, bool case_sensitive = true)
    {
        return startsWith(text.data, prefix, case_sensitive, text.length);
    }
    static int endsWith(const char *text, const char *suffix, bool case_sensitive = true, int size = -1);
    static int endsWith(const String &text, const char *suffix, bool case_sensitive = true)
    {
        return endsWith(text.data, suffix, case_sensitive, text.length);
    }

    // The 32-bit hash of string-keyed tables (MurmurHash3, seed 0); `size` -1 measures the text.
    static unsigned int hash(const char *text, int size = -1);

    // Numbers in the "C" locale. atoi and atod read the leading number (0 for none or null).
    static int atoi(const char *text);
    static double atod(const char *text);
    // Radix 2 to 36, lower-case digits, a minus sign for negative values.
    static StringStack<256> itoa(long long value, int radix = 10);
    static StringStack<256> format(const char *fmt, ...) KORVANE_PRINTF_FORMAT(1, 2);

    // A byte count for people: below 1024 "<n>B", else at most two decimals and the unit
    // ("1.5KB", "1.23KB", "2MB"); KB to TB are steps of 1024.
    static StringStack<256> memory(uint64_t bytes);
    // A duration: below one second "<n>ms", else seconds ("45.2s"); at most two decimals.
    static StringStack<256> time(double seconds);

    // An identifier for display: "_" becomes a blank and every word starts upper-case;
    // `split_camel_case` also starts a word at each lower-to-upper change ("leftShift").
    static StringStack<256> prettyFormat(const char *text, bool split_camel_case);
    // Every word (a run of letters and digits) upper-case first, lower-case after.
    static StringStack<256> title(const char *text);
    // Wide text (UTF-16 or UTF-32, as wchar_t is) to UTF-8; broken units become U+FFFD.
    static StringStack<256> unicodeToUtf8(const wchar_t *text);

    // The pieces of a text between any of the delimiter characters, in order. Empty pieces
    // are dropped (runs of delimiters count as one, leading and trailing ones give nothing),
    // so command lines with repeated blanks and lists like "a,,b," split as one expects.
    static StringArray<256> split(const char *text, const char *delimiters);

    // Path functions; "/" and "\\" both separate components.
    // The last component: "a/b.png" -> "b.png", "a/b/" -> "".
    static StringStack<256> basename(const char *path);
    // The last component without its extension: "a/b.png" -> "b".
    static StringStack<256> filename(const char *path);
    // The folder, trailing "/" kept: "a/b.png" -> "a/", "c.png" -> "".
    static StringStack<256> dirname(const char *path);
    static StringStack<256> pathname(const char *path);
    // After the last "." of the last component, case kept; "" for none or a leading dot.
    static StringStack<256> extension(const char *path);
    static StringStack<256> removeExtension(const char *path);
    // `path` relative to the folder `base` (BASE FIRST), with "../" steps when it lies
    // outside; both are normalised first. A path not relatable (one absolute, one not, or an
    // empty base) comes back normalised.
    static StringStack<256> relname(const char *base, const char *path);
    // `path` when it is absolute, else `base` + "/" + `path` with one separator.
    static StringStack<256> joinPaths(const char *base, const char *path);
    // "\\" -> "/", repeated "/" collapse, "." and "x/.." fold ("/x/../.." keeps what cannot
    // fold); a trailing "/" is kept. A relative path that folds away entirely gives ".".
    static StringStack<256> normalizePath(const char *path);
    // As normalizePath, ending in exactly one "/"; "" stays "".
    static StringStack<256> normalizeDirPath(const char *path);

    // `size` characters from `pos` (-1: to the end), clamped to the text.
    StringStack<256> substr(int pos, int size = -1) const;
    // Every occurrence of `from`, left to right, replaced by `to`.
    StringStack<256> replace(const char *from, const char *to, bool case_sensitive = true) const;
    // The text without the given characters at both ends / at its end.
    StringStack<256> trim(const char *chars = " \t\n\r") const;
    StringStack<256> trimLast(const char *chars = " \t\n\r") const;
    StringStack<256> basename() const;
    StringStack<256> dirname() const;

protected:
    // A string on an inline buffer that a derived class provides.
    String(char *buffer, int buffer_size) noexcept
        : length(0)
        , capacity(unsigned(buffer_size))
        , dynamic(0)
        , stack_data{}
        , data(buffer)
    {
        buffer[0] = '\0';
    }

    // Fills a string that is empty on its first storage: inline when the text fits, else an
    // exact heap block.
    void initFrom(const char *text, int size)
    {
        if (!text)
            return;
        if (size == -1)
            size = measure(text);
        KORVANE_ASSERT(size >= 0 && size < INT_MAX);
        if (int64_t(size) + 1 > int64_t(capacity)) {
            data = static_cast<char *>(Memory::allocate(uint64_t(size) + 1));
            capacity = unsigned(size) + 1;
            dynamic = 1;
        }
        std::memcpy(data, text, size_t(size));
        length = size;
        data[length] = '\0';
    }

    // Takes the other's heap block, or copies its inline text, which needs a block only when it
    // is longer than this string holds inline; the other is left empty.
    String &moveFrom(String &other)
    {
        if (&other == this)
            return *this;
        if (other.dynamic) {
            if (dynamic)
                Memory::deallocate(data);
            takeOver(other);
            return *this;
        }
        assign(other.data, other.length);
        other.length = 0;
        other.data[0] = '\0';
        return *this;
    }

    // Moves into a string that is empty on its first storage; copying inline text needs a block
    // only when it is longer than this string holds inline.
    void takeOver(String &other)
    {
        if (other.dynamic) {
            length = other.length;
            capacity = other.capacity;
            dynamic = 1;
            data = other.data;
            other.resetToStack();
        } else {
            initFrom(other.data, other.length);
            other.length = 0;
            other.data[0] = '\0';
        }
    }

private:
    friend struct detail::StringLayout;

    static constexpr unsigned StackCapacity = 8;

    static int measure(const char *text) { return int(std::min<size_t>(std::strlen(text), INT_MAX)); }

    void resetToStack()
    {
        length = 0;
        capacity = StackCapacity;
        dynamic = 0;
        stack_data[0] = '\0';
        data = stack_data;
    }

    int length;
    unsigned capacity : 31;
    unsigned dynamic : 1;
    char stack_data[StackCapacity];
    char *data;
};

namespace detail {
struct StringLayout
{
    static_assert(sizeof(String) == 24, "the engine string is 24 bytes");
    static_assert(offsetof(String, length) == 0);
    static_assert(offsetof(String, stack_data) == 8);
    static_assert(offsetof(String, data) == 16);
};
} // namespace detail

inline void swap(String &a, String &b) noexcept
{
    a.swap(b);
}

inline bool operator==(const String &a, const String &b)
{
    return a.get() == b.get() || (a.size() == b.size() && std::memcmp(a.get(), b.get(), size_t(a.size())) == 0);
}

// A null text equals only the empty string.
inline bool operator==(const String &a, const char *b)
{
    if (!b)
        return a.empty();
    return a.get() == b || (std::strlen(b) == size_t(a.size()) && std::memcmp(a.get(), b, size_t(a.size())) == 0);
}

inline bool operator==(const char *a, const String &b) { return b == a; }
inline bool operator!=(const String &a, const String &b) { return !(a == b); }
inline bool operator!=(const String &a, const char *b) { return !(a == b); }
inline bool operator!=(const char *a, const String &b) { return !(b == a); }

// Bytes compared as unsigned values up to the terminating zero; a null text is empty.
inline bool operator<(const String &a, const char *b) { return std::strcmp(a.get(), b ? b : "") < 0; }
inline bool operator<(const char *a, const String &b) { return std::strcmp(a ? a : "", b.get()) < 0; }
inline bool operator<(const String &a, const String &b) { return a < b.get(); }

// A String followed by an N-byte buffer that it uses until the text outgrows it.
template <int N>
class StringStack : public String
{
    static_assert(N > 0, "a StringStack needs a buffer");

public:
    StringStack() noexcept
        : String(buffer_, N)
    {
    }

    explicit StringStack(const char *text, int size = -1)
        : String(buffer_, N)
    {
        initFrom(text, size);
    }

    explicit StringStack(const String &other)
        : StringStack(other.get(), other.size())
    {
    }

    StringStack(const StringStack &other)
        : StringStack(other.get(), other.size())
    {
    }

    // The string may be a stack string whose inline text is longer than this buffer holds:
    // moving it copies the text, which then needs a block (std::bad_alloc when memory has none).
    explicit StringStack(String &&other)
        : String(buffer_, N)
    {
        takeOver(other);
    }

    // The other's inline text fits this buffer: nothing to allocate.
    StringStack(StringStack &&other) noexcept
        : String(buffer_, N)
    {
        takeOver(other);
    }

    // The buffer must never be copied member-wise: only the characters move.
    StringStack &operator=(const StringStack &other)
    {
        String::operator=(other);
        return *this;
    }

    // The text may be taken over from a short string into a block smaller than the other's
    // inline text, which then needs a larger one.
    StringStack &operator=(StringStack &&other)
    {
        moveFrom(other);
        return *this;
    }

    StringStack &operator=(const String &other)
    {
        String::operator=(other);
        return *this;
    }

    // As for the move constructor from a string, and as for the move from a stack string of the
    // same size, the text may need a block.
    StringStack &operator=(String &&other)
    {
        moveFrom(other);
        return *this;
    }

    StringStack &operator=(const char *text)
    {
        String::operator=(text);
        return *this;
    }

private:
    char buffer_[N];
};

namespace detail {

// Grows a buffer that starts on inline storage to hold `needed` elements, in place when the
// allocator can; the inline storage is never handed to the allocator.
template <typename T>
void growInlineBuffer(T *&data, int32_t &capacity, int32_t length, const T *inline_storage, int64_t needed)
{
    if (needed <= capacity)
        return;
    KORVANE_ASSERT(needed < INT_MAX);
    const int32_t new_capacity = int32_t(std::min<int64_t>(needed + needed / 2 + 1, INT_MAX));
    const bool heap = data != inline_storage;
    if (heap && Memory::tryReallocate(data, uint64_t(new_capacity) * sizeof(T))) {
        capacity = new_capacity;
        return;
    }
    T *block = static_cast<T *>(Memory::allocate(uint64_t(new_capacity) * sizeof(T)));
    std::memcpy(block, data, size_t(length) * sizeof(T));
    if (heap)
        Memory::deallocate(data);
    data = block;
    capacity = new_capacity;
}

// Moves a buffer's contents into an empty one that is on its own inline storage, and leaves
// the source empty on its inline storage of `inline_capacity` elements.
template <typename T>
void takeInlineBuffer(T *&data, int32_t &length, int32_t &capacity, T *inline_storage, T *&other_data,
                      int32_t &other_length, int32_t &other_capacity, T *other_inline, int32_t inline_capacity)
{
    if (other_data != other_inline) {
        data = other_data;
        capacity = other_capacity;
    } else {
        std::memcpy(inline_storage, other_inline, size_t(other_length) * sizeof(T));
    }
    length = other_length;
    other_data = other_inline;
    other_length = 0;
    other_capacity = inline_capacity;
}

} // namespace detail

// The pieces of a split text: one character buffer holding every piece zero-terminated, and
// the byte offsets at which the pieces start. Both buffers start on inline storage.
template <int N>
class StringArray
{
    static_assert(N > 0, "a StringArray needs a character buffer");

public:
    StringArray() noexcept = default;
    StringArray(const StringArray &) = delete;
    StringArray &operator=(const StringArray &) = delete;

    StringArray(StringArray &&other) noexcept
    {
        detail::takeInlineBuffer(chars, chars_length, chars_capacity, chars_stack, other.chars,
                                 other.chars_length, other.chars_capacity, other.chars_stack, N);
        detail::takeInlineBuffer(indices, indices_length, indices_capacity, indices_stack, other.indices,
                                 other.indices_length, other.indices_capacity, other.indices_stack, IndicesStack);
    }

    ~StringArray()
    {
        if (chars != chars_stack)
            Memory::deallocate(chars);
        if (indices != indices_stack)
            Memory::deallocate(indices);
    }

    int size() const { return indices_length; }
    bool empty() const { return indices_length == 0; }

    // The zero-terminated piece at 0..size() - 1.
    const char *operator[](int index) const
    {
        KORVANE_ASSERT_MSG(index >= 0 && index < indices_length && indices_length >= 0,
                           "index < indices_length && indices_length >= 0 && \"StringArray::operator[](): bad index\"");
        return chars + indices[index];
    }

    // Adds a piece of `size` characters.
    void append(const char *piece, int size)
    {
        const int64_t start = chars_length;
        detail::growInlineBuffer(chars, chars_capacity, chars_length, chars_stack, start + size + 1);
        detail::growInlineBuffer(indices, indices_capacity, indices_length, indices_stack, int64_t(indices_length) + 1);
        std::memcpy(chars + start, piece, size_t(size));
        chars[start + size] = '\0';
        chars_length = int32_t(start + size + 1);
        indices[indices_length++] = int32_t(start);
    }

private:
    static constexpr int32_t IndicesStack = N / 8 > 0 ? N / 8 : 1;

    int32_t chars_length = 0;
    int32_t chars_capacity = N;
    char *chars = chars_stack;
    char chars_stack[N];
    int32_t indices_length = 0;
    int32_t indices_capacity = IndicesStack;
    int32_t *indices = indices_stack;
    int32_t indices_stack[IndicesStack];
};

} // namespace Korvane
