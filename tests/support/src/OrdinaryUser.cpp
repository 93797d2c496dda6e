/*
 * Changes ownership to, or runs work as, the fixed uid and gid 65534, and only when the effective
 * uid is 0.
 */
#include <testsupport/OrdinaryUser.h>

#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr uid_t OrdinaryUid = 65534;
constexpr gid_t OrdinaryGid = 65534;

bool handOver(const QString &path)
{
    // lchown changes a link itself, never the file it points to.
    return ::lchown(QFile::encodeName(path).constData(), OrdinaryUid, OrdinaryGid) == 0;
}

} // namespace

bool runsAsRoot()
{
    return ::geteuid() == 0;
}

bool giveToOrdinaryUser(const QString &folder)
{
    if (!runsAsRoot())
        return true;
    bool given = handOver(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        given = handOver(it.next()) && given;
    return given;
}

bool runAsOrdinaryUser(const std::function<bool()> &work)
{
    if (!runsAsRoot())
        return work();
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // setgroups and setgid must come before setuid; once the uid is dropped, the process may
        // no longer change its groups.
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(OrdinaryGid) == 0 && ::setuid(OrdinaryUid) == 0;
        ::_exit(dropped && ::geteuid() == OrdinaryUid && work() ? 0 : 1);
    }
    int status = 0;
    // An interrupted wait is retried; any other error is reported as failure.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A child killed by a signal counts as failed work.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testsupport
