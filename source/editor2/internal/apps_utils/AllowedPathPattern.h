#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

// The patterns that tell which project paths the start-up may touch while the asset manager
// indexes. A pattern is a list of alternatives separated by '|': '?' stands for one character
// (or for the end of the text), '*' skips to where the rest of its alternative must close the
// text, and any other character stands for itself, case-sensitive. The last alternative must
// match the whole text; an earlier one matches every text that begins with it, and a '*' that
// ends an alternative matches whatever follows.

namespace apps_utils {

bool matchAllowedPattern(const char *pattern, const char *text);
// The first pattern that matches ends the search; an empty list matches nothing.
bool matchAllowedPatterns(const Korvane::Vector<Korvane::String> &patterns, const char *text);

} // namespace apps_utils
