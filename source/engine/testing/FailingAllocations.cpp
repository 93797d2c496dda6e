/*
 * Out-of-memory test helpers. failEachAllocation reruns a step, letting one more allocation
 * succeed on each run, until a run ends without a forced failure. ScopedQtMessagesTakeMemory
 * installs a Qt message handler that throws std::bad_alloc whenever
 * ScopedFailingAllocation::isOutHere() reports true, so printing a message counts as an
 * allocation. Otherwise messages are passed to the handler found before, else to the standard
 * error.
 */
#include <korvane/testing/FailingAllocations.h>

#include <QString>

#include <atomic>
#include <cstdio>
#include <new>

namespace Korvane::testing {

namespace {

// The handler found before, kept where the free handler function can read it.
std::atomic<QtMessageHandler> g_passedOn{nullptr};

void refuseWhereMemoryIsOut(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (ScopedFailingAllocation::isOutHere())
        throw std::bad_alloc();
    if (const QtMessageHandler previous = g_passedOn.load())
        previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, text)));
}

} // namespace

int64_t failEachAllocation(const std::function<void()> &step, const std::function<void(int64_t succeeding)> &failedRun,
                           Shortage shortage, int64_t most)
{
    // Example: with most 3 the step runs with 0, 1 and 2 succeeding allocations; the first count
    // whose run did not fail is returned, and -1 if all three failed.
    for (int64_t succeeding = 0; succeeding < most; ++succeeding) {
        bool failed = false;
        {
            // The failing scope ends before failedRun, so the callback runs with allocation
            // working normally.
            const ScopedFailingAllocation failing(succeeding, shortage);
            step();
            failed = failing.failed();
        }
        if (!failed)
            return succeeding;
        failedRun(succeeding);
    }
    return -1;
}

ScopedQtMessagesTakeMemory::ScopedQtMessagesTakeMemory()
    : previous_(qInstallMessageHandler(&refuseWhereMemoryIsOut))
{
    g_passedOn.store(previous_);
}

ScopedQtMessagesTakeMemory::~ScopedQtMessagesTakeMemory()
{
    qInstallMessageHandler(previous_);
    g_passedOn.store(nullptr);
}

} // namespace Korvane::testing
