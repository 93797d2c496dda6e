#pragma once

#include <editor_core/jobs/JobInterface.h>
#include <editor_core/jobs/WorkerPool.h>

#include <QObject>

#include <functional>
#include <memory>

namespace tbb {

// Decides where the tasks of a queue run; by default the queue's own thread pool does.
class Scheduler
{
public:
    virtual ~Scheduler() = default;
    // Runs `task` once, on any thread, at any later time.
    virtual void dispatch(std::function<void()> task) = 0;
};

// A job queue: jobs start in the order they were enqueued and finish in any order. The queue
// holds each job until the job has reported done. The shared queue, instance(), lives until
// the application object goes; the editor (or a test main) shuts it down before that.
class Queue : public QObject
{
    Q_OBJECT

public:
    // With no scheduler the queue runs its jobs on its own pool of max(2, ideal) threads; while
    // none of them can start, a job is cancelled (logged) and reports done without running.
    explicit Queue(std::unique_ptr<Scheduler> scheduler = nullptr, QObject *parent = nullptr);
    ~Queue() override;

    // The shared queue, made on first use as a child of the application object.
    static Queue *instance();

    // A job that memory has no room to hand to a thread is cancelled (logged) and reports done
    // without running. Throws std::bad_alloc, with nothing queued, only when memory has no room
    // for the job's record.
    void enqueue(const JobPtr &job);
    // One thread makes the jobs run one after the other.
    void setMaxThreads(int count);
    int maxThreads() const;

    // Cancels every job, waits for the running ones and lets the queued ones pass without
    // running (they still report done). Jobs enqueued afterwards are cancelled at once.
    void shutdown();
    bool isShutDown() const;
    // True on a thread that runs a job of a queue being shut down: a job blocked on something
    // that will never come (the GUI thread) should give up.
    static bool isCurrentQueueShutDown();

protected:
    // Reports done the job whose work a thread of the queue has ended.
    void customEvent(QEvent *event) override;

private:
    struct State;
    // The state of the queue whose job the calling thread runs, if any.
    static State *&currentState();
    static void run(const std::shared_ptr<State> &state, JobPtr job);
    // Cancels a job no thread will take, with a log line, and reports it done.
    void refuse(const JobPtr &job, const char *line);

    std::shared_ptr<State> state_;
    std::unique_ptr<Scheduler> scheduler_;
    WorkerPool pool_;
};

} // namespace tbb
