#pragma once

// Forking while other threads of a test go on, as a library that forks and goes on in the child
// does: a child that waits for a lock another thread held at the fork waits for ever.

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

enum class ChildEnd
{
    Succeeded,
    Failed,
    // Had not ended within seconds, for an instant's work: killed.
    Stuck,
};

// Forks, runs `work` in the child and waits for its end.
template <typename Work>
ChildEnd runInForkedChild(Work work)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return ChildEnd::Failed;
    if (pid == 0)
        ::_exit(work() ? 0 : 1);
    int status = 0;
    for (int waited_ms = 0; waited_ms < 10000; waited_ms += 5) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Succeeded : ChildEnd::Failed;
        ::usleep(5000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return ChildEnd::Stuck;
}

} // namespace testsupport
