/*
 * Runs a function on the GUI thread and blocks the calling worker until the function's int result
 * is ready. From the GUI thread the function runs at once. From any other thread it is queued to
 * the application object, and the worker polls a shared PendingCall. Both sides change the call's
 * stage only under its mutex, so exactly one of starting the call and abandoning it wins. The
 * result is -1 when there is no application or the wait is abandoned.
 */
#include <editor_core/jobs/MainThreadRunner.h>

#include <editor_core/jobs/Queue.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <memory>

namespace core {

namespace {

// One call handed to the GUI thread. Whoever gets there first decides: the GUI thread starts
// it, or the waiting worker gives up on it.
struct PendingCall
{
    enum class Stage { Waiting, Running, Done, Abandoned };

    std::function<int()> function;
    QMutex mutex;
    QWaitCondition changed;
    Stage stage = Stage::Waiting;
    int result = -1;

    void serve()
    {
        {
            QMutexLocker locker(&mutex);
            // A call the worker has abandoned is never started.
            if (stage != Stage::Waiting)
                return;
            stage = Stage::Running;
        }
        // Runs outside the lock, so the worker can still read the stage while the function runs.
        const int value = function();
        QMutexLocker locker(&mutex);
        result = value;
        stage = Stage::Done;
        changed.wakeAll();
    }
};

bool shouldGiveUp()
{
    return QCoreApplication::closingDown() || tbb::Queue::isCurrentQueueShutDown();
}

} // namespace

int MainThreadRunner::runWait(std::function<int()> function, int poll_ms)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return -1;
    if (QThread::currentThread() == application->thread())
        return function();

    // Shared, so the queued lambda keeps the call alive after an abandoning worker has returned.
    auto call = std::make_shared<PendingCall>();
    call->function = std::move(function);
    QMetaObject::invokeMethod(application, [call] { call->serve(); }, Qt::QueuedConnection);

    QMutexLocker locker(&call->mutex);
    while (call->stage != PendingCall::Stage::Done) {
        // Only a call that has not started can be abandoned; once it is Running, the worker waits
        // for Done even during shutdown.
        if (call->stage == PendingCall::Stage::Waiting && shouldGiveUp()) {
            call->stage = PendingCall::Stage::Abandoned;
            return -1;
        }
        // The timeout makes the loop recheck shutdown; a poll_ms of zero or less becomes 1 ms.
        call->changed.wait(&call->mutex, static_cast<unsigned long>(std::max(1, poll_ms)));
    }
    return call->result;
}

} // namespace core
