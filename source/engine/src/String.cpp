/*
 * Implements String's static text helpers and a few member operations: prefix and suffix tests, a
 * 32-bit hash, locale-independent number parsing and formatting, readable sizes and durations,
 * word casing, wide text to UTF-8, splitting, and path manipulation. Results are built into
 * StringStack<256> values by appending. Number conversion and formatting hold a CLocaleScope for
 * the whole call, so the calling thread formats as the "C" locale does. Path helpers accept both
 * '/' and '\\' as separators and insert '/' when they add one; relname is built on normalizePath
 * and components. Null inputs give an empty result or zero.
 */
#include <korvane/KorvaneString.h>

#include <korvane/KorvaneHashFunctions.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string_view>
#include <vector>

namespace Korvane {

const String String::null;

namespace {

// The set trim and trimLast use when chars is null: space, tab, newline and carriage return.
constexpr const char *DefaultTrimChars = " \t\n\r";

// Numbers are read and written in the "C" locale whatever the application set (Qt sets the
// user's locale at start-up), so texts written here parse everywhere.
class CLocaleScope
{
public:
    // uselocale changes only the calling thread's locale and returns the one it replaces, which
    // the destructor puts back; copying is deleted so that restore happens exactly once.
    CLocaleScope()
        : previous_(uselocale(cLocale()))
    {
    }
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    static locale_t cLocale()
    {
        // Created once on first use and kept for the rest of the process; a function-local static
        // is initialised only once even across threads.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }

    locale_t previous_;
};

// Maps only ASCII letters, so bytes of other characters, UTF-8 continuation bytes included, pass
// through unchanged whatever the locale.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isAsciiUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isAsciiLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool equalBytes(const char *a, const char *b, size_t size, bool case_sensitive)
{
    if (case_sensitive)
        return std::memcmp(a, b, size) == 0;
    for (size_t i = 0; i < size; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

bool isOneOf(char c, const char *chars)
{
    // Without the NUL check, strchr would find the set's own terminator and NUL would count as a
    // member of every set.
    return c != '\0' && std::strchr(chars, c) != nullptr;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// "/x", "\\x", "C:/x", "C:\\x" and "C:".
bool isAbsolute(const char *path)
{
    if (isSeparator(path[0]))
        return true;
    // Any ASCII letter is a drive letter, so "c:/x" and "C:" are absolute but "C:x" is not;
    // short-circuiting keeps every read within the terminator.
    const bool drive = isAsciiUpper(upperAscii(path[0])) && path[1] == ':';
    return drive && (path[2] == '\0' || isSeparator(path[2]));
}

// Offset just after the last separator (0 when there is none).
int lastComponentStart(const char *path)
{
    int start = 0;
    // For "a/b\\c" this gives 4, so only the separator after "b" counts.
    for (int i = 0; path[i]; ++i) {
        if (isSeparator(path[i]))
            start = i + 1;
    }
    return start;
}

// Offset of the dot that begins the extension of the last component, -1 when it has none
// (a leading dot starts a hidden name, not an extension).
int extensionDot(const char *path)
{
    const int start = lastComponentStart(path);
    // Searches only the last component: "dir.v2/file" has no extension, ".bashrc" returns -1
    // because its dot leads, and "a.tar.gz" finds the last dot.
    const char *dot = std::strrchr(path + start, '.');
    if (!dot || dot == path + start)
        return -1;
    return int(dot - path);
}

// The components of a path, without empty and "." ones.
std::vector<std::string_view> components(const String &path)
{
    std::vector<std::string_view> parts;
    const char *text = path.get();
    int begin = 0;
    // Runs one step past the end to flush the last component; "a//./b" yields "a" and "b". The
    // views point into path, so they live only as long as it does.
    for (int i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isSeparator(text[i]))
            continue;
        const std::string_view part(text + begin, size_t(i - begin));
        if (!part.empty() && part != ".")
            parts.push_back(part);
        begin = i + 1;
    }
    return parts;
}

StringStack<256> trimmedNumber(double value, const char *unit)
{
    // Two decimals, then trailing zeros and a dangling dot are cut: 1.50 becomes "1.5", 2.00
    // becomes "2", 12.34 stays. format runs in the "C" locale, so the decimal point is always '.'.
    StringStack<256> text = String::format("%.2f", value);
    if (std::strchr(text.get(), '.')) {
        int end = text.size();
        while (text[end - 1] == '0')
            --end;
        if (text[end - 1] == '.')
            --end;
        text.remove(end, text.size() - end);
    }
    text += unit;
    return text;
}

void appendUtf8(String &out, uint32_t code)
{
    // Values above U+10FFFF and lone surrogate values are written as U+FFFD.
    if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        code = 0xfffd;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

} // namespace

int String::startsWith(const char *text, const char *prefix, bool case_sensitive, int size)
{
    if (!text || !prefix)
        return 0;
    // A negative size means the text runs to its NUL; otherwise only its first size bytes count,
    // so startsWith("abc", "ab", true, 1) is 0.
    const size_t text_size = size < 0 ? std::strlen(text) : size_t(size);
    const size_t prefix_size = std::strlen(prefix);
    return prefix_size <= text_size && equalBytes(text, prefix, prefix_size, case_sensitive);
}

int String::endsWith(const char *text, const char *suffix, bool case_sensitive, int size)
{
    if (!text || !suffix)
        return 0;
    const size_t text_size = size < 0 ? std::strlen(text) : size_t(size);
    const size_t suffix_size = std::strlen(suffix);
    return suffix_size <= text_size && equalBytes(text + text_size - suffix_size, suffix, suffix_size, case_sensitive);
}

unsigned int String::hash(const char *text, int size)
{
    // MurmurHash3 (x86, 32-bit) with seed 0.
    if (!text)
        return 0;
    if (size < 0)
        size = measure(text);
    constexpr uint32_t c1 = 0xcc9e2d51u;
    constexpr uint32_t c2 = 0x1b873593u;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    const int blocks = size / 4;
    uint32_t h = 0;
    for (int i = 0; i < blocks; ++i) {
        uint32_t k;
        // Blocks are read in host byte order, so the same text can hash differently on little- and
        // big-endian machines.
        std::memcpy(&k, bytes + i * 4, 4);
        k *= c1;
        k = (k << 15) | (k >> 17);
        k *= c2;
        h ^= k;
        h = (h << 13) | (h >> 19);
        h = h * 5 + 0xe6546b64u;
    }
    const unsigned char *tail = bytes + blocks * 4;
    uint32_t k = 0;
    // The one to three leftover bytes are folded in, each case falling through to add the lower
    // bytes.
    switch (size & 3) {
    case 3: k ^= uint32_t(tail[2]) << 16; [[fallthrough]];
    case 2: k ^= uint32_t(tail[1]) << 8; [[fallthrough]];
    case 1:
        k ^= tail[0];
        k *= c1;
        k = (k << 15) | (k >> 17);
        k *= c2;
        h ^= k;
    }
    h ^= uint32_t(size);
    return hashing::fmix32(h);
}

int String::atoi(const char *text)
{
    if (!text)
        return 0;
    CLocaleScope c_locale;
    // Leading blanks are skipped and reading stops at the first non-digit; no digits give 0, and
    // the result is clamped into int, so "99999999999" gives INT_MAX.
    const long long value = std::strtoll(text, nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double String::atod(const char *text)
{
    if (!text)
        return 0.0;
    CLocaleScope c_locale;
    // In the "C" locale only '.' is a decimal point, so "1,5" reads as 1.
    return std::strtod(text, nullptr);
}

StringStack<256> String::itoa(long long value, int radix)
{
    // A radix outside 2 to 36 gives an empty string.
    SOFT_ASSERT_RETURN(radix >= 2 && radix <= 36, StringStack<256>());
    // Digits come out last first; 64 binary digits and a sign fit.
    char digits[66];
    int pos = int(sizeof(digits));
    // Negating in unsigned arithmetic gives the magnitude even for the smallest long long, whose
    // signed negation would overflow; -255 in radix 16 gives "-ff".
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // A do loop so that zero still writes "0".
    do {
        digits[--pos] = "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % unsigned(radix)];
        magnitude /= unsigned(radix);
    } while (magnitude);
    if (value < 0)
        digits[--pos] = '-';
    return StringStack<256>(digits + pos, int(sizeof(digits)) - pos);
}

StringStack<256> String::format(const char *fmt, ...)
{
    StringStack<256> result;
    if (!fmt)
        return result;
    CLocaleScope c_locale;
    va_list arguments;
    va_start(arguments, fmt);
    va_list retry;
    // The first vsnprintf consumes its va_list, so a copy is kept for a second pass.
    va_copy(retry, arguments);
    const int size = std::vsnprintf(result.data, result.capacity, fmt, arguments);
    va_end(arguments);
    // vsnprintf returns the full length the text needs; when that reaches the capacity the first
    // pass was cut short, so storage grows and the text is formatted again from the copy.
    if (size >= int(result.capacity)) {
        result.grow_to(size);
        std::vsnprintf(result.data, size_t(size) + 1, fmt, retry);
    }
    va_end(retry);
    // A negative return, a formatting error, leaves the result empty.
    if (size > 0)
        result.length = size;
    else
        result.clear();
    return result;
}

StringStack<256> String::memory(uint64_t bytes)
{
    if (bytes < 1024)
        return format("%lluB", static_cast<unsigned long long>(bytes));
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    uint64_t unit = 1024;
    int k = 0;
    // Steps up by 1024 until the value drops under 1024 or TB is reached: 1536 bytes gives
    // "1.5KB", 3 * 1024^3 gives "3GB", and larger values stay in TB.
    while (k < 3 && bytes / unit >= 1024) {
        unit *= 1024;
        ++k;
    }
    return trimmedNumber(double(bytes) / double(unit), units[k]);
}

StringStack<256> String::time(double seconds)
{
    // Under a second is shown in milliseconds: 0.25 gives "250ms", 1.5 gives "1.5s".
    if (seconds < 1.0)
        return trimmedNumber(seconds * 1000.0, "ms");
    return trimmedNumber(seconds, "s");
}

StringStack<256> String::prettyFormat(const char *text, bool split_camel_case)
{
    StringStack<256> result;
    if (!text)
        return result;
    bool word_start = true;
    char previous = '\0';
    for (const char *c = text; *c; ++c) {
        // Underscores and spaces end a word and are dropped, so "max_speed" gives "Max Speed".
        if (*c == '_' || *c == ' ') {
            word_start = true;
            previous = '\0';
            continue;
        }
        // A capital right after a lowercase letter starts a word: "maxSpeed" gives "Max Speed",
        // but "HTTPServer" stays one word.
        if (split_camel_case && isAsciiUpper(*c) && isAsciiLower(previous))
            word_start = true;
        // Blanks go in only before a following word, so none lead, trail or repeat.
        if (word_start && !result.empty())
            result += ' ';
        result += word_start ? upperAscii(*c) : *c;
        word_start = false;
        previous = *c;
    }
    return result;
}

StringStack<256> String::title(const char *text)
{
    StringStack<256> result;
    if (!text)
        return result;
    bool word_start = true;
    for (const char *c = text; *c; ++c) {
        const char lower = lowerAscii(*c);
        // Bytes of multi-byte characters belong to their word and keep their value.
        const bool word_char = (lower >= 'a' && lower <= 'z') || (*c >= '0' && *c <= '9') || (*c & 0x80);
        result += word_char ? (word_start ? upperAscii(*c) : lower) : *c;
        // Every non-word character starts a new word, so "hello-wORLD 2x" gives "Hello-World 2x".
        word_start = !word_char;
    }
    return result;
}

StringStack<256> String::unicodeToUtf8(const wchar_t *text)
{
    StringStack<256> result;
    if (!text)
        return result;
    for (const wchar_t *c = text; *c; ++c) {
        uint32_t code = uint32_t(*c);
        // With 2-byte wchar_t, a high surrogate followed by a low one becomes one code point and
        // both units are used: D83D DE00 gives 0x1F600. With 4-byte wchar_t each unit is taken as
        // a code point.
        if constexpr (sizeof(wchar_t) == 2) {
            code &= 0xffffu;
            const uint32_t next = uint32_t(c[1]) & 0xffffu;
            if (code >= 0xd800 && code <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
                code = 0x10000 + ((code - 0xd800) << 10) + (next - 0xdc00);
                ++c;
            }
        }
        appendUtf8(result, code);
    }
    return result;
}

StringArray<256> String::split(const char *text, const char *delimiters)
{
    StringArray<256> pieces;
    if (!text)
        return pieces;
    const char *set = delimiters ? delimiters : "";
    const char *begin = text;
    for (const char *c = text;; ++c) {
        if (*c && !isOneOf(*c, set))
            continue;
        // Empty pieces are never added, so leading, trailing or repeated delimiters give none:
        // "a,,b," split on "," gives "a" and "b". With null delimiters the whole text is one
        // piece.
        if (c > begin)
            pieces.append(begin, int(c - begin));
        if (!*c)
            break;
        begin = c + 1;
    }
    return pieces;
}

StringStack<256> String::basename(const char *path)
{
    if (!path)
        return StringStack<256>();
    // Everything after the last separator, so "dir/" gives an empty name.
    return StringStack<256>(path + lastComponentStart(path));
}

StringStack<256> String::filename(const char *path)
{
    StringStack<256> name = basename(path);
    // Only the last extension goes: "dir/a.tar.gz" gives "a.tar".
    const int dot = extensionDot(name.get());
    if (dot >= 0)
        name.remove(dot, name.size() - dot);
    return name;
}

StringStack<256> String::dirname(const char *path)
{
    if (!path)
        return StringStack<256>();
    // The trailing separator is kept: "a/b/c.txt" gives "a/b/"; without a separator the result is
    // empty.
    return StringStack<256>(path, lastComponentStart(path));
}

StringStack<256> String::pathname(const char *path)
{
    return dirname(path);
}

StringStack<256> String::extension(const char *path)
{
    const int dot = path ? extensionDot(path) : -1;
    // The extension without its dot: "a/b.txt" gives "txt".
    return dot < 0 ? StringStack<256>() : StringStack<256>(path + dot + 1);
}

StringStack<256> String::removeExtension(const char *path)
{
    const int dot = path ? extensionDot(path) : -1;
    // The directory part stays: "a/b.txt" gives "a/b".
    return dot < 0 ? StringStack<256>(path) : StringStack<256>(path, dot);
}

StringStack<256> String::relname(const char *base, const char *path)
{
    StringStack<256> normal_path = normalizePath(path);
    if (!base || !*base)
        return normal_path;
    const StringStack<256> normal_base = normalizePath(base);
    // A relative path cannot be expressed against an absolute base or the other way round, so the
    // normalised path is returned as it is.
    if (isAbsolute(normal_base.get()) != isAbsolute(normal_path.get()))
        return normal_path;

    const std::vector<std::string_view> from = components(normal_base);
    const std::vector<std::string_view> to = components(normal_path);
    size_t common = 0;
    // Components compare case-sensitively. Each base component past the common ones, a final file
    // name included, becomes "..": base "a/b/c" and path "a/d/e.txt" give "../../d/e.txt".
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;

    StringStack<256> result;
    const auto appendPart = [&result](std::string_view part) {
        if (!result.empty())
            result += '/';
        result.append(part.data(), int(part.size()));
    };
    for (size_t i = common; i < from.size(); ++i)
        appendPart("..");
    for (size_t i = common; i < to.size(); ++i)
        appendPart(to[i]);
    // Keeps a directory's trailing '/'; identical paths give an empty result.
    if (!result.empty() && normal_path[normal_path.size() - 1] == '/')
        result += '/';
    return result;
}

StringStack<256> String::joinPaths(const char *base, const char *path)
{
    if (!path)
        path = "";
    // An absolute path or empty base yields the path alone; otherwise base's trailing separators
    // are dropped and one '/' inserted, so "dir\\" and "x" give "dir/x". The result is not
    // normalised.
    if (!base || !*base || isAbsolute(path))
        return StringStack<256>(path);
    StringStack<256> result(base);
    int end = result.size();
    while (end > 0 && isSeparator(result[end - 1]))
        --end;
    result.remove(end, result.size() - end);
    result += '/';
    result += path;
    return result;
}

StringStack<256> String::normalizePath(const char *path)
{
    StringStack<256> result;
    if (!path || !*path)
        return result;
    // Where each kept component begins in `result` (its leading "/" included), and whether a
    // later ".." may remove it: a ".." that could not fold, and a drive, stay.
    struct Kept
    {
        int mark;
        bool removable;
    };
    std::vector<Kept> kept;
    if (isSeparator(path[0]))
        result += '/';
    const char *c = path;
    while (*c) {
        while (isSeparator(*c))
            ++c;
        const char *end = c;
        while (*end && !isSeparator(*end))
            ++end;
        const std::string_view part(c, size_t(end - c));
        c = end;
        if (part.empty() || part == ".")
            continue;
        // Folding ".." removes the last kept component with its slash: "/a/./b/../c/" gives
        // "/a/c/". Nothing to fold keeps it, so "a/../.." gives "..". Separators come out as '/'.
        if (part == ".." && !kept.empty() && kept.back().removable) {
            result.remove(kept.back().mark, result.size() - kept.back().mark);
            kept.pop_back();
            continue;
        }
        const int mark = result.size();
        if (!result.empty() && result[mark - 1] != '/')
            result += '/';
        result.append(part.data(), int(part.size()));
        // A two-character first component ending in ':' is a drive and is never folded away.
        const bool drive = kept.empty() && mark == 0 && part.size() == 2 && part[1] == ':';
        kept.push_back({mark, part != ".." && !drive});
    }
    // A path that folds to nothing, such as "a/..", becomes ".".
    if (result.empty())
        result += '.';
    // A trailing separator on the input survives: "a/b\\" gives "a/b/".
    if (isSeparator(path[std::strlen(path) - 1]) && result[result.size() - 1] != '/')
        result += '/';
    return result;
}

StringStack<256> String::normalizeDirPath(const char *path)
{
    StringStack<256> result = normalizePath(path);
    // Empty input stays empty; otherwise the result always ends in '/', so "a/b" gives "a/b/".
    if (!result.empty() && result[result.size() - 1] != '/')
        result += '/';
    return result;
}

StringStack<256> String::substr(int pos, int size) const
{
    // pos is clamped into the string and a negative or too large size takes the rest:
    // "hello".substr(3, 10) gives "lo".
    pos = std::clamp(pos, 0, length);
    const int available = length - pos;
    return StringStack<256>(data + pos, size < 0 || size > available ? available : size);
}

StringStack<256> String::replace(const char *from, const char *to, bool case_sensitive) const
{
    if (!from || !*from)
        return StringStack<256>(*this);
    if (!to)
        to = "";
    const int from_size = measure(from);
    const int to_size = measure(to);
    StringStack<256> result;
    int copied = 0;
    // Matches are found left to right without overlap and scanning resumes after each match, so
    // replacing "aa" by "b" in "aaa" gives "ba". Inserted text is never rescanned.
    for (int i = 0; i + from_size <= length;) {
        if (!equalBytes(data + i, from, size_t(from_size), case_sensitive)) {
            ++i;
            continue;
        }
        result.append(data + copied, i - copied);
        result.append(to, to_size);
        i += from_size;
        copied = i;
    }
    result.append(data + copied, length - copied);
    return result;
}

StringStack<256> String::trim(const char *chars) const
{
    const char *set = chars ? chars : DefaultTrimChars;
    int begin = 0;
    // Strips from both ends; NUL bytes inside the string are never stripped.
    while (begin < length && isOneOf(data[begin], set))
        ++begin;
    int end = length;
    while (end > begin && isOneOf(data[end - 1], set))
        --end;
    return StringStack<256>(data + begin, end - begin);
}

StringStack<256> String::trimLast(const char *chars) const
{
    const char *set = chars ? chars : DefaultTrimChars;
    int end = length;
    while (end > 0 && isOneOf(data[end - 1], set))
        --end;
    return StringStack<256>(data, end);
}

StringStack<256> String::basename() const
{
    // Both member forms pass the string's own data to the static versions.
    return basename(data);
}

StringStack<256> String::dirname() const
{
    return dirname(data);
}

} // namespace Korvane
