/*
 * Runs the return policy once per timer tick: each heap figures snapshot passes through the
 * policy, whose counters carry over between ticks, and a yes releases the heap's free memory.
 */
#include <app/HeapReturn.h>

namespace KorvaneEditor {

bool HeapReturnPolicy::shouldReturn(const Korvane::Heap::Figures &now)
{
    const uint64_t change = now.in_use > last_in_use_ ? now.in_use - last_in_use_ : last_in_use_ - now.in_use;
    if (now.work_under_way > 0) {
        quiet_figures_ = 0;
        returned_ = false;
    } else if (!has_figures_ || change >= RestingChange) {
        quiet_figures_ = 1;
        returned_ = false;
    } else {
        ++quiet_figures_;
    }
    has_figures_ = true;
    last_in_use_ = now.in_use;
    // Example: after a reset to 1, the tenth quiet figure in a row returns true if at least 16 MiB
    // is free; returned_ then blocks further returns until work or movement resets it.
    if (returned_ || quiet_figures_ < QuietFigures || now.free < WorthReturning)
        return false;
    returned_ = true;
    return true;
}

HeapReturn::HeapReturn(QObject *parent, const Korvane::Heap::Backend &heap)
    : QObject(parent)
    , heap_(heap)
    , timer_([this] { check(); }, this)
{
    timer_.callEach(IntervalMs, Qt::VeryCoarseTimer);
}

void HeapReturn::check()
{
    if (policy_.shouldReturn(heap_.figures()))
        heap_.release_free();
}

} // namespace KorvaneEditor
