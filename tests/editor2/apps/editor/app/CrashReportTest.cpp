// A real crash: the crash probe (see crash_probe/CrashProbe.cpp) crashes with the editor's
// handler installed, leaves a dump beside itself and starts itself again as the crash report,
// which runs the editor's entry in crash-report mode and exits with 0.

#include <app/BuildInfo.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What became of one crash: the crashing process, the output of both and the report's end.
struct CrashRun
{
    int crash_status = 0;
    QString output;
    int report_status = -1;
};

// Makes this process the parent of orphans while it lives: the crash report, whose own parent
// is the crashing process, is then reaped here and its exit code can be read.
class OrphanReaper
{
public:
    OrphanReaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~OrphanReaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

class CrashReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program_ = dir_.filePath("KorvaneEditor");
        ASSERT_TRUE(QFile::copy(KORVANE_CRASH_PROBE, program_));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("config")));
    }

    QString dump(const QString &suffix = QString()) const
    {
        return dir_.filePath(QStringLiteral("editor_crash_dump_%1%2.dmp").arg(KorvaneEditor::BUILD_REVISION, suffix));
    }

    // Starts the probe with `arguments`; its standard output comes through a pipe, which ends
    // when the probe and the report it starts have both closed it.
    CrashRun crash(const std::vector<std::string> &arguments, const char *answer)
    {
        OrphanReaper reaper;
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);

        std::vector<std::string> texts = {program_.toStdString()};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = {"KORVANE_CRASH_PROBE_ANSWER=" + std::string(answer),
                                              "KORVANE_EDITOR_CONFIG_DIR=" + dir_.filePath("config").toStdString()};
        std::vector<char *> envp;
        for (std::string &variable : variables)
            envp.push_back(variable.data());
        for (char **variable = environ; *variable; ++variable)
            envp.push_back(*variable);
        envp.push_back(nullptr);

        CrashRun run;
        pid_t probe = 0;
        const int spawned = posix_spawn(&probe, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_ends[1]);
        if (spawned == 0) {
            run.output = readToEnd(pipe_ends[0]);
            waitpid(probe, &run.crash_status, 0);
        }
        close(pipe_ends[0]);
        const int report = run.output.section("report: ", 1).section('\n', 0, 0).toInt();
        if (report > 0)
            waitpid(report, &run.report_status, 0);
        return run;
    }

    static QString readToEnd(int fd)
    {
        QByteArray bytes;
        char buffer[4096];
        pollfd wait = {fd, POLLIN, 0};
        // A report that hangs fails the test after a minute instead of blocking it.
        while (poll(&wait, 1, 60000) > 0) {
            const ssize_t count = read(fd, buffer, sizeof(buffer));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            bytes.append(buffer, int(count));
        }
        return QString::fromUtf8(bytes);
    }

    QTemporaryDir dir_;
    QString program_;
};

TEST_F(CrashReportTest, Crash_DumpWithBacktrace_ReportStartedAndAnswered_ExitsZero)
{
    // The report sets up the translators like the editor: a language it cannot show is forgotten.
    const QString settings = dir_.filePath("config/editor.json");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"editor/language": "tlh", "editor/show_tooltips": false})");
    file.close();

    const CrashRun run = crash({}, "cancel");

    ASSERT_TRUE(WIFSIGNALED(run.crash_status)) << run.output.toStdString();
    EXPECT_EQ(WTERMSIG(run.crash_status), SIGSEGV);
    const QString text = QString::fromUtf8(readFile(dump()));
    EXPECT_TRUE(text.startsWith("Signal: 11 (SIGSEGV)\n")) << text.left(300).toStdString();
    // The program exports its symbols, so the frame that crashed is named.
    const QString backtrace = text.section("\nBacktrace:\n", 1).section("\nMemory map:\n", 0, 0);
    EXPECT_TRUE(backtrace.contains("crashTheProbe")) << backtrace.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nCrash report: \"%1\" -editor_crash_dump_file_path \"%2\"\n")
                                  .arg(program_, dump())))
        << text.right(300).toStdString();

    EXPECT_TRUE(run.output.contains(QStringLiteral("dialog: KorvaneEditor Crash|Unfortunately, KorvaneEditor has "
                                                   "crashed, we are sorry for the inconvenience caused.\nA crash "
                                                   "dump has been saved to:\n%1\n\n")
                                        .arg(dump())))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("shell: "));
    EXPECT_TRUE(run.output.contains("exit: 0\n"));
    ASSERT_TRUE(WIFEXITED(run.report_status)) << run.output.toStdString();
    EXPECT_EQ(WEXITSTATUS(run.report_status), 0);
    const QByteArray kept = readFile(settings);
    EXPECT_FALSE(kept.contains("editor/language")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("editor/show_tooltips")) << kept.toStdString();
}

TEST_F(CrashReportTest, SecondCrashWithFullMemory_RotatesAndShowsTheFolder)
{
    crash({}, "cancel");
    const CrashRun run = crash({"--editor_dump_full_process_memory", "1"}, "ok");

    EXPECT_TRUE(QFile::exists(dump("_0")));
    EXPECT_FALSE(QString::fromUtf8(readFile(dump("_0"))).contains("\nMemory details:\n"));
    EXPECT_TRUE(QString::fromUtf8(readFile(dump())).contains("\nMemory details:\n"));
    EXPECT_TRUE(run.output.contains(QStringLiteral("shell: %1\n").arg(dump()))) << run.output.toStdString();
    ASSERT_TRUE(WIFEXITED(run.report_status)) << run.output.toStdString();
    EXPECT_EQ(WEXITSTATUS(run.report_status), 0);
}

} // namespace
