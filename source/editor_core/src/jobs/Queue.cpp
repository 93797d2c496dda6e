#include <editor_core/jobs/Queue.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneHeap.h>
#include <korvane/KorvaneLog.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace tbb {

namespace {

QPointer<Queue> &sharedQueue()
{
    static QPointer<Queue> queue;
    return queue;
}

} // namespace

// The news, posted to the queue, that a job's work is over. It is made with the job, so that a
// worker whose memory ran out can still post it: posting asks memory only of an event list
// grown past the most events that ever waited in it. Not file-local, as the queue's state holds
// it and that state is no file's own.
class WorkOver : public QEvent
{
public:
    explicit WorkOver(JobInterface *job)
        : QEvent(eventType())
        , job_(job)
    {
    }

    static QEvent::Type eventType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    JobInterface *job() const { return job_; }

private:
    JobInterface *job_;
};

// What the tasks of a queue share with it; it outlives the queue while tasks still hold it.
struct Queue::State
{
    struct Entry
    {
        JobPtr job;
        // Handed to the queue's thread once the work is over.
        std::unique_ptr<WorkOver> over;
    };

    QMutex mutex;
    QWaitCondition idle;
    // Enqueued jobs, kept alive until they have reported done.
    std::unordered_map<JobInterface *, Entry> jobs;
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
    // What running the job and reporting it take is made before it counts as queued: memory that
    // runs out here throws to the caller with nothing queued. The task gives its reference up as
    // soon as the work is over: the job must go on the GUI thread, after done, not with the task
    // on a worker thread.
    auto over = std::make_unique<WorkOver>(job.get());
    std::function<void()> task = [state = state_, job = JobPtr(job)]() mutable { run(state, std::move(job)); };
    {
        QMutexLocker locker(&state_->mutex);
        if (state_->shut_down)
            job->cancel();
        state_->jobs.emplace(job.get(), State::Entry{job, std::move(over)});
    }
    try {
        if (scheduler_)
            scheduler_->dispatch(std::move(task));
        else if (!pool_.tryStart(task))
            // Jobs count on a thread of the queue (they wait for the GUI thread, which would be
            // this one): with none, the job passes as it does after a shutdown.
            refuse(job, "Job queue: no thread could start, a job was cancelled\n");
    } catch (const std::bad_alloc &) {
        refuse(job, "Job queue: out of memory, a job was cancelled\n");
    }
}

void Queue::refuse(const JobPtr &job, const char *line)
{
    Korvane::Log::warning("%s", line);
    job->cancel();
    run(state_, job);
}

void Queue::run(const std::shared_ptr<State> &state, JobPtr job)
{
    {
        QMutexLocker locker(&state->mutex);
        ++state->running;
    }
    currentState() = state.get();
    {
        // What a job frees, the next step or job of its work takes again.
        const Korvane::Heap::Work work;
        job->execute();
    }
    currentState() = nullptr;
    JobInterface *key = job.get();
    job.reset();

    QMutexLocker locker(&state->mutex);
    --state->running;
    state->idle.wakeAll();
    const auto entry = state->jobs.find(key);
    if (!state->queue || entry == state->jobs.end() || !entry->second.over)
        return;
    // Reported from an event of the queue, not of the job: the job may be freed at its end.
    try {
        QCoreApplication::postEvent(state->queue, entry->second.over.release());
    } catch (const std::bad_alloc &) {
        Korvane::Log::error("Job queue: out of memory, a job that ended is not reported done\n");
    }
}

void Queue::customEvent(QEvent *event)
{
    if (event->type() != WorkOver::eventType())
        return;
    JobPtr finished;
    {
        QMutexLocker locker(&state_->mutex);
        const auto entry = state_->jobs.find(static_cast<WorkOver *>(event)->job());
        if (entry == state_->jobs.end())
            return;
        finished = std::move(entry->second.job);
        state_->jobs.erase(entry);
    }
    finished->notifyDone(finished);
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
        entry.second.job->cancel();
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
