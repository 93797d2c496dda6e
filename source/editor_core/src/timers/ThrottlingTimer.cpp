/*
 * Wraps a single-shot Timer: each postpone restarts the countdown, so expired is emitted only once
 * ms pass with no further postpone.
 */
#include <editor_core/timers/ThrottlingTimer.h>

namespace core {

ThrottlingTimer::ThrottlingTimer(QObject *parent)
    : QObject(parent)
    , timer_([this] { emit expired(); })
{
}

void ThrottlingTimer::postpone(int ms)
{
    timer_.callOnce(ms);
}

void ThrottlingTimer::cancel()
{
    timer_.cancel();
}

bool ThrottlingTimer::isActive() const
{
    return timer_.isActive();
}

} // namespace core
