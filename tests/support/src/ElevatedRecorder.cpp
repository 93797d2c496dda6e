/*
 * Installs itself as the elevated runner and sets the malware-scan exclusion flag while it lives,
 * keeping each program and its parameters instead of running them; the destructor restores both
 * previous settings.
 */
#include <testsupport/ElevatedRecorder.h>

namespace testsupport {

ElevatedRecorder::ElevatedRecorder(bool malware_scan_exclusions)
    : previous_runner_(os::setElevatedRunner(this))
    , previous_exclusions_(os::setMalwareScanExclusions(malware_scan_exclusions))
{
}

ElevatedRecorder::~ElevatedRecorder()
{
    os::setMalwareScanExclusions(previous_exclusions_);
    os::setElevatedRunner(previous_runner_);
}

void ElevatedRecorder::run(const QString &program, const QString &parameters)
{
    calls_.emplace_back(program, parameters);
}

} // namespace testsupport
