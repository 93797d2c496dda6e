#pragma once

#include <editor_core/timers/ThrottlingTimer.h>

#include <QObject>

// Follows the shaders the engine compiles on demand: active from the first update that finds
// compiled shaders until a second passes without any.
class ShadersCompilationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ShadersCompilationWatcher(QObject *parent = nullptr);

    bool isActive() const { return active_; }

public slots:
    void check();

signals:
    void started();
    void finished();

private:
    void onTimerExpired();

    core::ThrottlingTimer timer_;
    bool active_ = false;
};
