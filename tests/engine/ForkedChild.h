#pragma once

// Forking while other threads of a test go on, as a library that forks and goes on in the child
// does: a child that waits for a lock another thread held at the fork waits for ever.

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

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

struct ChildEnds
{
    int failed = 0;
    int stuck = 0;
};

// Forks `children` children one after another, each running `work`, while each of `busy` runs
// over and over on a thread of its own.
template <typename Work>
ChildEnds forkWhileBusy(const std::vector<std::function<void()>> &busy, int children, Work work)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (const std::function<void()> &step : busy) {
        threads.emplace_back([&stop, step] {
            while (!stop)
                step();
        });
    }
    ChildEnds ends;
    for (int child = 0; child < children; ++child) {
        const ChildEnd end = runInForkedChild(work);
        ends.failed += end == ChildEnd::Failed;
        ends.stuck += end == ChildEnd::Stuck;
    }
    stop = true;
    for (std::thread &thread : threads)
        thread.join();
    return ends;
}

} // namespace testsupport
