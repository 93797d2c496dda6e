#pragma once

#include <QtGlobal>

#include <vector>

namespace core {
class Timer;
} // namespace core

namespace core::testing {

// While it lives, core::Timer (and so core::ThrottlingTimer) arms no real timer: time stands
// still until advance() moves it and fires the timers that come due, in order of their due time
// (in the order they were armed for equal times). A timer repeating each 0 ms fires once per
// advance(), as once per pass of the event loop. Timers still armed when it goes are cancelled.
// One at a time, on the GUI thread.
class ManualTimers
{
public:
    ManualTimers();
    ~ManualTimers();
    ManualTimers(const ManualTimers &) = delete;
    ManualTimers &operator=(const ManualTimers &) = delete;

    void advance(int ms);
    // Milliseconds advanced so far.
    qint64 now() const { return now_; }
    int armedCount() const { return static_cast<int>(entries_.size()); }

    // The living one, or null.
    static ManualTimers *current();

private:
    friend class core::Timer;

    struct Entry
    {
        Timer *timer;
        qint64 due;
        int interval;
        bool repeat;
        quint64 order;
    };

    void arm(Timer *timer, int ms, bool repeat);
    void disarm(const Timer *timer);
    bool isArmed(const Timer *timer) const;

    std::vector<Entry> entries_;
    qint64 now_ = 0;
    quint64 next_order_ = 0;
};

} // namespace core::testing
