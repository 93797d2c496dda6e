#include <tools/watchers/ShadersCompilationWatcher.h>

#include <korvane/KorvaneRender.h>

namespace {

const int quietMs = 1000;

bool isCompiling()
{
    return Korvane::Render::getNumCompiledShaders() != 0;
}

} // namespace

ShadersCompilationWatcher::ShadersCompilationWatcher(QObject *parent)
    : QObject(parent)
{
    connect(&timer_, &core::ThrottlingTimer::expired, this, &ShadersCompilationWatcher::onTimerExpired);
}

void ShadersCompilationWatcher::check()
{
    if (active_ || !isCompiling())
        return;
    // Active only with the timer that ends it running: a start that ran out of memory is tried
    // again at the next check.
    timer_.postpone(quietMs);
    active_ = true;
    emit started();
}

void ShadersCompilationWatcher::onTimerExpired()
{
    if (isCompiling()) {
        timer_.postpone(quietMs);
        return;
    }
    active_ = false;
    emit finished();
}
