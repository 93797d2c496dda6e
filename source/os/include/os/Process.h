#pragma once

#include <QString>

namespace os {

// The running program's file as an absolute path; empty when the system does not tell.
QString executablePath();

// Starts the running program's file again as a new process with `arguments` (a null-terminated
// argument vector whose first entry is the name the new process sees), without a shell and
// without waiting for it. It allocates nothing and takes no lock, so a crash handler may call
// it. False when no process could be made; a failing start of the program itself is not seen.
bool relaunch(char *const *arguments);

} // namespace os
