#include <editor_core/engine/LoopState.h>

#include <korvane/Assert.h>

#include <atomic>

namespace engine {

namespace {

std::atomic<int> stops{0};
std::atomic<int> claims{0};

// Lowers a count that must not go below zero; an unpaired release is our mistake, survived.
bool release(std::atomic<int> &count)
{
    int value = count.load();
    while (value > 0) {
        if (count.compare_exchange_weak(value, value - 1))
            return true;
    }
    return false;
}

} // namespace

int LoopState::getState()
{
    if (stops.load() > 0)
        return Stopped;
    return claims.load() > 0 ? UpdateInBackground : Running;
}

void LoopState::stopUpdate()
{
    ++stops;
}

void LoopState::releaseUpdate()
{
    SOFT_ASSERT(release(stops));
}

void LoopState::claimUpdateInBackground()
{
    ++claims;
}

void LoopState::disclaimUpdateInBackground()
{
    SOFT_ASSERT(release(claims));
}

} // namespace engine
