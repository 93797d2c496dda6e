/*
 * Runs a callback once after a delay, or repeatedly at an interval. It uses a QTimer, or the live
 * ManualTimers when a test has one. start chooses the path on each call, while cancel and isActive
 * check both, since an earlier start may have gone either way. A QTimer timeout and
 * ManualTimers::advance both end in fire().
 */
#include <editor_core/timers/Timer.h>

#include <editor_core/timers/ManualTimers.h>

namespace core {

Timer::Timer(std::function<void()> callback, QObject *parent)
    : QObject(parent)
    , callback_(std::move(callback))
{
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

Timer::~Timer()
{
    // Disarms as well, so a live ManualTimers does not keep a pointer to a destroyed timer.
    cancel();
}

void Timer::setCallback(std::function<void()> callback)
{
    callback_ = std::move(callback);
}

void Timer::callOnce(int ms, Qt::TimerType type)
{
    start(ms, false, type);
}

void Timer::callOnce(int ms)
{
    start(ms, false, Qt::CoarseTimer);
}

void Timer::callEach(int ms, Qt::TimerType type)
{
    start(ms, true, type);
}

void Timer::callEach(int ms)
{
    start(ms, true, Qt::CoarseTimer);
}

bool Timer::isActive() const
{
    const testing::ManualTimers *manual = testing::ManualTimers::current();
    return timer_.isActive() || (manual && manual->isArmed(this));
}

void Timer::cancel()
{
    timer_.stop();
    if (testing::ManualTimers *manual = testing::ManualTimers::current())
        manual->disarm(this);
}

void Timer::start(int ms, bool repeat, Qt::TimerType type)
{
    // Clears any earlier run, whichever path it took.
    cancel();
    if (testing::ManualTimers *manual = testing::ManualTimers::current()) {
        manual->arm(this, ms, repeat);
        return;
    }
    timer_.setSingleShot(!repeat);
    timer_.setTimerType(type);
    timer_.start(ms);
}

void Timer::fire()
{
    // A copy: the callback may replace itself or delete this timer.
    const std::function<void()> callback = callback_;
    if (callback)
        callback();
}

} // namespace core
