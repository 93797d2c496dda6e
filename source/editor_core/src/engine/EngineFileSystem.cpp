/*
 * Wraps the engine's static file-system calls for the editor, turning UTF-8 engine paths into
 * QString and back. Mounts are addressed by the engine's own index.
 */
#include <editor_core/engine/EngineFileSystem.h>

#include <korvane/KorvaneFileSystem.h>

namespace engine {

bool EngineFileSystem::isInitialized() const
{
    return Korvane::FileSystem::isInitialized();
}

QString EngineFileSystem::getDataPath() const
{
    const Korvane::Ptr<Korvane::FileSystemMount> root = Korvane::FileSystem::getRootMount();
    // With no root mount, the result is an empty string.
    return root ? QString::fromUtf8(root->getDataPath()) : QString();
}

QStringList EngineFileSystem::getMountPaths() const
{
    QStringList paths;
    // Mounts that come back null are skipped, so positions in the list may differ from mount
    // indices.
    for (int i = 0; i < Korvane::FileSystem::getNumMounts(); ++i)
        if (const Korvane::Ptr<Korvane::FileSystemMount> mount = Korvane::FileSystem::getMount(i))
            paths.append(QString::fromUtf8(mount->getDataPath()));
    return paths;
}

bool EngineFileSystem::isMountWritable(int index) const
{
    const Korvane::Ptr<Korvane::FileSystemMount> mount = Korvane::FileSystem::getMount(index);
    // An index with no mount reads as not writable.
    return mount && mount->getAccess() == Korvane::FileSystemMount::ReadWrite;
}

std::shared_ptr<const Korvane::FolderScan> EngineFileSystem::takeScan(int index) const
{
    return Korvane::takeFileSystemScan(index);
}

void EngineFileSystem::notifyAdded(const QString &path) const
{
    // Paths go to the engine as UTF-8, the reverse of what getDataPath does.
    Korvane::FileSystem::notifyAdded(path.toUtf8().constData());
}

void EngineFileSystem::notifyRemoved(const QString &path) const
{
    Korvane::FileSystem::notifyRemoved(path.toUtf8().constData());
}

void EngineFileSystem::notifyMoved(const QString &old_path, const QString &new_path) const
{
    Korvane::FileSystem::notifyMoved(old_path.toUtf8().constData(), new_path.toUtf8().constData());
}

} // namespace engine
