#include <apps_utils/AllowedPathPattern.h>

#include <cstring>

namespace apps_utils {

bool matchAllowedPattern(const char *pattern, const char *text)
{
    const char *text_end = text + std::strlen(text);
    const char *p = pattern;
    const char *t = text;
    bool matching = true;
    while (*p) {
        if (*p == '*' && matching) {
            const size_t rest = std::strcspn(p + 1, "|");
            if (rest == 0)
                break;
            // A text shorter than the rest leaves nothing to skip to but its end.
            t = size_t(text_end - text) >= rest ? text_end - rest : text_end;
            ++p;
            continue;
        }
        if (*p == '|') {
            if (matching)
                break;
            t = text;
            matching = true;
            ++p;
            continue;
        }
        // The end of the text equals nothing but '?'.
        if (*p != '?' && *p != *t)
            matching = false;
        if (*t)
            ++t;
        ++p;
    }
    return matching && (*t == '\0' || *p != '\0');
}

bool matchAllowedPatterns(const Korvane::Vector<Korvane::String> &patterns, const char *text)
{
    for (const Korvane::String &pattern : patterns) {
        if (matchAllowedPattern(pattern.get(), text))
            return true;
    }
    return false;
}

} // namespace apps_utils
