#include <os/Process.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <ctime>

#include <unistd.h>

namespace os {

namespace {
// The kernel's name for the running program's file; it stays valid when the file is replaced.
constexpr char SELF_EXECUTABLE[] = "/proc/self/exe";
} // namespace

QString executablePath()
{
    return QFileInfo(QString::fromLatin1(SELF_EXECUTABLE)).canonicalFilePath();
}

bool relaunch(char *const *arguments)
{
    // _Fork, unlike fork, runs no fork handlers: those may take locks that the crashed thread
    // holds.
    const pid_t child = _Fork();
    if (child == 0) {
        // The child has the mask of the crashed thread, whose handler blocks the crash signal;
        // the new program would keep it.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(SELF_EXECUTABLE, arguments);
        _exit(127);
    }
    return child > 0;
}

int processAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // After the command name, which may hold blanks: the state is field 3, the start time (in
    // clock ticks since the boot) field 22.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    timespec now = {};
    if (fields.size() < 20 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const double started_ms = fields[19].toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK));
    const double now_ms = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return int(now_ms - started_ms);
}

} // namespace os
