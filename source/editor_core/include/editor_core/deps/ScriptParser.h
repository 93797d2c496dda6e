#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

// Finding the files that project sources and scripts name by path in string literals.

namespace deps::ScriptParser {

namespace details {

// Appends the content of each string literal of C-like source text, in order: "..." and
// '...', simple backslash escapes resolved; literals in comments, and ones a line break cuts
// off, are left out.
void parseQuotedStrings(const char *text, int length, Korvane::Vector<Korvane::String> &out);

} // namespace details

// The GUIDs of the candidates that a string literal of the zero-terminated text names: the
// literal is the candidate's key (a virtual path or a property name), or ends in "/" and the
// key. In the order first named, each once.
Korvane::Vector<Korvane::KGUID> findFilesInQuotedStrings(const char *text,
                                                         const Korvane::HashMap<Korvane::String, Korvane::KGUID> &candidates);

} // namespace deps::ScriptParser
