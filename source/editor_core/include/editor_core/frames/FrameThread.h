#pragma once

#include <korvane/KorvaneHeap.h>

#include <QObject>

#include <optional>

// Work that runs on the GUI thread in steps of one engine frame: after run(), the frame-thread
// manager calls update() once per frame tick until the task stops. A subclass does one step per
// update(), reports progress(), and at its end calls stop() and emits finished(); cancel() stops
// the task and emits cancelled().
class FrameThread : public QObject
{
    Q_OBJECT

public:
    explicit FrameThread(QObject *parent = nullptr);
    ~FrameThread() override;

    // Hands the task to the editor's frame-thread manager; it is stepped from the next tick on.
    void run();
    // No further steps; the manager lets the task go at its next tick.
    void stop();
    bool isRunning() const { return work_.has_value(); }

    // One step of the work.
    virtual void update() = 0;
    // Gives the work up: stop(), then cancelled().
    virtual void cancel();

signals:
    // The part done, 0 to 1.
    void progress(float value);
    void finished();
    void cancelled();

private:
    // Held while the task runs: its steps free what the next ones take again.
    std::optional<Korvane::Heap::Work> work_;
};
