#pragma once

#include <QString>

namespace os {

// Runs a program with raised rights, the way Windows does it with the "runas" verb. This system
// has no such confirmation step, so the default runner logs the command and runs nothing; tests
// install a recorder with setElevatedRunner.
class ElevatedRunner
{
public:
    ElevatedRunner() = default;
    virtual ~ElevatedRunner() = default;
    ElevatedRunner(const ElevatedRunner &) = delete;
    ElevatedRunner &operator=(const ElevatedRunner &) = delete;

    // Starts `program` with the parameter text `parameters`, hidden; whether it ran is not
    // reported (a refused elevation looks the same as a failing command).
    virtual void run(const QString &program, const QString &parameters);
};

// The runner in use: the one installed last, else the default.
ElevatedRunner &elevatedRunner();
// Installs `runner` (not owned; null brings the default back) and returns the runner it
// replaces, null for the default, so a scope can restore it.
ElevatedRunner *setElevatedRunner(ElevatedRunner *runner);

// Whether the system has a malware scanner whose exclusion list an elevated command can extend
// (Windows Defender). This system has none, so nothing offers such an exclusion here.
bool hasMalwareScanExclusions();
// Test seam: makes hasMalwareScanExclusions answer `available` and returns the answer it
// replaces, so a scope can restore it.
bool setMalwareScanExclusions(bool available);

} // namespace os
