#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace core {

namespace testing {
class ManualTimers;
} // namespace testing

// A timer that calls a function, as the editor's services hold one.
class TimerInterface
{
public:
    virtual ~TimerInterface() = default;
    virtual void setCallback(std::function<void()> callback) = 0;
    virtual void callOnce(int ms, Qt::TimerType type) = 0;
    virtual void callOnce(int ms) = 0;
    virtual void callEach(int ms, Qt::TimerType type) = 0;
    virtual void callEach(int ms) = 0;
    virtual bool isActive() const = 0;
    virtual void cancel() = 0;
};

// Calls its function once after a delay, or each time an interval passes; callEach(0) calls it
// on every pass of the event loop. Starting it again restarts it. While a
// core::testing::ManualTimers lives, timers are not armed for real: the test advances time.
// The function may cancel, restart or delete the timer.
class Timer : public QObject, public TimerInterface
{
    Q_OBJECT

public:
    explicit Timer(std::function<void()> callback = {}, QObject *parent = nullptr);
    ~Timer() override;

    void setCallback(std::function<void()> callback) override;
    void callOnce(int ms, Qt::TimerType type) override;
    void callOnce(int ms) override;
    void callEach(int ms, Qt::TimerType type) override;
    void callEach(int ms) override;
    bool isActive() const override;
    void cancel() override;

private:
    friend class testing::ManualTimers;

    void start(int ms, bool repeat, Qt::TimerType type);
    void fire();

    std::function<void()> callback_;
    QTimer timer_;
};

} // namespace core
