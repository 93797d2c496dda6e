#pragma once

#include <charconv>
#include <cstring>
#include <vector>

namespace Korvane::detail {

// Reads the space-separated numbers of a document text in the C locale, whatever the process
// locale is. False when a word is no number.
template <typename T>
bool parseNumberList(const char *text, std::vector<T> &out)
{
    out.clear();
    const char *p = text ? text : "";
    const char *end = p + std::strlen(p);
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
        if (p == end)
            return true;
        T value{};
        const std::from_chars_result result = std::from_chars(p, end, value);
        if (result.ec != std::errc() || (result.ptr < end && *result.ptr != ' ' && *result.ptr != '\t' &&
                                         *result.ptr != '\n' && *result.ptr != '\r'))
            return false;
        out.push_back(value);
        p = result.ptr;
    }
}

} // namespace Korvane::detail
