/*
 * Starts and watches a whole editor process for benchmarks. VirtualDisplay looks for a display
 * number that has neither a lock file nor a socket, starts Xvfb on it and waits for the socket to
 * appear. Its number() is then passed to EditorProcess, which starts the editor with DISPLAY
 * pointing at that server and sends the editor's output to a log beside the project. reportedMs()
 * reads the editor's own start time back from that log. The free functions read figures from /proc
 * by pid, so they can be used on the editor's pid() while it runs.
 */
#include <support/EditorProcess.h>

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace bench {

namespace {

// reportedMs searches the log for this exact text, and the number that follows it is the start
// time.
const char readyLine[] = "KorvaneEditor initialization:";

int freeDisplay()
{
    // A display counts as free only when both its lock file and its socket are absent. If every
    // number from 70 to 199 is taken, the result is -1 and no server is started.
    for (int display = 70; display < 200; ++display) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))
            && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            return display;
    }
    return -1;
}

// The fields of /proc/<pid>/stat after the command name (which may hold spaces), from the state
// on: field N of the file is at N - 3. Empty when the process is gone.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The command name sits in parentheses and can itself contain ')', so the last ')' is used,
    // and +2 skips ") ". For "12 (my app) S 1 …" the list starts at "S", so field 3 of the file is
    // index 0.
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    const int display = freeDisplay();
    if (display < 0)
        return;
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // number_ stays -1 if Xvfb does not start or its socket does not appear within 5 seconds (100
    // polls of 50 ms), so callers must check number() before using it.
    if (!server_.waitForStarted())
        return;
    for (int waited = 0; waited < 5000; waited += 50) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))) {
            number_ = display;
            return;
        }
        QThread::msleep(50);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    server_.terminate();
    server_.waitForFinished();
}

EditorProcess::EditorProcess(const QString &editor_path, const QString &project, int display,
                             int address_space_limit_mib)
    : editor_path_(editor_path)
    , project_(project)
    , display_(display)
{
    process_.limit_mib = address_space_limit_mib;
}

EditorProcess::~EditorProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // terminate asks the editor to exit first; kill is used only if the editor is still running
    // after 10 seconds.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool EditorProcess::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display_));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KORVANE_LOG_STDERR"), QStringLiteral("1"));
    // The editor's settings go beside the project, not into the user's.
    environment.insert(QStringLiteral("HOME"), project_ + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), project_ + QStringLiteral("/home/.config"));
    process_.setProcessEnvironment(environment);
    // Merged channels put stderr into the same file as stdout, so whatever the editor prints on
    // either channel ends up in logPath(), where reportedMs looks for it.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // By default this truncates the file, so a new start cannot find a ready line left by an
    // earlier run.
    process_.setStandardOutputFile(logPath());
    process_.start(editor_path_, {QStringLiteral("-data_path"), project_ + QStringLiteral("/data/")});
    return process_.waitForStarted();
}

QString EditorProcess::logPath() const
{
    return project_ + QStringLiteral("/editor.log");
}

std::optional<int> EditorProcess::reportedMs() const
{
    QFile log(logPath());
    if (!log.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = log.readAll();
    const int at = text.indexOf(readyLine);
    if (at < 0)
        return std::nullopt;
    // sizeof counts the terminating NUL, hence the -1. Given "KorvaneEditor initialization:
    // 1234ms", the remaining " 1234ms" is trimmed to "1234ms" and split at 'm', giving "1234",
    // which becomes 1234.
    return text.mid(at + int(sizeof(readyLine)) - 1).trimmed().split('m').front().toInt();
}

void EditorProcess::LimitedProcess::setupChildProcess()
{
    if (limit_mib <= 0)
        return;
    // MiB are converted to bytes with a shift by 20: 4096 becomes 4294967296.
    const rlim_t bytes = rlim_t(limit_mib) << 20;
    const rlimit limit{bytes, bytes};
    // This runs in the child after fork and before exec, so only the editor gets the limit.
    // Because the soft and hard limits are equal, the editor cannot raise it.
    setrlimit(RLIMIT_AS, &limit);
}

bool turnHugePagesOff()
{
    // Kept across fork and exec: every editor started from here has none.
    return prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0;
}

long long statusKiB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // With multiline matching, ^ anchors at each line, so for field "VmRSS" the line "VmRSS:
    // 123456 kB" yields 123456.
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

std::optional<long long> cpuTicks(qint64 pid)
{
    // utime is field 14, stime 15.
    const QList<QByteArray> fields = statFields(pid);
    // utime and stime are at indices 11 and 12, so at least 13 entries are needed.
    if (fields.size() < 13)
        return std::nullopt;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

std::optional<long long> pageFaults(qint64 pid)
{
    // minflt is field 10, majflt 12.
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() < 10)
        return std::nullopt;
    // minflt is at index 7 and majflt at index 9.
    return fields[7].toLongLong() + fields[9].toLongLong();
}

} // namespace bench
