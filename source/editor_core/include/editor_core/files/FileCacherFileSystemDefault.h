#pragma once

namespace tbb {
class Queue;
} // namespace tbb

namespace core {

// The disk behind the file cacher: cache files are written and read by jobs on `queue`.
class FileCacherFileSystemDefault
{
public:
    explicit FileCacherFileSystemDefault(tbb::Queue *queue);
    ~FileCacherFileSystemDefault();
    FileCacherFileSystemDefault(const FileCacherFileSystemDefault &) = delete;
    FileCacherFileSystemDefault &operator=(const FileCacherFileSystemDefault &) = delete;

    tbb::Queue *queue() const { return queue_; }

private:
    tbb::Queue *queue_;
};

} // namespace core
