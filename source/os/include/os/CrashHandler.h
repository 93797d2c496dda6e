#pragma once

#include <string>
#include <vector>

namespace os {

// One step of a file rotation: `from` is renamed to `to`, or deleted when `to` is empty.
struct FileMove
{
    std::string from;
    std::string to;
};

// Carries the moves out in order; a missing file is no error. It allocates nothing, so a crash
// handler may call it.
void applyFileMoves(const std::vector<FileMove> &moves);

// Writes a crash dump when the process dies of a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) and starts the crash report. Everything the handler needs is prepared by `install`,
// so on the crash it only makes calls that are safe in a signal handler; it runs on an alternate
// stack, so a stack overflow of the main thread is caught too.
//
// The dump is text: the signal, its code, the address a fault touched or the process (and user)
// that sent the signal, the crashing thread, the backtrace, the memory map (/proc/self/maps; with
// `full_memory` also /proc/self/smaps) and the command that shows the crash report. Afterwards
// the process ends as it would have without the handler. A second fatal signal while a dump is
// being written writes "Unsupported behaviour\n" to the standard error and ends the process at
// once.
class CrashHandler
{
public:
    struct Setup
    {
        std::string dump_path;
        // Carried out before the dump is written.
        std::vector<FileMove> rotation;
        bool full_memory = false;
        // The running program is started again with these arguments (the first one being the
        // name it sees) once the dump is written; none: nothing is started.
        std::vector<std::string> report_arguments;
        // The same start as one line, written at the end of the dump for the person who reads it.
        std::string report_command_line;
    };

    CrashHandler() = delete;

    // Installs the handler with `setup`, or replaces the setup of the installed one.
    static void install(Setup setup);
    // Puts back the signal actions and the alternate stack that the first install found.
    static void uninstall();
    static bool isInstalled();
};

} // namespace os
