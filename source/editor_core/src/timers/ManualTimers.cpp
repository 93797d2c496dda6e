/*
 * A virtual clock for tests that stands in for real timers. While an instance is live,
 * Timer::start arms an entry here instead of starting a QTimer, and nothing fires until advance()
 * moves the clock. advance() then fires due entries in order of due time, rescheduling repeating
 * ones and dropping one-shot ones. Only one instance may exist at a time: the constructor
 * publishes it through the file-level pointer, and the destructor clears it.
 */
#include <editor_core/timers/ManualTimers.h>

#include <editor_core/timers/Timer.h>

#include <korvane/Assert.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace core::testing {

namespace {

// The instance current() returns; null when none is live.
ManualTimers *living = nullptr;

} // namespace

ManualTimers::ManualTimers()
{
    KORVANE_ASSERT(!living && "ManualTimers: one at a time");
    living = this;
}

ManualTimers::~ManualTimers()
{
    living = nullptr;
}

ManualTimers *ManualTimers::current()
{
    return living;
}

void ManualTimers::arm(Timer *timer, int ms, bool repeat)
{
    // Arming again replaces the earlier entry, so each timer has at most one.
    disarm(timer);
    // A negative delay counts as zero.
    const int interval = std::max(0, ms);
    entries_.push_back(Entry{timer, now_ + interval, interval, repeat, next_order_++});
}

void ManualTimers::disarm(const Timer *timer)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [timer](const Entry &entry) { return entry.timer == timer; }),
                   entries_.end());
}

bool ManualTimers::isArmed(const Timer *timer) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [timer](const Entry &entry) { return entry.timer == timer; });
}

void ManualTimers::advance(int ms)
{
    // Example: with now_ at 100, advance(50) sets the target to 150; an entry due at 120 that
    // repeats every 20 fires at 120 and at 140, then waits at 160.
    const qint64 target = now_ + std::max(0, ms);
    // Timers repeating each 0 ms that fired in this pass.
    std::set<const Timer *> passed;
    for (;;) {
        // Looked up anew each time: a callback may arm, cancel or delete timers.
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // A repeating timer with interval 0 would be due again at once forever, so it fires at
            // most once per advance.
            const bool eligible = it->due <= target && !(it->repeat && it->interval == 0 && passed.count(it->timer));
            // On equal due times, the entry armed or rescheduled first wins.
            if (eligible && (next == entries_.end() || std::tie(it->due, it->order) < std::tie(next->due, next->order)))
                next = it;
        }
        if (next == entries_.end())
            break;
        Timer *timer = next->timer;
        now_ = std::max(now_, next->due);
        if (next->repeat) {
            next->due = now_ + next->interval;
            // A fresh order puts a rescheduled timer behind others due at the same time.
            next->order = next_order_++;
            if (next->interval == 0)
                passed.insert(timer);
        } else {
            // Dropped before firing, so the callback may arm the timer again.
            entries_.erase(next);
        }
        // Fired last, because the callback may change entries_ and invalidate next.
        timer->fire();
    }
    // The clock ends at the target even when the last timer fired earlier.
    now_ = target;
}

} // namespace core::testing
