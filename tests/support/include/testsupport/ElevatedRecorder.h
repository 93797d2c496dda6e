#pragma once

#include <os/ElevatedRunner.h>

#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

// Records the commands handed to the OS layer's elevated runner instead of running them, while it
// lives; the runner before it comes back when it ends. With `malware_scan_exclusions` the OS
// layer also reports a malware scanner whose exclusion list can be extended, as Windows does.
class ElevatedRecorder : public os::ElevatedRunner
{
public:
    explicit ElevatedRecorder(bool malware_scan_exclusions = false);
    ~ElevatedRecorder() override;

    void run(const QString &program, const QString &parameters) override;

    // (program, parameters) of every run, in order.
    const std::vector<std::pair<QString, QString>> &calls() const { return calls_; }

private:
    std::vector<std::pair<QString, QString>> calls_;
    os::ElevatedRunner *previous_runner_;
    bool previous_exclusions_;
};

} // namespace testsupport
