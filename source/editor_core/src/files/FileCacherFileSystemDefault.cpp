/*
 * Keeps the given queue pointer from construction; the destructor is the default one.
 */
#include <editor_core/files/FileCacherFileSystemDefault.h>

namespace core {

FileCacherFileSystemDefault::FileCacherFileSystemDefault(tbb::Queue *queue)
    : queue_(queue)
{}

FileCacherFileSystemDefault::~FileCacherFileSystemDefault() = default;

} // namespace core
