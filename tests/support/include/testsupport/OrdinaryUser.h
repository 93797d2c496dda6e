#pragma once

#include <QString>

#include <functional>

namespace testsupport {

// Tests run as root, who passes every permission check: a case where permissions matter runs
// again as an ordinary user (nobody, 65534) through these.

// Hands the folder and everything below it (links themselves, not what they point at) to the
// ordinary user; false on any failure. Nothing to do when the tests don't run as root.
bool giveToOrdinaryUser(const QString &folder);

// Runs `work` as the ordinary user in a child process and reports whether it returned true
// there; what it changes on disk is seen afterwards, nothing else comes back. The child ends
// without running exit handlers. When the tests don't run as root, `work` runs here as it is.
bool runAsOrdinaryUser(const std::function<bool()> &work);

// Whether the tests run as root, so that the cases above differ from the plain ones.
bool runsAsRoot();

} // namespace testsupport
