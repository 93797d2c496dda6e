#include <os/Process.h>

#include <QFileInfo>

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
        execv(SELF_EXECUTABLE, arguments);
        _exit(127);
    }
    return child > 0;
}

} // namespace os
