#pragma once

#include <QString>

namespace os {

// The running program's file as an absolute path; empty when the system does not tell.
QString executablePath();

// Starts the running program's file again as a new process with `arguments` (a null-terminated
// argument vector whose first entry is the name the new process sees), without a shell and
// without waiting for it, with no signal blocked. It allocates nothing and takes no lock, so a crash handler may call
// it. False when no process could be made; a failing start of the program itself is not seen.
bool relaunch(char *const *arguments);

// How long the running process has existed, in milliseconds, to the system's clock tick (10 ms
// on Linux): for a start-up's log, which begins after the libraries were loaded. -1 when the
// system does not tell.
int processAgeMs();

} // namespace os
