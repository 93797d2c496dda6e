#pragma once

#include <apps_utils/EngineArguments.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

// The engine's argument vector: the user's command line completed with the editor's options.
// The user always wins: an option already given is not added again, and the editor's engine
// plug-ins are merged into the user's list instead of replacing it.

namespace apps_utils {

// The user's `argc` arguments (a null entry becomes "") followed by the options of `arguments`
// that the user did not give; "-dpi_awareness" is appended in every case. The engine later
// keeps pointers into the strings, so the caller keeps the vector alive while it runs.
Korvane::Vector<Korvane::String> buildEngineArguments(int argc, const char *const *argv, EngineArguments arguments);

// The index of the first element naming the option (written with exactly one leading '-'),
// or -1. Elements with several leading dashes name the same option; "-name=value" names none;
// values take part like any other element.
int findArgument(const Korvane::Vector<Korvane::String> &arguments, const char *arg_name_with_hyphen);

// The editor's engine plug-ins, in load order.
Korvane::Vector<Korvane::String> getDefaultExternPlugins();

// Appends the option and its value unless the value is empty or the option is present.
void addStringArgument(Korvane::Vector<Korvane::String> &arguments, const char *name, Korvane::String value);
// Appends the option with "1" (value 1) or "0" (any other value) unless the value is
// EngineArguments::TRI_STATE_UNSET or the option is present.
void addTriStateArgument(Korvane::Vector<Korvane::String> &arguments, const char *name, uint8_t value);

// The strings in order with `separator` between neighbours; every string must be non-empty.
Korvane::String joinStrings(const Korvane::Vector<Korvane::String> &strings, const char *separator);

} // namespace apps_utils
