// A real crash: the crash probe (see crash_probe/CrashProbe.cpp) crashes with the editor's
// handler installed, leaves a dump beside itself and starts itself again as the crash report,
// which runs the editor's entry in crash-report mode and exits with 0.

#include <app/BuildInfo.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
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
    pid_t crash_pid = 0;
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

    // Starts the probe with `arguments`, to crash and come back as the report.
    CrashRun crash(const std::vector<std::string> &arguments, const char *answer)
    {
        return run(arguments, {"KORVANE_CRASH_PROBE_ANSWER=" + std::string(answer)});
    }

    // The probe started as the crash report of a dump straight away, with these variables.
    CrashRun report(const std::vector<std::string> &variables)
    {
        return run({"-editor_crash_dump_file_path", dump().toStdString()}, variables);
    }

    // The probe with `arguments` and the test's environment, less its locale and scaling
    // variables, plus `variables`. Its standard output and error come through a pipe, which ends
    // when the probe and the report it starts have both closed it.
    CrashRun run(const std::vector<std::string> &arguments, std::vector<std::string> variables)
    {
        OrphanReaper reaper;
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);

        std::vector<std::string> texts = {program_.toStdString()};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        variables.push_back("KORVANE_EDITOR_CONFIG_DIR=" + dir_.filePath("config").toStdString());
        std::vector<char *> envp;
        for (std::string &variable : variables)
            envp.push_back(variable.data());
        for (char **variable = environ; *variable; ++variable)
            if (!isLocaleOrScaling(*variable) && !isAmong(*variable, variables))
                envp.push_back(*variable);
        envp.push_back(nullptr);

        CrashRun result;
        pid_t probe = 0;
        const int spawned = posix_spawn(&probe, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_ends[1]);
        if (spawned == 0) {
            result.crash_pid = probe;
            result.output = readToEnd(pipe_ends[0]);
            waitpid(probe, &result.crash_status, 0);
        }
        close(pipe_ends[0]);
        const int report = result.output.section("report: ", 1).section('\n', 0, 0).toInt();
        if (report == probe)
            result.report_status = result.crash_status;
        else if (report > 0)
            waitpid(report, &result.report_status, 0);
        return result;
    }

    static QByteArray nameOf(const char *variable)
    {
        const QByteArray text(variable);
        return text.left(text.indexOf('='));
    }

    static bool isAmong(const char *variable, const std::vector<std::string> &variables)
    {
        return std::any_of(variables.begin(), variables.end(),
                           [&](const std::string &given) { return nameOf(given.c_str()) == nameOf(variable); });
    }

    static bool isLocaleOrScaling(const char *variable)
    {
        const QByteArray name = nameOf(variable);
        return name == "LANG" || name.startsWith("LC_") || name == "QT_DEVICE_PIXEL_RATIO"
               || name == "QT_AUTO_SCREEN_SCALE_FACTOR" || name == "QT_SCALE_FACTOR"
               || name == "QT_SCREEN_SCALE_FACTORS";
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
    // Raised by the probe itself, so no address was touched.
    EXPECT_TRUE(text.contains(QStringLiteral("\nSent by: process %1,").arg(run.crash_pid)))
        << text.left(300).toStdString();
    // The program exports its symbols, so the frame that crashed is named.
    const QString backtrace = text.section("\nBacktrace:\n", 1).section("\nMemory map:\n", 0, 0);
    EXPECT_TRUE(backtrace.contains("crashTheProbe")) << backtrace.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nCrash report: \"%1\" -editor_crash_dump_file_path \"%2\"\n")
                                  .arg(program_, dump())))
        << text.right(300).toStdString();

    EXPECT_TRUE(run.output.contains("\nblocked: none\n")) << run.output.toStdString();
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

TEST_F(CrashReportTest, SecondCrashWithFullMemory_RotatesAndShowsTheFolder_InEnglishWhateverTheLanguage)
{
    QFile file(dir_.filePath("config/editor.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"editor/language": "de"})");
    file.close();

    crash({}, "cancel");
    const CrashRun run = crash({"--editor_dump_full_process_memory", "1"}, "ok");

    EXPECT_TRUE(QFile::exists(dump("_0")));
    EXPECT_FALSE(QString::fromUtf8(readFile(dump("_0"))).contains("\nMemory details:\n"));
    EXPECT_TRUE(QString::fromUtf8(readFile(dump())).contains("\nMemory details:\n"));
    EXPECT_TRUE(run.output.contains(QStringLiteral("shell: %1\n").arg(dump()))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("dialog: KorvaneEditor Crash|Unfortunately, KorvaneEditor has crashed"))
        << run.output.toStdString();
    ASSERT_TRUE(WIFEXITED(run.report_status)) << run.output.toStdString();
    EXPECT_EQ(WEXITSTATUS(run.report_status), 0);
}

// Without a display the editor cannot start: a message and a failure code, no dump and no
// report.
TEST_F(CrashReportTest, NoDisplay_StartFailsWithAMessage_NoDumpNoReport)
{
    const CrashRun start = run({}, {"KORVANE_CRASH_PROBE_EDITOR=1", "QT_QPA_PLATFORM=xcb", "DISPLAY=:97531"});

    ASSERT_TRUE(WIFEXITED(start.crash_status)) << start.output.toStdString();
    EXPECT_EQ(WEXITSTATUS(start.crash_status), EXIT_FAILURE);
    EXPECT_TRUE(start.output.contains("KorvaneEditor could not start: the window system \"xcb\" could not be opened "
                                      "(DISPLAY \":97531\").\nStart the editor in a desktop session"))
        << start.output.toStdString();
    EXPECT_FALSE(start.output.contains("report: "));
    EXPECT_EQ(QDir(dir_.path()).entryList({"editor_crash_dump_*"}), QStringList());
}

// The entry's and the application's set-up, as the report (which makes them like the editor) has
// them when its dialog comes: a German desktop still gets numbers with a point, the scaling is
// Qt's own once the user sets any of its variables, and the OpenGL integration the start turned
// off for itself is the user's again.
TEST_F(CrashReportTest, Setup_NamesLookAndMessages_HighDpiByTheUsersVariables_NumbersWithAPoint)
{
    const struct
    {
        std::vector<std::string> variables;
        const char *scaling;
        const char *opengl;
    } cases[] = {{{"LANG=de_DE.UTF-8"}, "on", "unset"},
                 {{"LANG=C.UTF-8", "QT_SCALE_FACTOR=1", "QT_XCB_GL_INTEGRATION=xcb_egl"}, "off", "xcb_egl"}};
    for (const auto &c : cases) {
        const CrashRun run = report(c.variables);
        std::map<QString, QString> facts;
        for (const QString &line : run.output.split('\n'))
            if (line.startsWith("setup: "))
                facts[line.mid(7).section('=', 0, 0)] = line.section('=', 1);
        const std::map<QString, QString> expected = {
            {"organization", "Korvane"},
            {"application", "Editor 2.19.0.3"},
            {"icon", "editor"},
            {"native menu bar", "off"},
            {"style sheet", "embedded"},
            {"style", "EditorProxyStyle"},
            {"fonts", "Roboto,Roboto Light"},
            {"links", "#93d73b"},
            {"messages", "engine log"},
            {"high-DPI scaling", c.scaling},
            {"high-DPI pixmaps", "on"},
            {"OpenGL integration", c.opengl},
            {"numbers", "1.5 2.5 1.5 C"},
        };
        EXPECT_EQ(facts, expected) << run.output.toStdString();
        ASSERT_TRUE(WIFEXITED(run.report_status));
        EXPECT_EQ(WEXITSTATUS(run.report_status), 0);
    }
}

} // namespace
