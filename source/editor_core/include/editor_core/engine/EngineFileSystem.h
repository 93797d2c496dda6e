#pragma once

#include <korvane/KorvaneFolderScan.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace engine {

// The editor's view of the running engine's file system: its mounts as folders, and the calls
// that keep the engine's GUID index in step with what the editor changes on disk.
class EngineFileSystem
{
public:
    EngineFileSystem() = default;
    EngineFileSystem(const EngineFileSystem &) = delete;
    EngineFileSystem &operator=(const EngineFileSystem &) = delete;

    bool isInitialized() const;
    // The data folder (mount 0), absolute, ending in "/"; "" while the file system is down.
    QString getDataPath() const;
    // Every mount's folder in lookup order, the data folder first; each ends in "/".
    QStringList getMountPaths() const;
    // The mount at `index` (lookup order) may be written through the file system.
    bool isMountWritable(int index) const;
    // The engine's walk of the mount at `index`, with its metas parsed, handed out once; null
    // when there is none (any more).
    std::shared_ptr<const Korvane::FolderScan> takeScan(int index) const;

    // Tell the engine's index what changed on disk; a path may be a file, a ".meta" or a folder.
    void notifyAdded(const QString &path) const;
    void notifyRemoved(const QString &path) const;
    void notifyMoved(const QString &old_path, const QString &new_path) const;
};

} // namespace engine
