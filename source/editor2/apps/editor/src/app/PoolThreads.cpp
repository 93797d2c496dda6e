#include <app/PoolThreads.h>

#include <editor_core/jobs/ThreadStart.h>

#include <QLatin1String>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace KorvaneEditor {

namespace {

// Qt tells of a thread the system refused to start only in its log, at once, on the thread that
// asked for it.
constexpr char REFUSED_START[] = "QThread::start: Thread creation error";

// The pool's threads run Qt's picture work in pieces (a band of rows converted or scaled), which
// needs a few tens of KiB of stack. They are kept for good, so the system's default of 8 MiB each
// would be address space held for nothing.
constexpr uint POOL_STACK_BYTES = 512 * 1024;

// Counts Qt's refusals logged on the thread that makes it while it lives; every message still
// goes where it went.
class QtStartRefusals
{
public:
    QtStartRefusals()
    {
        counted_ = &count_;
        previous_ = qInstallMessageHandler(&QtStartRefusals::handle);
    }
    ~QtStartRefusals()
    {
        qInstallMessageHandler(previous_);
        counted_ = nullptr;
    }
    QtStartRefusals(const QtStartRefusals &) = delete;
    QtStartRefusals &operator=(const QtStartRefusals &) = delete;

    int count() const { return count_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (counted_ && text.startsWith(QLatin1String(REFUSED_START)))
            ++*counted_;
        if (previous_)
            previous_(type, context, text);
    }

    static inline QtMessageHandler previous_ = nullptr;
    // Set on the counting thread only: the others' messages pass uncounted.
    static inline thread_local int *counted_ = nullptr;
    int count_ = 0;
};

// Holds the pool's threads in their first task until every start has been asked for, so that no
// start finds a thread free and each asks for one of its own.
class StartGate
{
public:
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void open()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

} // namespace

int PoolThreads::keep(QThreadPool *pool, int wanted)
{
    pool->setExpiryTimeout(-1);
    pool->setStackSize(POOL_STACK_BYTES);
    // Shared: the task of a start that Qt was refused all the same is kept by the pool for good.
    const auto gate = std::make_shared<StartGate>();
    int running = 0;
    int refused = 0;
    {
        const QtStartRefusals refusals;
        while (running < wanted) {
            // Room for a thread, tried with one that ends at once and leaves its room to the pool.
            std::thread probe = tbb::startThread([] {});
            if (!probe.joinable())
                break;
            probe.join();
            pool->start([gate] { gate->wait(); });
            if (refusals.count() > 0) {
                refused = 1;
                break;
            }
            ++running;
        }
    }
    gate->open();
    // A start Qt was refused all the same stays counted as a busy thread for good. It counts in
    // the limit too: otherwise, with one thread running, the pool would count itself full while
    // that thread waits for work, and queue the work for no thread.
    pool->setMaxThreadCount(std::max(1, running + refused));
    return running;
}

} // namespace KorvaneEditor
