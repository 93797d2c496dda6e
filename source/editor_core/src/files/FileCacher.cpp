/*
 * Builds the cacher from a cache-directory function and an owned file system, and reports the
 * cache directory as a QString.
 */
#include <editor_core/files/FileCacher.h>

#include <korvane/KorvaneQt.h>

#include <utility>

namespace core {

FileCacher::FileCacher(CacheDirFunction cache_dir, std::unique_ptr<FileCacherFileSystemDefault> file_system)
    : cache_dir_(std::move(cache_dir))
    , file_system_(std::move(file_system))
{}

FileCacher::~FileCacher() = default;

QString FileCacher::cacheDir() const
{
    // An unset function gives an empty string.
    return cache_dir_ ? Korvane::toQString(cache_dir_()) : QString();
}

} // namespace core
