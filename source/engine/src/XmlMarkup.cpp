#include "XmlMarkup.h"

#include <algorithm>
#include <string_view>

namespace Korvane::detail {

namespace {

bool startsWith(std::string_view text, size_t at, std::string_view prefix)
{
    return text.compare(at, prefix.size(), prefix) == 0;
}

// Past the end of `terminator` from `from` on; the text's end when it never comes, which
// leaves the unfinished markup to the reader.
size_t skipPast(std::string_view text, size_t from, std::string_view terminator)
{
    const size_t found = text.find(terminator, from);
    return found == std::string_view::npos ? text.size() : found + terminator.size();
}

// The encoding the XML declaration names, or an empty view.
std::string_view declaredEncoding(std::string_view text)
{
    if (!startsWith(text, 0, "<?xml"))
        return {};
    const std::string_view declaration = text.substr(0, skipPast(text, 0, "?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = declaration.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return {};
    const size_t end = declaration.find(declaration[at], at + 1);
    return end == std::string_view::npos ? std::string_view() : declaration.substr(at + 1, end - at - 1);
}

bool isUtf8Name(std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return name.size() == 5 && std::equal(name.begin(), name.end(), "utf-8", [&lower](char a, char b) {
               return lower(a) == b;
           });
}

// The attributes of the start tag at `open` (its "<"), counted by their "=" outside quoted
// values; `end` becomes the position past its ">".
int countAttributes(std::string_view text, size_t open, size_t &end)
{
    int count = 0;
    char quote = 0;
    size_t at = open + 1;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            ++count;
        } else if (c == '>') {
            break;
        }
    }
    end = std::min(at + 1, text.size());
    return count;
}

} // namespace

bool checkXmlMarkup(const char *data, int64_t size, QByteArray &reason, int64_t &line)
{
    const std::string_view text(data, size_t(std::max<int64_t>(size, 0)));
    const auto refuse = [&](size_t at, const QByteArray &why) {
        reason = why;
        line = 1 + std::count(text.begin(), text.begin() + ptrdiff_t(at), '\n');
        return false;
    };
    // A UTF-16 or UTF-32 text starts with a byte order mark or holds zero bytes in its first
    // characters; a UTF-8 one never does.
    const std::string_view head = text.substr(0, 4);
    if (head.find('\0') != std::string_view::npos || startsWith(text, 0, "\xfe\xff") ||
        startsWith(text, 0, "\xff\xfe"))
        return refuse(0, "not UTF-8 text");
    // XML allows no zero character anywhere. Qt's reader refuses one in a text, a value or an
    // element's name but takes it inside an attribute's name, which the engine's getters would
    // then cut short: two attributes of one name on the next save.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos)
        return refuse(zero, "a zero byte, which XML does not allow");
    const size_t start = startsWith(text, 0, "\xef\xbb\xbf") ? 3 : 0;
    const std::string_view encoding = declaredEncoding(text.substr(start));
    if (!encoding.empty() && !isUtf8Name(encoding))
        return refuse(0, "declares the encoding \"" + QByteArray(encoding.data(), int(encoding.size())) +
                             "\"; documents are read as UTF-8 only");

    size_t at = start;
    for (;;) {
        const size_t open = text.find('<', at);
        if (open == std::string_view::npos)
            return true;
        if (startsWith(text, open, "<!--")) {
            at = skipPast(text, open + 4, "-->");
        } else if (startsWith(text, open, "<![CDATA[")) {
            at = skipPast(text, open + 9, "]]>");
        } else if (startsWith(text, open, "<?")) {
            at = skipPast(text, open + 2, "?>");
        } else if (startsWith(text, open, "<!")) {
            return refuse(open, "a document type declaration, which is not read");
        } else if (startsWith(text, open, "</")) {
            at = skipPast(text, open + 2, ">");
        } else if (countAttributes(text, open, at) > MaxXmlAttributes) {
            return refuse(open, "an element with more than " + QByteArray::number(MaxXmlAttributes) + " attributes");
        }
    }
}

} // namespace Korvane::detail
