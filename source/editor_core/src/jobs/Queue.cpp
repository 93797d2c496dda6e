#include <editor_core/jobs/Queue.h>

#include <korvane/Assert.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <unordered_map>

namespace tbb {

namespace {

QPointer<Queue> &sharedQueue()
{
    static QPointer<Queue> queue;
    return queue;
}

} // namespace

// What the tasks of a queue share with it; it outlives the queue while tasks still hold it.
struct Queue::State
{
    QMutex mutex;
    QWaitCondition idle;
    // Enqueued jobs, kept alive until they have reported done.
    std::unordered_map<JobInterface *, JobPtr> jobs;
    int running = 0;
    bool shut_down = false;
    // Where done is reported; null once the queue is gone.
    Queue *queue = nullptr;
};

Queue::State *&Queue::currentState()
{
    thread_local State *state = nullptr;
    return state;
}

Queue::Queue(std::unique_ptr<Scheduler> scheduler, QObject *parent)
    : QObject(parent)
    , state_(std::make_shared<State>())
    , scheduler_(std::move(scheduler))
    , pool_(std::max(2, QThread::idealThreadCount()))
{
    qRegisterMetaType<tbb::JobPtr>("tbb::JobPtr");
    state_->queue = this;
}

Queue::~Queue()
{
    shutdown();
    QMutexLocker locker(&state_->mutex);
    state_->queue = nullptr;
}

Queue *Queue::instance()
{
    QPointer<Queue> &queue = sharedQueue();
    if (!queue) {
        SOFT_ASSERT_RETURN(QCoreApplication::instance(), nullptr);
        queue = new Queue(nullptr, QCoreApplication::instance());
    }
    return queue;
}

void Queue::enqueue(const JobPtr &job)
{
    SOFT_ASSERT(job);
    {
        QMutexLocker locker(&state_->mutex);
        if (state_->shut_down)
            job->cancel();
        state_->jobs.emplace(job.get(), job);
    }
    // The task gives its reference up as soon as the work is over: the job must go on the GUI
    // thread, after done, not with the task on a worker thread.
    std::function<void()> task = [state = state_, job = JobPtr(job)]() mutable { run(state, std::move(job)); };
    if (scheduler_) {
        scheduler_->dispatch(std::move(task));
    } else if (!pool_.tryStart(task)) {
        // Jobs count on a thread of the queue (they wait for the GUI thread, which would be
        // this one): with none, the job is cancelled and passes as it does after a shutdown.
        qWarning("Job queue: no thread could start, a job was cancelled");
        job->cancel();
        task();
    }
}

void Queue::run(const std::shared_ptr<State> &state, JobPtr job)
{
    {
        QMutexLocker locker(&state->mutex);
        ++state->running;
    }
    currentState() = state.get();
    job->execute();
    currentState() = nullptr;
    JobInterface *key = job.get();
    job.reset();

    QMutexLocker locker(&state->mutex);
    --state->running;
    state->idle.wakeAll();
    if (!state->queue)
        return;
    // Reported from an event of the queue, not of the job: the job may be freed at its end.
    std::weak_ptr<State> weak_state = state;
    QMetaObject::invokeMethod(
        state->queue,
        [weak_state, key] {
            const std::shared_ptr<State> state = weak_state.lock();
            if (!state)
                return;
            JobPtr finished;
            {
                QMutexLocker locker(&state->mutex);
                auto it = state->jobs.find(key);
                if (it == state->jobs.end())
                    return;
                finished = std::move(it->second);
                state->jobs.erase(it);
            }
            finished->notifyDone(finished);
        },
        Qt::QueuedConnection);
}

void Queue::setMaxThreads(int count)
{
    pool_.setMaxThreadCount(std::max(1, count));
}

int Queue::maxThreads() const
{
    return pool_.maxThreadCount();
}

void Queue::shutdown()
{
    QMutexLocker locker(&state_->mutex);
    state_->shut_down = true;
    for (const auto &entry : state_->jobs)
        entry.second->cancel();
    locker.unlock();

    pool_.waitForDone();
    locker.relock();
    while (state_->running > 0)
        state_->idle.wait(&state_->mutex);
}

bool Queue::isShutDown() const
{
    QMutexLocker locker(&state_->mutex);
    return state_->shut_down;
}

bool Queue::isCurrentQueueShutDown()
{
    State *state = currentState();
    if (!state)
        return false;
    QMutexLocker locker(&state->mutex);
    return state->shut_down;
}

} // namespace tbb
