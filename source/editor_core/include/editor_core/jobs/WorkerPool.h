#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tbb {

// Runs tasks on up to a number of threads of its own, started as work comes and kept until the
// pool goes. A thread the system refuses is not waited for: the task goes to the threads that
// run, and when none runs start() runs it on the calling thread before it returns (tryStart()
// leaves it to the caller). So waitForDone() never waits for work that no thread will take.
// A task that throws is done all the same: on the calling thread its exception leaves start(),
// on a thread of the pool it is logged and the thread goes on.
class WorkerPool
{
public:
    explicit WorkerPool(int maxThreads);
    // Waits for every task given, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void start(std::function<void()> task);
    // As start(), but false, with the task not run, when the pool has no thread for it.
    bool tryStart(std::function<void()> &task);
    // Waits until every task given has run.
    void waitForDone();

    // At least 1: no more tasks run at once (threads already started stay).
    void setMaxThreadCount(int count);
    int maxThreadCount() const;
    int threadCount() const;

private:
    void work();
    // After a task has run; with the lock held.
    void finishTask();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    int max_threads_;
    int waiting_ = 0;
    int busy_ = 0;
    bool ending_ = false;
};

} // namespace tbb
