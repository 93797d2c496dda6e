/*
 * ScopeTimer times the life of a scope and, when the profiler is initialized, also opens a
 * profiler micro scope for it. On destruction it hands its label and elapsed nanoseconds to
 * ScopeTimings::record. A ScopeTimings collects these while it lives: its constructor publishes
 * its Shared block as current(), its destructor clears it, and record drops any measurement made
 * while none is live. g_current_mutex guards the current slot, and each Shared has its own mutex
 * for the list.
 */
#include <editor_core/timers/ScopeTimer.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneProfiler.h>

#include <mutex>

namespace core::testing {

// Held by shared_ptr, so record can keep the block alive after it releases g_current_mutex, even
// if the ScopeTimings is destroyed in between.
struct ScopeTimings::Shared
{
    mutable std::mutex mutex;
    std::vector<Measurement> measurements;
};

namespace {

std::mutex g_current_mutex;

} // namespace

std::shared_ptr<ScopeTimings::Shared> &ScopeTimings::current()
{
    static std::shared_ptr<Shared> shared;
    return shared;
}

ScopeTimings::ScopeTimings()
    : shared_(std::make_shared<Shared>())
{
    const std::lock_guard<std::mutex> lock(g_current_mutex);
    KORVANE_ASSERT_MSG(!current(), "one ScopeTimings at a time");
    current() = shared_;
}

ScopeTimings::~ScopeTimings()
{
    const std::lock_guard<std::mutex> lock(g_current_mutex);
    current().reset();
}

std::vector<ScopeTimings::Measurement> ScopeTimings::measurements() const
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    // Returns a copy taken under the lock, so callers can iterate without holding it.
    return shared_->measurements;
}

std::vector<QByteArray> ScopeTimings::labels() const
{
    std::vector<QByteArray> labels;
    for (const Measurement &measurement : measurements())
        labels.push_back(measurement.label);
    return labels;
}

// Sums every measurement with this label, or returns 0 if there are none; with 3 ns and 5 ns
// recorded, the result is 8.
qint64 ScopeTimings::total(const QByteArray &label) const
{
    qint64 nanoseconds = 0;
    for (const Measurement &measurement : measurements()) {
        if (measurement.label == label)
            nanoseconds += measurement.nanoseconds;
    }
    return nanoseconds;
}

void ScopeTimings::record(const char *label, qint64 nanoseconds)
{
    std::shared_ptr<Shared> shared;
    {
        const std::lock_guard<std::mutex> lock(g_current_mutex);
        // Copied under the global lock, which is released before the list lock is taken, so record
        // never holds both mutexes at once.
        shared = current();
    }
    if (!shared)
        return;
    const std::lock_guard<std::mutex> lock(shared->mutex);
    shared->measurements.push_back(Measurement{QByteArray(label), nanoseconds});
}

} // namespace core::testing

ScopeTimer::ScopeTimer(const char *label)
    : label_(label)
{
    // profiler_scope_ is set only here, and the destructor ends the scope only when the value
    // differs from -1.
    if (Korvane::Profiler::isInitialized())
        profiler_scope_ = Korvane::Profiler::beginMicro(label_, false);
    clock_.start();
}

ScopeTimer::~ScopeTimer()
{
    // Read first, so the profiler and recording calls are not counted.
    const qint64 nanoseconds = clock_.nsecsElapsed();
    if (profiler_scope_ != -1)
        Korvane::Profiler::endMicro(profiler_scope_);
    core::testing::ScopeTimings::record(label_, nanoseconds);
}
