#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <memory>
#include <vector>

// Measures one step of work, from its construction to its destruction, under a label. While
// the engine's profiler runs, the step shows there as a scope of that name; while a
// core::testing::ScopeTimings lives, the measurement is recorded for tests and benchmarks.
class ScopeTimer
{
public:
    // `label` must outlive the timer (a string literal in practice).
    explicit ScopeTimer(const char *label);
    ~ScopeTimer();
    ScopeTimer(const ScopeTimer &) = delete;
    ScopeTimer &operator=(const ScopeTimer &) = delete;

    const char *label() const { return label_; }
    // Nanoseconds since construction.
    qint64 elapsedNanoseconds() const { return clock_.nsecsElapsed(); }

private:
    const char *label_;
    QElapsedTimer clock_;
    int profiler_scope_ = -1;
};

namespace core::testing {

// Records every ScopeTimer that ends while it lives, on any thread, in the order they end.
// One at a time.
class ScopeTimings
{
public:
    struct Measurement
    {
        QByteArray label;
        qint64 nanoseconds = 0;
    };

    ScopeTimings();
    ~ScopeTimings();
    ScopeTimings(const ScopeTimings &) = delete;
    ScopeTimings &operator=(const ScopeTimings &) = delete;

    std::vector<Measurement> measurements() const;
    // The labels in the order their timers ended.
    std::vector<QByteArray> labels() const;
    // Nanoseconds of all timers with that label together.
    qint64 total(const QByteArray &label) const;

private:
    friend class ::ScopeTimer;
    static void record(const char *label, qint64 nanoseconds);

    struct Shared;
    // The living recorder's state; timers end on any thread, so it is read under a lock.
    static std::shared_ptr<Shared> &current();

    std::shared_ptr<Shared> shared_;
};

} // namespace core::testing
