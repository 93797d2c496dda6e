#include <app/PoolThreads.h>

#include <editor_core/testing/ThreadStart.h>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QSize>
#include <QThread>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <grp.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using KorvaneEditor::PoolThreads;

// Set in the process the cap applies to.
constexpr char CappedChild[] = "KORVANE_POOL_THREADS_CAPPED";
// A user of its own: the cap counts every process and thread of the user, and no other test
// runs as this one.
constexpr uid_t CappedUid = 64999;
// The process's threads at most: its main thread and a few for the pool.
constexpr rlim_t ProcessCap = 4;

// Runs this test program again as CappedUid under ProcessCap with only `test` selected; whether
// it passed. A run that hangs is ended after a bound far beyond what it needs, and fails.
bool passesUnderTheCap(const char *test)
{
    // The checkout may lie where only root reaches it (a private temporary folder): the capped
    // user runs a copy of the program in a folder of its own.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!folder.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), copy)
        || ::chown(QFile::encodeName(folder.path()).constData(), CappedUid, CappedUid) != 0
        || ::chown(QFile::encodeName(copy).constData(), CappedUid, CappedUid) != 0) {
        ADD_FAILURE() << "no copy of the program for the capped user";
        return false;
    }
    const std::string program = QFile::encodeName(copy).toStdString();
    const std::string filter = std::string("--gtest_filter=") + test;
    std::vector<std::string> environment;
    const std::string sanitizer = "ASAN_OPTIONS=";
    // The leak suppressions lie in the checkout, and no leak check runs under the cap.
    const std::string leak_options = "LSAN_OPTIONS=";
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        if (text.rfind(sanitizer, 0) != 0 && text.rfind(leak_options, 0) != 0)
            environment.emplace_back(text);
    }
    environment.push_back(std::string(CappedChild) + "=1");
    // The leak check stops the world with a thread of its own, which the cap refuses.
    const char *options = std::getenv("ASAN_OPTIONS");
    environment.push_back(sanitizer + (options ? std::string(options) + ":" : std::string()) + "detect_leaks=0");
    std::vector<char *> env;
    for (std::string &entry : environment)
        env.push_back(entry.data());
    env.push_back(nullptr);
    std::string argument0 = program;
    std::string argument1 = filter;
    char *arguments[] = {argument0.data(), argument1.data(), nullptr};

    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const rlimit cap{ProcessCap, ProcessCap};
        if (::setgroups(0, nullptr) == 0 && ::setgid(CappedUid) == 0 && ::setuid(CappedUid) == 0
            && ::setrlimit(RLIMIT_NPROC, &cap) == 0 && ::chdir("/") == 0)
            ::execve(arguments[0], arguments, env.data());
        ::_exit(127);
    }
    std::future<int> status = std::async(std::launch::async, [child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0) {
            if (errno != EINTR)
                return -1;
        }
        return status;
    });
    if (status.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        ADD_FAILURE() << "the capped run hangs";
        ::kill(child, SIGKILL);
    }
    const int result = status.get();
    return WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

} // namespace

// The pool gets the threads the system has room for, and never more: work beyond them waits for
// those. With no room, the pool is left untouched.
TEST(PoolThreads, RefusedThreads_PoolKeepsWhatItGot)
{
    for (const int room : {0, 1, 3}) {
        SCOPED_TRACE(room);
        const tbb::testing::ScopedThreadStartRefusal refusal(room);
        QThreadPool pool;
        EXPECT_EQ(PoolThreads::keep(&pool, 5), room);
        EXPECT_EQ(pool.maxThreadCount(), std::max(1, room));
        EXPECT_EQ(pool.expiryTimeout(), -1);
        if (room == 0)
            continue;
        QMutex mutex;
        std::set<std::thread::id> threads;
        std::atomic<int> ran{0};
        for (int i = 0; i < 40; ++i) {
            pool.start([&] {
                ++ran;
                QMutexLocker locker(&mutex);
                threads.insert(std::this_thread::get_id());
            });
        }
        pool.waitForDone();
        EXPECT_EQ(ran.load(), 40);
        EXPECT_LE(threads.size(), size_t(room));
    }
}

// Qt converts and scales large pictures over its global pool and waits for every piece. Under a
// process cap, with every thread the cap leaves taken after the pool got its own, they still
// complete: the pool asks for no thread the system refuses.
TEST(PoolThreads, ProcessCap_LargeConversionCompletes)
{
    if (qEnvironmentVariableIsSet(CappedChild)) {
        ASSERT_GT(PoolThreads::keep(QThreadPool::globalInstance(), QThread::idealThreadCount()), 0);
        // Every thread the cap still allows is taken.
        std::atomic<bool> done{false};
        std::vector<std::thread> takers;
        for (;;) {
            try {
                takers.emplace_back([&done] {
                    while (!done)
                        std::this_thread::yield();
                });
            } catch (const std::system_error &) {
                break;
            }
        }
        QImage picture(2048, 2048, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        const QImage converted = picture.convertToFormat(QImage::Format_RGB888);
        const QImage scaled = picture.scaled(1000, 700, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        done = true;
        for (std::thread &taker : takers)
            taker.join();
        EXPECT_EQ(converted.format(), QImage::Format_RGB888);
        EXPECT_EQ(converted.pixelColor(2047, 2047), QColor(10, 20, 30));
        EXPECT_EQ(scaled.size(), QSize(1000, 700));
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a user of its own under a process cap needs the tests to run as root";
    EXPECT_TRUE(passesUnderTheCap("PoolThreads.ProcessCap_LargeConversionCompletes"));
}
