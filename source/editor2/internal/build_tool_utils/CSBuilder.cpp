/*
 * Runs the C# compilation as a build pre-action. The worker hands compileOnGuiThread to
 * MainThreadRunner::runWait and blocks, polling every 10 ms, until it returns. A result of 1
 * reports full progress; anything else logs an error and stops the build.
 */
#include "CSBuilder.h"

#include <launcher_utils/BuildLog.h>

#include <editor_core/csharp/Manager.h>
#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

namespace build {

namespace {

constexpr int kRunnerPollMs = 10;

} // namespace

CSBuilder::CSBuilder(cs::Manager &cs_manager)
    : cs_manager_(cs_manager)
{
    KORVANE_ASSERT(cs_manager_.initialized());
}

int CSBuilder::priority() const
{
    return 0;
}

bool CSBuilder::execute(core::ProgressListener *listener, PostOperationQueue &)
{
    listener->setDescription(tr("C# project compilation."));
    // runWait passes on the lambda's return value: 1 success, 0 failure.
    const int result = core::MainThreadRunner::runWait([this] { return compileOnGuiThread(); }, kRunnerPollMs);
    if (result == 1)
        return listener->setValue(1, 1);
    // Also reached when the project was not runnable, in which case that reason was logged first.
    logLine(Korvane::Log::Error, tr("[Build Tool] C# manager has some unexpected errors."));
    return false;
}

int CSBuilder::compileOnGuiThread()
{
    QString reason;
    if (!cs_manager_.isPlayAvailable(&reason)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] ") + reason);
        return 0;
    }
    int flushed = cs::Manager::Pending;
    // Calls flush repeatedly until it stops returning Pending; the GUI thread does nothing else
    // meanwhile.
    while ((flushed = cs_manager_.flush()) == cs::Manager::Pending) {
    }
    return flushed == cs::Manager::Finished ? 1 : 0;
}

} // namespace build
