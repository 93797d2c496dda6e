#include <editor_core/deps/ScriptParser.h>

#include <cstring>

namespace deps::ScriptParser {

namespace details {

namespace {

// Escapes not listed map to the character itself, so an escaped quote or backslash yields that
// character.
char escaped(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case '0':
        return '\0';
    default:
        return c;
    }
}

} // namespace

void parseQuotedStrings(const char *text, int length, Korvane::Vector<Korvane::String> &out)
{
    int i = 0;
    while (i < length) {
        const char c = text[i];
        const char next = i + 1 < length ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            while (i < length && text[i] != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            i += 2;
            while (i + 1 < length && !(text[i] == '*' && text[i + 1] == '/'))
                ++i;
            i += 2;
        } else if (c == '"' || c == '\'') {
            Korvane::String literal;
            int j = i + 1;
            // A literal ends at its matching quote or at a newline. One cut off by a newline or by
            // the end of the text is dropped.
            for (; j < length && text[j] != c && text[j] != '\n'; ++j) {
                if (text[j] == '\\' && j + 1 < length)
                    literal.append(escaped(text[++j]));
                else
                    literal.append(text[j]);
            }
            if (j < length && text[j] == c)
                out.append(std::move(literal));
            i = j + 1;
        } else {
            ++i;
        }
    }
}

} // namespace details

Korvane::Vector<Korvane::KGUID> findFilesInQuotedStrings(const char *text,
                                                         const Korvane::HashMap<Korvane::String, Korvane::KGUID> &candidates)
{
    Korvane::Vector<Korvane::KGUID> found;
    if (!text || candidates.isEmpty())
        return found;
    Korvane::Vector<Korvane::String> literals;
    details::parseQuotedStrings(text, int(std::strlen(text)), literals);
    // named remembers GUIDs already found so duplicates are skipped, while found keeps their
    // order.
    Korvane::Hash<Korvane::KGUID> named;
    auto name = [&](const char *key, int size) {
        const auto candidate = candidates.find(Korvane::String(key, size));
        if (candidate != candidates.end() && !named.contains(candidate.value())) {
            named.insert(candidate.value());
            found.append(candidate.value());
        }
    };
    for (const Korvane::String &literal : literals) {
        name(literal.get(), literal.size());
        // For example, "sounds/ui/click.wav" is tried whole, then as "ui/click.wav" and as
        // "click.wav".
        for (int slash = 0; slash < literal.size(); ++slash)
            if (literal.get()[slash] == '/')
                name(literal.get() + slash + 1, literal.size() - slash - 1);
    }
    return found;
}

} // namespace deps::ScriptParser
