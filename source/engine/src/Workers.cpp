#include "Workers.h"

#include <korvane/testing/RenderThreads.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <sched.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Korvane::detail {

namespace {

// A band is at least this many rows: fewer are not worth handing to another thread.
constexpr int MinBandRows = 32;
// Bands per thread, so that a thread that finishes early takes over work left.
constexpr int BandsPerThread = 4;
// How long a thread out of work, or a caller whose last pieces other threads run, keeps looking
// before it sleeps: passes come one after another with a few microseconds between them, and a
// thread woken from sleep would miss most of a pass of a millisecond.
constexpr std::chrono::microseconds SpinTime{50};

void cpuRelax()
{
#ifdef __SSE2__
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins while `idle()` holds, at most SpinTime.
template <typename Idle>
void spinWhile(const Idle &idle)
{
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    while (idle() && std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 32 && idle(); ++i)
            cpuRelax();
    }
}

int processorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::atomic<int> threadOverride{0};

// One call's pieces; it lives on the calling thread's stack until its pieces are done.
struct Job
{
    const std::function<void(int)> *run = nullptr;
    int count = 0;
    int next = 0;
    // Counted under the pool's lock; read without it while the caller spins.
    std::atomic<int> done{0};
    std::condition_variable finished;
};

// Threads that take pieces of the queued jobs, oldest job first. Threads are started as more are
// wanted and never stopped: when fewer are wanted the others sleep. Never destroyed, like the
// engine's other services, so no thread outlives it.
class Pool
{
public:
    static Pool &instance()
    {
        static Pool *pool = new Pool;
        return *pool;
    }

    void run(int count, const std::function<void(int)> &run, int threads)
    {
        // Jobs of other callers may run beside this one: the threads are shared, not per job.
        Job job;
        job.run = &run;
        job.count = count;
        std::unique_lock<std::mutex> lock(mutex_);
        helpers_ = threads - 1;
        while (started_ < helpers_) {
            std::thread(&Pool::work, this, started_).detach();
            ++started_;
        }
        jobs_.push_back(&job);
        queued_.store(int(jobs_.size()));
        wake_.notify_all();
        while (job.next < job.count) {
            const int index = claim(job);
            lock.unlock();
            run(index);
            lock.lock();
            ++job.done;
        }
        if (job.done != job.count) {
            lock.unlock();
            spinWhile([&job] { return job.done.load() != job.count; });
            lock.lock();
        }
        job.finished.wait(lock, [&job] { return job.done == job.count; });
    }

private:
    // The next piece of the job; the job leaves the queue with its last piece. Under the lock.
    int claim(Job &job)
    {
        const int index = job.next++;
        if (job.next == job.count) {
            jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
            queued_.store(int(jobs_.size()));
        }
        return index;
    }

    void work(int number)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (number >= helpers_ || jobs_.empty()) {
                lock.unlock();
                spinWhile([this] { return queued_.load() == 0; });
                lock.lock();
            }
            wake_.wait(lock, [this, number] { return number < helpers_ && !jobs_.empty(); });
            Job &job = *jobs_.front();
            const int index = claim(job);
            lock.unlock();
            (*job.run)(index);
            lock.lock();
            // Its caller may return as soon as it sees the count: the job is not touched after.
            if (++job.done == job.count)
                job.finished.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job *> jobs_;
    // The jobs with pieces left, for threads looking for work without the lock.
    std::atomic<int> queued_{0};
    int started_ = 0;
    // Threads besides the caller's that may take pieces.
    int helpers_ = 0;
};

} // namespace

int workerThreads()
{
    const int threads = threadOverride.load();
    if (threads > 0)
        return threads;
    static const int processors = processorCount();
    return processors;
}

void setWorkerThreads(int threads)
{
    threadOverride.store(std::max(0, threads));
}

void parallelFor(int count, const std::function<void(int index)> &run)
{
    const int threads = workerThreads();
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i)
            run(i);
        return;
    }
    Pool::instance().run(count, run, threads);
}

void forEachRowBand(int rows, const std::function<void(int first, int last)> &fill)
{
    if (rows <= 0)
        return;
    const int bands = std::clamp(std::min(rows / MinBandRows, workerThreads() * BandsPerThread), 1, rows);
    if (bands == 1) {
        fill(0, rows - 1);
        return;
    }
    parallelFor(bands, [rows, bands, &fill](int band) {
        const int first = int(int64_t(rows) * band / bands);
        const int last = int(int64_t(rows) * (band + 1) / bands) - 1;
        fill(first, last);
    });
}

} // namespace Korvane::detail

namespace Korvane::testing {

void setRenderThreads(int threads)
{
    detail::setWorkerThreads(threads);
}

} // namespace Korvane::testing
