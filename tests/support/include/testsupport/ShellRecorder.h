#pragma once

#include <editor_core/shell/Shell.h>

#include <QStringList>
#include <QVector>

namespace testsupport {

// Records what the editor hands to the system shell (files to open, folders to show, addresses)
// instead of handing it on, while it lives; the handler before it comes back when it ends.
class ShellRecorder
{
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    const QVector<core::ShellRequest> &requests() const { return requests_; }
    // The targets of one action's requests, in order.
    QStringList targets(core::ShellAction action) const;

private:
    QVector<core::ShellRequest> requests_;
    core::ShellHandler previous_;
};

// Fails the running test on any shell request no ShellRecorder takes, so tests never open
// browsers; the test main keeps one.
class StrictShell
{
public:
    StrictShell();
    ~StrictShell();
    StrictShell(const StrictShell &) = delete;
    StrictShell &operator=(const StrictShell &) = delete;

private:
    core::ShellHandler previous_;
};

} // namespace testsupport
