#include "FolderScanInternal.h"

#include "MetaFile.h"
#include "ThreadStart.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace Korvane {

namespace {

const QByteArray RuntimesFolder = QByteArrayLiteral(".runtimes");
const QByteArray MetaSuffix = QByteArrayLiteral(".meta");
// How often a caller waiting for a walk is told that it still waits.
constexpr auto WaitingInterval = std::chrono::milliseconds(50);

FileStamp stampFrom(const struct stat &info)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.mtime_ns = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.size = uint64_t(info.st_size);
    stamp.inode = uint64_t(info.st_ino);
    return stamp;
}

bool byName(const ScannedFile &a, const ScannedFile &b)
{
    return a.name < b.name;
}

} // namespace

FileStamp fileStampOf(const char *path)
{
    struct stat info;
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return FileStamp();
    return stampFrom(info);
}

bool isSpeltAsListed(const char *path)
{
    const QByteArray entry(path);
    const int slash = entry.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? entry.left(slash) : QByteArray("/");
    const QByteArray name = entry.mid(slash + 1);
    const QString text = QString::fromUtf8(name);
    const QString lower = text.toLower();
    const QByteArray other = (text != lower ? lower : text.toUpper()).toUtf8();
    if (other == name)
        return true;
    // The other spelling finds nothing, or another entry: the disk tells spellings apart.
    struct stat own;
    struct stat found;
    if (::lstat(path, &own) != 0 || ::lstat((folder + '/' + other).constData(), &found) != 0
        || !detail::isSameFile(own, found))
        return true;
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return true;
    bool listed = false;
    while (const dirent *item = ::readdir(listing)) {
        if (name == item->d_name) {
            listed = true;
            break;
        }
    }
    ::closedir(listing);
    return listed;
}

FileStamp folderStampOf(const char *path)
{
    struct stat info;
    if (::lstat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return FileStamp();
    return stampFrom(info);
}

const ScannedFile *ScannedFolder::findFile(const QByteArray &name) const
{
    ScannedFile key;
    key.name = name;
    const auto it = std::lower_bound(files.begin(), files.end(), key, byName);
    return it != files.end() && it->name == name ? &*it : nullptr;
}

const ScannedFolder *FolderScan::find(const QByteArray &folder) const
{
    const auto it = folders.constFind(folder);
    return it == folders.cend() ? nullptr : &*it;
}

ScannedFolder scanFolder(const QByteArray &absolute_folder)
{
    return detail::listFolder(absolute_folder, nullptr, detail::FolderReading::StampsOnly);
}

void warnInvalidMeta(const char *path)
{
    detail::warnInvalidMeta(path);
}

namespace detail {

namespace {

// Reads the meta beside each file of a listed folder; a meta's stamp is that of the file read.
void readMetas(ScannedFolder &folder, int dir_fd)
{
    for (ScannedFile &file : folder.files) {
        if (file.name.endsWith(MetaSuffix))
            continue;
        ScannedFile key;
        key.name = file.name + MetaSuffix;
        const auto meta_file = std::lower_bound(folder.files.begin(), folder.files.end(), key, byName);
        if (meta_file == folder.files.end() || meta_file->name != key.name || !meta_file->stamp.exists)
            continue;
        file.meta_read = true;
        QByteArray data;
        struct stat opened;
        const bool read = readMetaFile(dir_fd, meta_file->name.constData(), data, &opened);
        if (read && !meta_file->link)
            meta_file->stamp = stampFrom(opened);
        auto meta = std::make_shared<AssetMeta>();
        if (read && !data.isEmpty() && meta->fromXml(data))
            file.meta = std::move(meta);
    }
}

} // namespace

ScannedFolder listFolder(const QByteArray &absolute_folder, const MountFolders *mount, FolderReading reading)
{
    ScannedFolder folder;
    DIR *dir = ::opendir(absolute_folder.constData());
    if (!dir)
        return folder;
    const int dir_fd = ::dirfd(dir);
    struct stat info;
    // Taken before the entries, so a change while they are read shows as a changed stamp.
    if (::fstat(dir_fd, &info) == 0)
        folder.stamp = stampFrom(info);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            if (::fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            folder.folders.emplace_back(name);
            continue;
        }
        ScannedFile file;
        file.name = name;
        file.link = type == DT_LNK;
        // A meta that is read gets its stamp from the file opened; a runtime file needs none.
        const bool stamp_later = type == DT_REG
                                 && (reading == FolderReading::RuntimeFiles
                                     || (reading == FolderReading::WithMetas && file.name.endsWith(MetaSuffix)));
        if (stamp_later) {
            file.stamp.exists = true;
        } else if ((type == DT_REG || type == DT_LNK) && ::fstatat(dir_fd, name, &info, 0) == 0) {
            // A link to a folder is neither file nor folder here.
            if (S_ISDIR(info.st_mode))
                continue;
            if (S_ISREG(info.st_mode))
                file.stamp = stampFrom(info);
        }
        if (file.link && file.stamp.exists && mount)
            file.leaves_root = !staysInsideMount(*mount, absolute_folder + file.name);
        folder.files.push_back(std::move(file));
    }
    std::sort(folder.files.begin(), folder.files.end(), byName);
    std::sort(folder.folders.begin(), folder.folders.end());
    if (reading == FolderReading::WithMetas)
        readMetas(folder, dir_fd);
    ::closedir(dir);
    return folder;
}

namespace {

// How a folder of the walk is read.
enum class FolderKind {
    // Metas are read; subfolders but dot-folders are walked, and ".runtimes" at the top.
    Assets,
    // The top ".runtimes": its subfolders are walked.
    RuntimesTop,
    // A folder of runtime files: nothing below it.
    Runtimes,
};

FolderReading readingOf(FolderKind kind)
{
    return kind == FolderKind::Assets ? FolderReading::WithMetas : kind == FolderKind::Runtimes ? FolderReading::RuntimeFiles
                                                                                                : FolderReading::StampsOnly;
}

struct Task
{
    QByteArray folder;
    FolderKind kind;
};

// The walk, shared by its threads.
class TreeWalk
{
public:
    TreeWalk(const MountFolders &mount, FolderScan &scan)
        : mount_(mount)
        , scan_(scan)
    {
    }

    void start(const Task &task) { queue_.push_back(task); }

    // Runs the walk on up to `threads` threads besides the caller's, which waits. A thread the
    // system refuses to start leaves the folders to those that did, to the caller's alone when
    // none did. Memory running out on any of them ends the walk early: it is thrown here, once
    // every thread started has ended.
    void run(int threads, const std::function<void()> &waiting)
    {
        std::vector<std::thread> workers;
        try {
            workers.reserve(size_t(std::max(threads, 0)));
            for (int i = 0; i < threads; ++i) {
                if (!startWorker(workers))
                    break;
            }
            if (workers.empty())
                work(waiting);
            else
                wait(waiting);
        } catch (...) {
            stop(std::current_exception());
        }
        for (std::thread &worker : workers)
            worker.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    bool finished() const { return (queue_.empty() && busy_ == 0) || failure_; }

    // Adds a thread of the walk to `workers` (room reserved); false when the system refuses one.
    bool startWorker(std::vector<std::thread> &workers)
    {
        try {
            workers.push_back(startThread([this] {
                try {
                    work();
                } catch (...) {
                    stop(std::current_exception());
                }
            }));
            return true;
        } catch (const std::system_error &) {
            return false;
        }
    }

    void wait(const std::function<void()> &waiting)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        auto next = std::chrono::steady_clock::now() + WaitingInterval;
        while (!finished()) {
            changed_.wait_until(lock, next);
            if (waiting && !finished() && std::chrono::steady_clock::now() >= next) {
                lock.unlock();
                waiting();
                lock.lock();
                next = std::chrono::steady_clock::now() + WaitingInterval;
            }
        }
    }

    // Ends the walk on every thread; the first failure is the one run() throws.
    void stop(std::exception_ptr failure)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_)
            failure_ = std::move(failure);
        changed_.notify_all();
    }

    // Takes folders until none is left. `waiting` (when set) runs now and then between them, for
    // a caller that walks alone.
    void work(const std::function<void()> &waiting = {})
    {
        auto next = std::chrono::steady_clock::now() + WaitingInterval;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !queue_.empty() || busy_ == 0 || failure_; });
            if (queue_.empty() || failure_)
                return;
            const Task task = queue_.front();
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            ScannedFolder listed = listFolder(mount_.data_path + task.folder, &mount_, readingOf(task.kind));
            std::vector<Task> below = subfolders(task, listed);
            lock.lock();
            scan_.folders[task.folder] = std::move(listed);
            for (Task &sub : below)
                queue_.push_back(std::move(sub));
            --busy_;
            changed_.notify_all();
            if (waiting && std::chrono::steady_clock::now() >= next) {
                lock.unlock();
                waiting();
                lock.lock();
                next = std::chrono::steady_clock::now() + WaitingInterval;
            }
        }
    }

    static std::vector<Task> subfolders(const Task &task, const ScannedFolder &listed)
    {
        std::vector<Task> below;
        if (task.kind == FolderKind::Runtimes)
            return below;
        for (const QByteArray &name : listed.folders) {
            const QByteArray path = task.folder + name + '/';
            if (task.kind == FolderKind::RuntimesTop)
                below.push_back({path, FolderKind::Runtimes});
            else if (task.folder.isEmpty() && name == RuntimesFolder)
                below.push_back({path, FolderKind::RuntimesTop});
            else if (!name.startsWith('.'))
                below.push_back({path, FolderKind::Assets});
        }
        return below;
    }

    const MountFolders &mount_;
    FolderScan &scan_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> queue_;
    int busy_ = 0;
    std::exception_ptr failure_;
};

} // namespace

int walkThreads()
{
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
}

std::shared_ptr<FolderScan> scanTree(const MountFolders &mount, const QByteArray &folder, int threads,
                                     const std::function<void()> &waiting)
{
    auto scan = std::make_shared<FolderScan>();
    scan->root = mount.data_path;
    TreeWalk walk(mount, *scan);
    const QByteArray runtimes_top = RuntimesFolder + '/';
    if (folder == runtimes_top)
        walk.start({folder, FolderKind::RuntimesTop});
    else if (folder.startsWith(runtimes_top))
        walk.start({folder, FolderKind::Runtimes});
    else
        walk.start({folder, FolderKind::Assets});
    walk.run(threads, waiting);
    return scan;
}

} // namespace detail

namespace detail {

bool isSameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_mode == b.st_mode && a.st_nlink == b.st_nlink && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace detail

} // namespace Korvane
