#pragma once

#include <editor_core/files/FileCacherFileSystemDefault.h>

#include <korvane/KorvaneString.h>

#include <QString>

#include <functional>
#include <memory>

namespace core {

// Keeps copies of engine files the tools derive data from in the editor's cache folder. The
// folder is asked for each time it is needed, so a change of the setting takes effect at once.
class FileCacher
{
public:
    using CacheDirFunction = std::function<Korvane::String()>;

    FileCacher(CacheDirFunction cache_dir, std::unique_ptr<FileCacherFileSystemDefault> file_system);
    ~FileCacher();
    FileCacher(const FileCacher &) = delete;
    FileCacher &operator=(const FileCacher &) = delete;

    // The cache folder now (UTF-8 from the function, as text).
    QString cacheDir() const;
    FileCacherFileSystemDefault &fileSystem() const { return *file_system_; }

private:
    CacheDirFunction cache_dir_;
    std::unique_ptr<FileCacherFileSystemDefault> file_system_;
};

} // namespace core
