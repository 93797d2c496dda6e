#include <cleaner/DirsDependenciesWalkerWorker.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <utility>

namespace cleaner {

// It stops at the first entry that counts rather than listing the folder whole, as a project's
// folders hold thousands of files and only the empty ones matter.
bool isEmptyFolder(const QString &path)
{
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir() ? !entry.isSymLink() : entry.isFile())
            return false;
    }
    return true;
}

DirsDependenciesWalkerWorker::DirsDependenciesWalkerWorker(std::unique_ptr<deps::DependenciesWalkerWorker> walker,
                                                           Korvane::Vector<as::FileInfo> dirs, Korvane::String target_dir)
    : target_dir_(std::move(target_dir))
    , dirs_(std::move(dirs))
    , walker_(std::move(walker))
{
}

bool DirsDependenciesWalkerWorker::runWork(core::ProgressListener *listener)
{
    // Passes the walk's progress on with one step more to go: the folder pass.
    class TotalProgressListener : public core::ProgressListener
    {
    public:
        explicit TotalProgressListener(core::ProgressListener *job)
            : job_(job)
        {
        }

        bool setValue(int max_value, int value) override
        {
            max_ = max_value + 1;
            return job_->setValue(max_, value);
        }
        bool isInterrupted() const override { return job_->isInterrupted(); }
        void setDescription(const QString &description) override { job_->setDescription(description); }

        int max() const { return max_; }

    private:
        int max_ = 0;
        core::ProgressListener *job_;
    };

    TotalProgressListener total(listener);
    if (!walker_->runWork(&total) || listener->isInterrupted())
        return false;
    findEmptyDirs();
    return listener->setValue(total.max(), total.max());
}

DirsDependenciesWalkerWorker::Files DirsDependenciesWalkerWorker::takeFiles()
{
    return Files{walker_->takeFiles(), std::move(empty_dirs_)};
}

void DirsDependenciesWalkerWorker::findEmptyDirs()
{
    empty_dirs_.clear();
    const QString target = QString::fromUtf8(target_dir_.get(), target_dir_.size());
    for (const as::FileInfo &dir : dirs_) {
        if (dir.isNull() || dir.state() != as::FileInfo::Indexed || dir.flags() != 0 || dir.kind() == as::FileInfo::Packed)
            continue;
        if (!target.isEmpty() && !core::isNestedPath(target, dir.filePath()))
            continue;
        const QByteArray path = dir.filePath().toUtf8();
        // A folder whose real place lies outside the project is none of the project's.
        const Korvane::StringStack<256> real_path = fs::realPath(path.constData());
        if (real_path.empty())
            continue;
        const QString real_folder = QString::fromUtf8(real_path.get(), real_path.size());
        if (QFileInfo(real_folder).isDir() && isEmptyFolder(real_folder))
            empty_dirs_.append(Korvane::String(path.constData(), path.size()));
    }
}

} // namespace cleaner
