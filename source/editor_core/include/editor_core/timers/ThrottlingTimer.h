#pragma once

#include <editor_core/timers/Timer.h>

#include <QObject>

namespace core {

// Debounces a burst of changes: every postpone() restarts the countdown, and expired() comes
// once the countdown runs out with no further postpone.
class ThrottlingTimer : public QObject
{
    Q_OBJECT

public:
    explicit ThrottlingTimer(QObject *parent = nullptr);

    void postpone(int ms);
    void cancel();
    bool isActive() const;

signals:
    void expired();

private:
    Timer timer_;
};

} // namespace core
