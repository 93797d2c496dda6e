/*
 * Scans raw text for GUID tokens, either as a flat stream or as a scene document whose <node>
 * elements own the tokens inside them. forEachSceneToken walks tags with a small hand-written
 * scanner rather than a full XML parser. It reports each node's id and name in document order and
 * numbers nodes by appearance. It hands every GUID found in text, attributes or comment-like
 * sections to the innermost open node, or to -1 outside any node. The helpers work on byte ranges
 * bounded by size and need no NUL terminator.
 */
#include <editor_core/deps/GuidTokens.h>

#include <QString>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace deps {

namespace detail {

Korvane::KGUID guidOfDigits(const unsigned char *digits)
{
    // The digits need not be NUL-terminated, so exactly GuidTextLength bytes are copied into a
    // terminated local buffer before parsing.
    char text[GuidTextLength + 1];
    std::memcpy(text, digits, GuidTextLength);
    text[GuidTextLength] = '\0';
    return Korvane::KGUID::fromString(text);
}

} // namespace detail

namespace {

bool startsWith(const char *text, size_t size, size_t pos, const char *prefix)
{
    const size_t length = std::strlen(prefix);
    // The bound check comes first, so memcmp never reads past size.
    return pos + length <= size && std::memcmp(text + pos, prefix, length) == 0;
}

// The position of `needle` at or after `pos`; `size` when it does not occur.
size_t find(const char *text, size_t size, size_t pos, const char *needle)
{
    const size_t length = std::strlen(needle);
    while (pos + length <= size) {
        // memchr jumps to the next occurrence of the needle's first byte, and a failed partial
        // match advances by one. For example, "-->" in "a-b-->" first hits at 1, fails, then hits
        // at 3 and returns 3.
        const void *hit = std::memchr(text + pos, needle[0], size - pos);
        if (!hit)
            return size;
        pos = size_t(static_cast<const char *>(hit) - text);
        if (pos + length <= size && std::memcmp(text + pos, needle, length) == 0)
            return pos;
        ++pos;
    }
    return size;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The ">" that ends the tag opened at `pos`, quoted values skipped; `size` when unterminated.
size_t tagEnd(const char *text, size_t size, size_t pos)
{
    // quote holds the currently open quote character, so a '>' inside a value such as title="a>b"
    // does not end the tag.
    char quote = 0;
    for (; pos < size; ++pos) {
        const char c = text[pos];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return pos;
        }
    }
    return size;
}

// An attribute value with the five named entities and numeric references resolved.
QByteArray decodeEntities(const char *text, size_t size)
{
    QByteArray result;
    result.reserve(int(size));
    for (size_t i = 0; i < size; ++i) {
        // Only an '&' with a later ';' starts an entity; a bare '&' is copied unchanged.
        const size_t end = text[i] == '&' ? find(text, size, i, ";") : size;
        if (end == size) {
            result.append(text[i]);
            continue;
        }
        const QByteArray entity(text + i + 1, int(end - i - 1));
        if (entity == "amp")
            result.append('&');
        else if (entity == "lt")
            result.append('<');
        else if (entity == "gt")
            result.append('>');
        else if (entity == "quot")
            result.append('"');
        else if (entity == "apos")
            result.append('\'');
        else if (entity.startsWith('#')) {
            const bool hex = entity.startsWith("#x") || entity.startsWith("#X");
            bool ok = false;
            // For example, "#x41" parses as hex 41 and "#65" as decimal 65, and both append "A"
            // encoded as UTF-8.
            const uint code = entity.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // A reference that does not parse is copied verbatim, including its '&' and ';'.
            if (!ok)
                result.append(text + i, int(end - i + 1));
            else
                result.append(QString::fromUcs4(&code, 1).toUtf8());
        } else {
            result.append(text + i, int(end - i + 1));
        }
        // Jumps to the ';', and the loop's ++i then steps past it.
        i = end;
    }
    return result;
}

// Without the attributes, id stays 0 and name stays empty.
struct NodeAttributes
{
    int id = 0;
    Korvane::String name;
};

// Reads "id" and "name" from the attributes of a start tag, [pos, end).
NodeAttributes readNodeAttributes(const char *text, size_t pos, size_t end)
{
    NodeAttributes attributes;
    // Each round skips spaces and '/', reads a name, skips '=' and spaces, then reads a quoted
    // value. An unquoted value ends the scan and keeps what was read so far.
    while (pos < end) {
        while (pos < end && (isSpace(text[pos]) || text[pos] == '/'))
            ++pos;
        const size_t name_start = pos;
        while (pos < end && text[pos] != '=' && !isSpace(text[pos]))
            ++pos;
        const size_t name_end = pos;
        while (pos < end && (isSpace(text[pos]) || text[pos] == '='))
            ++pos;
        if (pos >= end || (text[pos] != '"' && text[pos] != '\''))
            break;
        const char quote = text[pos++];
        const size_t value_start = pos;
        while (pos < end && text[pos] != quote)
            ++pos;
        const QByteArray key(text + name_start, int(name_end - name_start));
        if (key == "id") {
            // The value is copied before strtol because it is not NUL-terminated. Non-numeric text
            // gives 0.
            attributes.id = int(std::strtol(QByteArray(text + value_start, int(pos - value_start)).constData(), nullptr, 10));
        } else if (key == "name") {
            const QByteArray name = decodeEntities(text + value_start, pos - value_start);
            attributes.name = Korvane::String(name.constData(), name.size());
        }
        // Steps over the closing quote.
        ++pos;
    }
    return attributes;
}

} // namespace

void forEachSceneToken(const char *text, size_t size, const std::function<void(int id, Korvane::String name)> &node,
                       const std::function<void(int node, const Korvane::KGUID &guid)> &token)
{
    // open_nodes is the stack of indices of nodes still open. node_count numbers nodes 0, 1, 2 in
    // start-tag order, matching the order of node() calls.
    std::vector<int> open_nodes;
    int node_count = 0;
    auto tokensOf = [&](size_t from, size_t to, int owner) {
        if (from < to)
            forEachGuidToken(text + from, to - from, [&](const Korvane::KGUID &guid, size_t) { token(owner, guid); });
    };
    auto current = [&] { return open_nodes.empty() ? -1 : open_nodes.back(); };

    size_t pos = 0;
    while (pos < size) {
        const void *hit = std::memchr(text + pos, '<', size - pos);
        const size_t tag = hit ? size_t(static_cast<const char *>(hit) - text) : size;
        // Text before the next '<' belongs to the node currently open.
        tokensOf(pos, tag, current());
        if (tag == size)
            break;
        // Text-like sections: their content belongs to the element around them.
        struct Section
        {
            const char *open;
            const char *close;
        };
        // "<!--" and "<![CDATA[" must be tried before the generic "<!" entry, which would
        // otherwise end them at their first '>'.
        static const Section sections[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
        bool was_section = false;
        for (const Section &section : sections) {
            if (!startsWith(text, size, tag, section.open))
                continue;
            const size_t content = tag + std::strlen(section.open);
            const size_t end = find(text, size, content, section.close);
            tokensOf(content, end, current());
            // An unclosed section consumes the rest of the text.
            pos = end == size ? size : end + std::strlen(section.close);
            was_section = true;
            break;
        }
        if (was_section)
            continue;

        const bool closing = tag + 1 < size && text[tag + 1] == '/';
        const size_t name_start = tag + (closing ? 2 : 1);
        size_t name_end = name_start;
        while (name_end < size && !isSpace(text[name_end]) && text[name_end] != '/' && text[name_end] != '>')
            ++name_end;
        // Only an element named exactly node counts; for example, <nodes> has a five-byte name and
        // is treated as an ordinary tag.
        const bool is_node = name_end - name_start == 4 && std::memcmp(text + name_start, "node", 4) == 0;
        const size_t end = tagEnd(text, size, name_end);
        if (closing) {
            // A stray </node> with no open node is ignored, so the stack never underflows.
            if (is_node && !open_nodes.empty())
                open_nodes.pop_back();
        } else {
            int owner = current();
            if (is_node) {
                NodeAttributes attributes = readNodeAttributes(text, name_end, end);
                node(attributes.id, std::move(attributes.name));
                // The node is pushed before its attributes are scanned, so GUIDs inside its own
                // start tag belong to it.
                owner = node_count++;
                open_nodes.push_back(owner);
            }
            tokensOf(name_end, end, owner);
            // A self-closing <node .../> is popped at once, so the text after it goes back to the
            // enclosing node. The end < size test skips unterminated tags.
            if (is_node && end < size && text[end - 1] == '/')
                open_nodes.pop_back();
        }
        // An unterminated tag ends the scan.
        pos = end == size ? size : end + 1;
    }
}

} // namespace deps
