#include <editor_core/jobs/WorkerPool.h>

#include <editor_core/jobs/ThreadStart.h>

#include <korvane/KorvaneThread.h>

#include <algorithm>

namespace tbb {

WorkerPool::WorkerPool(int maxThreads)
    : max_threads_(std::max(1, maxThreads))
{
}

WorkerPool::~WorkerPool()
{
    waitForDone();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
}

void WorkerPool::start(std::function<void()> task)
{
    if (tryStart(task))
        return;
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted as running, so waitForDone() on another thread waits for it too.
    ++busy_;
    lock.unlock();
    try {
        task();
    } catch (...) {
        // Done all the same; what it threw is the caller's.
        lock.lock();
        finishTask();
        throw;
    }
    lock.lock();
    finishTask();
}

bool WorkerPool::tryStart(std::function<void()> &task)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Each waiting thread takes one of the queued tasks; a task beyond them asks for a thread.
    if (waiting_ <= int(tasks_.size()) && int(threads_.size()) < max_threads_) {
        // Room first: a started thread that found none would end the process as it went.
        threads_.reserve(threads_.size() + 1);
        std::thread thread = startThread([this] { work(); });
        if (thread.joinable())
            threads_.push_back(std::move(thread));
    }
    if (threads_.empty())
        return false;
    tasks_.push_back(std::move(task));
    lock.unlock();
    wake_.notify_one();
    return true;
}

void WorkerPool::waitForDone()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && busy_ == 0; });
}

void WorkerPool::setMaxThreadCount(int count)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        max_threads_ = std::max(1, count);
    }
    wake_.notify_all();
}

int WorkerPool::maxThreadCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return max_threads_;
}

int WorkerPool::threadCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return int(threads_.size());
}

void WorkerPool::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++waiting_;
        wake_.wait(lock, [this] { return ending_ || (!tasks_.empty() && busy_ < max_threads_); });
        --waiting_;
        if (ending_)
            return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        ++busy_;
        lock.unlock();
        // What the task throws ends here, and the thread goes on to the next one.
        Korvane::runThreadBody("Worker pool: a task", task);
        task = nullptr;
        lock.lock();
        finishTask();
    }
}

void WorkerPool::finishTask()
{
    --busy_;
    if (!tasks_.empty())
        wake_.notify_one();
    else if (busy_ == 0)
        idle_.notify_all();
}

} // namespace tbb
