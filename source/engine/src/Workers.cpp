#include "Workers.h"

#include "ThreadStart.h"

#include <korvane/testing/RenderThreads.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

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
// The workers run a band of a picture's rows at a time, whose functions keep a few pixels on the
// stack; they live as long as the process, so the system's default stack of 8 MiB each would be
// address space held for nothing.
constexpr size_t WorkerStackBytes = 512 * 1024;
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

// Makes `value` at least `least`.
void raise(std::atomic<int> &value, int least)
{
    int seen = value.load();
    while (seen < least && !value.compare_exchange_weak(seen, least))
        continue;
}

// The pool's record of one call: its pieces, claimed and counted without a lock, so that threads
// taking short pieces one after another never queue for one. Records belong to the pool and are
// used again call after call, so a thread that looks at one a moment after its call ended reads
// a record that still exists; it takes pieces only while the record is open.
//
// The pieces are split into one run of neighbouring pieces a thread (a share): the caller's
// thread takes the first, each worker its own, and a thread done with its share takes what is
// left of the others. Calls one after another over the same rows so find them where the same
// thread left them, in its own cache.
struct Job
{
    enum State
    {
        Free,
        Filling,
        Open,
        Closing
    };
    static constexpr int MaxShares = 64;

    std::atomic<int> state{Free};
    std::atomic<const std::function<void(int)> *> run{nullptr};
    std::atomic<int> count{0};
    std::atomic<int> shares{0};
    std::atomic<int> done{0};
    // Threads other than the caller's that may be taking pieces.
    std::atomic<int> helpers{0};
    // Pieces claimed of each share, from its first on.
    std::atomic<int> taken[MaxShares];
    // Whether a piece threw: the pieces not begun by then are dropped. The first exception is
    // kept for the caller, written by the thread that set the flag before it counted its piece
    // done.
    std::atomic<bool> failed{false};
    std::exception_ptr error;

    void open(const std::function<void(int)> &fn, int pieces, int threads)
    {
        run.store(&fn);
        count.store(pieces);
        const int split = std::clamp(threads, 1, std::min(pieces, MaxShares));
        for (int share = 0; share < split; ++share)
            taken[share].store(0);
        shares.store(split);
        done.store(0);
        failed.store(false);
        error = nullptr;
        state.store(Open);
    }

    bool hasPiecesLeft() const { return done.load() < count.load(); }

    // Runs pieces of the thread's share (0 for the caller's), then of the others, until none is
    // left to claim; false when there was none.
    bool runPieces(int share)
    {
        const std::function<void(int)> &fn = *run.load();
        const int total = count.load(), split = shares.load();
        bool ran = false;
        for (int k = 0; k < split; ++k) {
            const int from = (share + k) % split;
            const int first = int(int64_t(total) * from / split);
            const int size = int(int64_t(total) * (from + 1) / split) - first;
            for (int i = taken[from].fetch_add(1); i < size; i = taken[from].fetch_add(1)) {
                if (!failed.load())
                    runPiece(fn, first + i);
                done.fetch_add(1);
                ran = true;
            }
        }
        return ran;
    }

    // Nothing a piece throws leaves the thread that ran it: a worker's would end the process,
    // and the caller's would leave the record open with the workers still running its pieces.
    void runPiece(const std::function<void(int)> &fn, int index) noexcept
    {
        try {
            fn(index);
        } catch (...) {
            if (!failed.exchange(true))
                error = std::current_exception();
        }
    }

    bool finished() const { return done.load() == count.load() && helpers.load() == 0; }
};

// Threads that take pieces of the open calls. Threads are started as more are wanted and never
// stopped: when fewer are wanted the others sleep. Never destroyed, like the engine's other
// services, so no thread outlives it.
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
        Job *job = acquire();
        if (!job) {
            // More calls at once than records (calls nested deep): the caller runs them alone.
            for (int i = 0; i < count; ++i)
                run(i);
            return;
        }
        wanted_.store(threads - 1);
        if (started_.load() < threads - 1)
            startThreads(threads - 1);
        job->open(run, count, threads);
        opened_.fetch_add(1);
        if (sleeping_.load() > 0) {
            const std::lock_guard<std::mutex> lock(mutex_);
            wake_.notify_all();
        }
        job->runPieces(0);
        job->state.store(Job::Closing);
        if (!job->finished()) {
            spinWhile([job] { return !job->finished(); });
            std::unique_lock<std::mutex> lock(mutex_);
            ++waiting_;
            finished_.wait(lock, [job] { return job->finished(); });
            --waiting_;
        }
        const std::exception_ptr error = std::exchange(job->error, nullptr);
        job->state.store(Job::Free);
        if (error)
            std::rethrow_exception(error);
    }

private:
    static constexpr int MaxJobs = 64;

    // Starts threads up to `wanted`. One that can't start (the system refuses it, or memory
    // can't hold it) leaves the pieces to the threads there are, the caller's at least, and the
    // next call tries again.
    void startThreads(int wanted)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (int number = started_.load(); number < wanted; ++number) {
            try {
                startDetachedThread(WorkerStackBytes, [this, number] { work(number); });
            } catch (const std::exception &) {
                return;
            }
            raise(started_, number + 1);
        }
    }

    Job *acquire()
    {
        for (int i = 0; i < MaxJobs; ++i) {
            Job &job = jobs_[i];
            int free = Job::Free;
            if (job.state.load() == Job::Free && job.state.compare_exchange_strong(free, Job::Filling)) {
                raise(used_, i + 1);
                return &job;
            }
        }
        return nullptr;
    }

    // Takes pieces of the first open call that has some left; false when there was none.
    bool helpOnce(int share)
    {
        for (int i = 0, used = used_.load(); i < used; ++i) {
            Job &job = jobs_[i];
            if (job.state.load() != Job::Open || !job.hasPiecesLeft())
                continue;
            job.helpers.fetch_add(1);
            // Closed since: the record is left alone unless it is still (or again) open.
            const bool ran = job.state.load() == Job::Open && job.runPieces(share % job.shares.load());
            job.helpers.fetch_sub(1);
            if (waiting_.load() > 0) {
                // Through the lock, so that a caller going to sleep cannot miss its job's end.
                const std::lock_guard<std::mutex> lock(mutex_);
                finished_.notify_all();
            }
            if (ran)
                return true;
        }
        return false;
    }

    void work(int number)
    {
        for (;;) {
            // A call opened after this is seen by its count; one opened before, by the look.
            const unsigned seen = opened_.load();
            if (number < wanted_.load() && helpOnce(number + 1))
                continue;
            const auto idle = [this, number, seen] { return number >= wanted_.load() || opened_.load() == seen; };
            spinWhile(idle);
            if (!idle())
                continue;
            std::unique_lock<std::mutex> lock(mutex_);
            ++sleeping_;
            wake_.wait(lock, [&idle] { return !idle(); });
            --sleeping_;
        }
    }

    Job jobs_[MaxJobs];
    // Records taken at least once: those after are never open.
    std::atomic<int> used_{0};
    // Calls opened so far, for threads looking for work.
    std::atomic<unsigned> opened_{0};
    // Threads besides the caller's that may take pieces, and those started so far.
    std::atomic<int> wanted_{0};
    std::atomic<int> started_{0};
    // For sleeping only: threads asleep for want of work, and callers asleep until their
    // calls finish.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::atomic<int> sleeping_{0};
    std::atomic<int> waiting_{0};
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
