#include <os/CrashHandler.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(FileMoves, Apply_RenamesAndDeletesInOrder_MissingFilesAreNoError)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    ASSERT_TRUE(writeFile(dir.filePath("a"), "A"));
    ASSERT_TRUE(writeFile(dir.filePath("b"), "B"));

    os::applyFileMoves({{root + "b", ""}, {root + "missing", root + "c"}, {root + "a", root + "b"}, {root + "gone", ""}});

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"b"}));
    EXPECT_EQ(readFile(dir.filePath("b")), "A");
}

// The child of a death test runs the test from its start again, so the dump folder must be one
// that parent and child agree on: beside the test program.
class CrashHandlerDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = QCoreApplication::applicationDirPath() + "/crash_handler_test/" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(folder_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_));
    }
    void TearDown() override { QDir(folder_).removeRecursively(); }

    std::string path(const char *name) const { return (folder_ + "/" + name).toStdString(); }
    QString dump() const { return QString::fromUtf8(readFile(QString::fromStdString(path("crash.dmp")))); }

    QString folder_;
};

// A store into a page that may not be written: a real fault at a known address.
[[noreturn]] void faultAt(volatile char *address)
{
    *address = 1;
    std::abort();
}

// A page that may not be written, at a fixed address: the child of a death test maps it again,
// and parent and child must agree on the faulting address.
volatile char *lockedPage()
{
    void *const wanted = reinterpret_cast<void *>(0x7e5a00000000);
    void *page = mmap(wanted, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    return page == wanted ? static_cast<volatile char *>(page) : nullptr;
}

TEST_F(CrashHandlerDeathTest, Fault_RotatesThenWritesSignalAddressBacktraceAndMaps)
{
    ASSERT_TRUE(writeFile(QString::fromStdString(path("crash.dmp")), "previous"));
    const std::string report = "\"/opt/KorvaneEditor\" -editor_crash_dump_file_path \"/opt/crash.dmp\"";
    volatile char *page = lockedPage();
    ASSERT_NE(page, nullptr);

    const auto crash = [&] {
        os::CrashHandler::Setup setup;
        setup.dump_path = path("crash.dmp");
        setup.rotation = {{path("crash.dmp"), path("crash_0.dmp")}};
        setup.report_command_line = report;
        os::CrashHandler::install(std::move(setup));
        faultAt(page);
    };
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGSEGV), "");

    EXPECT_EQ(readFile(QString::fromStdString(path("crash_0.dmp"))), "previous");
    const QString text = dump();
    const QString address = QStringLiteral("Address: 0x%1\n").arg(quintptr(page), 16, 16, QLatin1Char('0'));
    EXPECT_TRUE(text.startsWith("Signal: 11 (SIGSEGV)\nCode: ")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(address)) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains("Sent by:"));
    // Each frame: the module, maybe a symbol, and the address in brackets.
    const int backtrace = text.indexOf("\n\nBacktrace:\n");
    const int maps = text.indexOf("\nMemory map:\n");
    ASSERT_GT(backtrace, 0);
    ASSERT_GT(maps, backtrace);
    EXPECT_GE(text.mid(backtrace, maps - backtrace).count("[0x"), 3);
    EXPECT_TRUE(text.mid(maps).contains("[stack]"));
    EXPECT_FALSE(text.contains("\nMemory details:\n"));
    EXPECT_TRUE(text.endsWith(QString::fromStdString("\nCrash report: " + report + "\n")));
    munmap(const_cast<char *>(page), 4096);
}

TEST_F(CrashHandlerDeathTest, AbortWithFullMemory_AddsTheDetailedMap)
{
    const auto crash = [&] {
        os::CrashHandler::Setup setup;
        setup.dump_path = path("crash.dmp");
        setup.full_memory = true;
        os::CrashHandler::install(std::move(setup));
        std::abort();
    };
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGABRT), "");

    const QString text = dump();
    EXPECT_TRUE(text.startsWith("Signal: 6 (SIGABRT)\n"));
    // Sent by the process to itself: the sender is named, and no address was touched.
    const QString process = text.section("\nProcess: ", 1).section('\n', 0, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("\nSent by: process %1, user %2\n").arg(process).arg(getuid())))
        << text.left(200).toStdString();
    EXPECT_FALSE(text.contains("Address:"));
    const int details = text.indexOf("\nMemory details:\n");
    ASSERT_GT(details, text.indexOf("\nMemory map:\n"));
    EXPECT_TRUE(text.mid(details).contains("Rss:"));
    EXPECT_FALSE(text.contains("Crash report:"));
}

TEST_F(CrashHandlerDeathTest, SignalFromAnotherProcess_NamesTheSender)
{
    const auto crash = [&] {
        os::CrashHandler::Setup setup;
        setup.dump_path = path("crash.dmp");
        os::CrashHandler::install(std::move(setup));
        const pid_t target = getpid();
        const pid_t sender = fork();
        if (sender == 0) {
            kill(target, SIGBUS);
            _exit(0);
        }
        for (;;)
            pause();
    };
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGBUS), "");

    const QString text = dump();
    const QString process = text.section("\nProcess: ", 1).section('\n', 0, 0);
    const QString sender = text.section("\nSent by: process ", 1).section(',', 0, 0);
    EXPECT_TRUE(text.startsWith("Signal: 7 (SIGBUS)\n")) << text.left(200).toStdString();
    EXPECT_FALSE(sender.isEmpty()) << text.left(200).toStdString();
    EXPECT_NE(sender, process);
    EXPECT_FALSE(text.contains("Address:"));
}

// While the main thread writes its dump, a second thread crashes: it writes no dump of its own
// and ends the process with its signal. The dump goes into a pipe that nobody reads, so the
// second thread knows when the writing starts, and the first one (with the detailed map, larger
// than a pipe holds) is still writing when the second one crashes.
TEST_F(CrashHandlerDeathTest, SecondCrashWhileDumping_UnsupportedBehaviour)
{
    const auto crash = [&] {
        const std::string fifo = path("crash.dmp");
        if (mkfifo(fifo.c_str(), 0600) != 0)
            std::_Exit(3);
        os::CrashHandler::Setup setup;
        setup.dump_path = fifo;
        setup.full_memory = true;
        os::CrashHandler::install(std::move(setup));
        std::thread second([fifo] {
            // Opens once the handler opens the dump for writing.
            if (open(fifo.c_str(), O_RDONLY) >= 0)
                raise(SIGFPE);
        });
        raise(SIGSEGV);
        second.join();
    };
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGFPE), "Unsupported behaviour");
}

TEST(CrashHandler, InstallAndUninstall_PutTheSignalActionsBack)
{
    struct sigaction before = {};
    sigaction(SIGBUS, nullptr, &before);

    os::CrashHandler::install({});
    os::CrashHandler::install({});
    EXPECT_TRUE(os::CrashHandler::isInstalled());
    struct sigaction during = {};
    sigaction(SIGBUS, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    EXPECT_TRUE(during.sa_flags & SA_ONSTACK);

    os::CrashHandler::uninstall();
    EXPECT_FALSE(os::CrashHandler::isInstalled());
    struct sigaction after = {};
    sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

} // namespace
