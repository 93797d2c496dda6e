#pragma once

#include <os/CrashHandler.h>
#include <os/PathStyle.h>

#include <korvane/KorvaneString.h>

#include <QString>

#include <string>
#include <vector>

namespace KorvaneEditor {

// Keeps the editor's crash dumps: while it lives, a crash writes a dump next to the program
// ("editor_crash_dump_" + the build revision + ".dmp"), keeps the previous dumps of this build
// by rotation ("_0", the most recent, to "_4") and starts the program again as the crash report
// for that dump. One handler per process: the entry makes it before the application exists and
// destroys it after, which also removes the dumps that other builds left in the folder.
class CrashDumpHandler
{
public:
    // Installs the handler; `full_memory` adds the detailed memory map to the dumps.
    explicit CrashDumpHandler(bool full_memory);
    ~CrashDumpHandler();
    CrashDumpHandler(const CrashDumpHandler &) = delete;
    CrashDumpHandler &operator=(const CrashDumpHandler &) = delete;

    // The running program's file, and its folder with a trailing "/".
    static Korvane::String executablePath();
    static Korvane::String executableDir();

    // The crash report process's one dialog: tells where the dump is and offers to show it in
    // the file browser. Ending the report process is the caller's business.
    static void showCrashReport(const QString &dump_path);

private:
    Korvane::String prefix_;
    Korvane::String revision_;
    Korvane::String extension_;
    // How many older dumps of the build are kept beside the newest.
    int max_dumps_;
    bool full_memory_;

    static CrashDumpHandler *instance_;
};

// The rules of the dumps on their own, without a handler.

// What makes room for a new newest dump at `path` in `folder` (with its trailing "/"): the
// oldest kept dump (index `max_dumps` - 1) deleted, each other one moved one index up and the
// newest renamed to index 0; with `max_dumps` below 1 only the newest is deleted. An index goes
// before the extension: "<folder><name>_<index>.<extension>".
std::vector<os::FileMove> dumpRotation(const char *folder, const char *path, int max_dumps);
// Carries the rotation out; missing files are no error.
void rotateDumps(const char *folder, const char *path, int max_dumps);
// Deletes the files of `folder` whose names begin with `prefix` and end with `extension` but do
// not begin with `prefix` + `revision`: the dumps of other builds. Names compare case-sensitively.
void removeOtherBuildDumps(const char *folder, const char *prefix, const char *revision, const char *extension);

// `text` in double quotes for a command line, with "/" written as "\" in the Windows style;
// other characters are kept as they are, and an empty text stays empty.
QString quotePath(const QString &text, os::PathStyle style);
// The start of the crash report for a dump: the program, the dump path option, the dump path.
std::vector<std::string> relaunchArguments(const QString &program, const QString &dump_path);
// The same start as one command line, each path quoted.
QString relaunchCommandLine(const QString &program, const QString &dump_path, os::PathStyle style);

} // namespace KorvaneEditor
