#pragma once

#include <QString>

namespace KorvaneEditor {

// The option names, without their dashes.
inline constexpr char FULL_MEMORY_OPTION[] = "editor_dump_full_process_memory";
inline constexpr char CRASH_DUMP_PATH_OPTION[] = "editor_crash_dump_file_path";

// The two crash options of the command line. Each may be written with any number of leading
// dashes (one at least) and takes the next argument as its value:
// "editor_dump_full_process_memory" ("1", "true" or "TRUE" ask for full dumps) and
// "editor_crash_dump_file_path" (a dump path, which makes the process the crash report).
struct CrashOptions
{
    bool full_memory = false;
    QString dump_path;

    bool isCrashReport() const { return !dump_path.isEmpty(); }
};

// Reads the crash options from the process's own `count` arguments (program name first). A value
// is skipped by the scan, so it is never read as an option; the last occurrence of an option wins,
// and an option without a value (the last argument) gives normal dumps or no dump path. Only the
// process's own arguments are read: what the entry appends for Qt is never taken as a value.
CrashOptions scanCrashOptions(int count, const char *const *arguments);

} // namespace KorvaneEditor
