/*
 * Holds the default runner, which only logs the command, and a global pointer that lets tests
 * install another runner; a flag answers whether malware-scan exclusions exist. Each setter
 * returns the value it replaces, so a scope can restore it. The globals are plain variables
 * without locking.
 */
#include <os/ElevatedRunner.h>

#include <korvane/KorvaneLog.h>

#include <utility>

namespace os {

namespace {
ElevatedRunner *installedRunner = nullptr;
bool malwareScanExclusions = false;
} // namespace

void ElevatedRunner::run(const QString &program, const QString &parameters)
{
    Korvane::Log::warning("[Platform] Elevated command not run on this system: %s %s\n",
                          program.toUtf8().constData(), parameters.toUtf8().constData());
}

ElevatedRunner &elevatedRunner()
{
    // A function-local static, created on first use and used whenever no runner is installed.
    static ElevatedRunner defaultRunner;
    return installedRunner ? *installedRunner : defaultRunner;
}

ElevatedRunner *setElevatedRunner(ElevatedRunner *runner)
{
    ElevatedRunner *previous = installedRunner;
    installedRunner = runner;
    return previous;
}

bool hasMalwareScanExclusions()
{
    return malwareScanExclusions;
}

bool setMalwareScanExclusions(bool available)
{
    // The answer starts as false; exchange hands back the old answer.
    return std::exchange(malwareScanExclusions, available);
}

} // namespace os
