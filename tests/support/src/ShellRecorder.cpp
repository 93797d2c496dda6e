/*
 * Replaces the editor's shell handler while each object lives and puts the saved one back on
 * destruction: ShellRecorder keeps the requests, and StrictShell fails the test on any request.
 */
#include <testsupport/ShellRecorder.h>

#include <gtest/gtest.h>

#include <utility>

namespace testsupport {

ShellRecorder::ShellRecorder()
    : previous_(core::setShellHandler([this](const core::ShellRequest &request) {
        // Kept in order; true goes back to the shell layer for each one.
        requests_.push_back(request);
        return true;
    }))
{
}

ShellRecorder::~ShellRecorder()
{
    // Moved back, since the saved handler is not needed after this.
    core::setShellHandler(std::move(previous_));
}

QStringList ShellRecorder::targets(core::ShellAction action) const
{
    // For example, two OpenUrl requests and one of another action give just the two OpenUrl
    // targets.
    QStringList result;
    for (const core::ShellRequest &request : requests_) {
        if (request.action == action)
            result << request.target;
    }
    return result;
}

StrictShell::StrictShell()
    : previous_(core::setShellHandler([](const core::ShellRequest &request) {
        // The action is printed as its number.
        ADD_FAILURE() << "Unrecorded shell request (action " << int(request.action) << "): "
                      << request.target.toStdString();
        return false;
    }))
{
}

StrictShell::~StrictShell()
{
    core::setShellHandler(std::move(previous_));
}

} // namespace testsupport
