/*
 * Implements FolderWatcher on inotify with one non-blocking descriptor, read when a socket
 * notifier reports data. Two maps are kept in step: watch descriptor to folder path, and path to
 * descriptor. addFolders and removeFolders keep both maps; readEvents turns raw events into
 * changed paths or overflowed and drops folders the system stopped watching. Pausing disables the
 * notifier, so the kernel keeps the events until a resume reads them.
 */
#include <os/FolderWatcher.h>

#include <QFile>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace os {

namespace {

// -1 means no test limit; the system's own limit applies.
std::atomic<int> watch_limit_for_tests{-1};

// Everything that changes what a folder lists or what its files hold. Links are not followed
// below the folder itself; a mount folder may be a link.
constexpr uint32_t FolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE
                                  | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

FolderWatcher::Failure failureOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FolderWatcher::Failure::Gone;
    case EACCES:
    case EPERM:
        return FolderWatcher::Failure::NoPermission;
    // inotify answers ENOSPC when the user's watch count is used up.
    case ENOSPC:
        return FolderWatcher::Failure::Limit;
    default:
        return FolderWatcher::Failure::Other;
    }
}

} // namespace

FolderWatcher::FolderWatcher(QObject *parent)
    : QObject(parent)
    , fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // Without inotify there is no notifier, isValid is false and addFolders refuses every folder
    // with Other.
    if (fd_ < 0)
        return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

FolderWatcher::~FolderWatcher()
{
    // The notifier goes before the descriptor it watches is closed, so it never watches a closed
    // descriptor.
    delete notifier_;
    if (fd_ >= 0)
        close(fd_);
}

bool FolderWatcher::isValid() const
{
    return fd_ >= 0;
}

QVector<FolderWatcher::Refusal> FolderWatcher::addFolders(const QStringList &folders)
{
    QVector<Refusal> refused;
    for (const QString &folder : folders) {
        if (watches_.contains(folder))
            continue;
        const int limit = watch_limit_for_tests.load();
        // The test limit counts this watcher's folders only; example: with a limit of 2 and two
        // folders watched, a third is refused with Limit.
        if (fd_ < 0 || (limit >= 0 && folders_.size() >= limit)) {
            refused.append({folder, fd_ < 0 ? Failure::Other : Failure::Limit});
            continue;
        }
        // The path is encoded with the file-name encoding the system expects.
        const int wd = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), FolderEvents);
        if (wd < 0) {
            refused.append({folder, failureOf(errno)});
            continue;
        }
        // Two paths of one folder (a link) share the system's watch; the later path wins.
        watches_.remove(folders_.value(wd));
        // For a new descriptor, folders_.value gives an empty path, and the removal above removes
        // nothing.
        folders_.insert(wd, folder);
        watches_.insert(folder, wd);
    }
    return refused;
}

void FolderWatcher::removeFolders(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const auto it = watches_.find(folder);
        if (it == watches_.end())
            continue;
        // The kernel later queues an IN_IGNORED event for this descriptor; by then it is gone from
        // folders_, so readEvents skips it.
        inotify_rm_watch(fd_, it.value());
        folders_.remove(it.value());
        watches_.erase(it);
    }
}

void FolderWatcher::setPaused(bool paused)
{
    // Setting the same state again does nothing.
    if (paused == paused_)
        return;
    paused_ = paused;
    if (notifier_)
        notifier_->setEnabled(!paused);
    // Reads the events kept meanwhile at once, without waiting for the notifier.
    if (!paused && fd_ >= 0)
        readEvents();
}

int FolderWatcher::systemLimit()
{
    QFile file(QStringLiteral("/proc/sys/fs/inotify/max_user_watches"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // trimmed drops the trailing newline; text that is not a number gives -1.
    const int limit = file.readAll().trimmed().toInt(&ok);
    return ok ? limit : -1;
}

void FolderWatcher::readEvents()
{
    // Aligned so that events can be read in place.
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t size = read(fd_, buffer, sizeof(buffer));
        // The descriptor is non-blocking, so once the queue is drained read fails and the loop
        // ends; an error also ends it.
        if (size <= 0)
            return;
        for (ssize_t offset = 0; offset < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            // Each event is a fixed header plus len name bytes; the offset moves on before any
            // continue below.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            // An overflow event belongs to no watch, so it is checked before the lookup.
            if (event->mask & IN_Q_OVERFLOW) {
                emit overflowed();
                continue;
            }
            const auto it = folders_.constFind(event->wd);
            // Events of a watch already removed here are dropped.
            if (it == folders_.constEnd())
                continue;
            // Copied, because removeFolders below erases the map entry it comes from.
            const QString folder = it.value();
            if (event->mask & IN_IGNORED) {
                // The system ended the watch: the folder is gone.
                watches_.remove(folder);
                folders_.remove(event->wd);
                continue;
            }
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                // A moved folder is still watched by the system under a path we no longer know.
                if (event->mask & IN_MOVE_SELF)
                    removeFolders({folder});
                // For a deleted folder the maps keep the watch until the IN_IGNORED event arrives
                // and removes it.
                emit changed(folder);
                continue;
            }
            // Events without a name concern the folder itself and are not told.
            if (event->len > 0) {
                const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
                // Example: folder "/a/" or "/a" with name "b" gives "/a/b".
                emit changed(folder + separator + QFile::decodeName(event->name));
            }
        }
    }
}

namespace testing {

void setFolderWatchLimit(int count)
{
    // Holds for all watchers at once and is checked on each addFolders call.
    watch_limit_for_tests.store(count);
}

} // namespace testing

} // namespace os
