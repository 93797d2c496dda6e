#pragma once

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetStorageState.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/assets/FileInfo.h>
#include <editor_core/assets/ImportSystemInterface.h>
#include <editor_core/assets/MessageInfo.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct AssetsSection;

namespace engine {
class EngineFileSystem;
} // namespace engine

namespace tbb {
class Queue;
} // namespace tbb

namespace as {

class AssetOperationChecker;

// How a rename ended: done (a name the asset has already is done at once), or refused with why,
// translated for the window where the user acted; empty when whoever refused told the user.
struct RenameOutcome
{
    bool ok = false;
    QString refusal;
};

// The editor's database of the project's assets: every asset with its meta, every folder and
// plain file of the file system's mounts, kept in step with the disk. It runs the operations
// that change assets (synchronously, or through the import system) and tells about every
// change with signals: per batch and per synchronous operation aboutToBeRemoved, removed,
// dirRemoved, added, dirAdded, moved, dirMoved, changed, then one end(). Paths given to it may
// be absolute or virtual; paths it gives are absolute. GUI thread only.
class AssetManager : public QObject
{
    Q_OBJECT

public:
    ~AssetManager() override;

    // Indexes the project on `queue` (on the calling thread, before this returns, when the queue
    // has no thread for it): reads the metas, imports meta-less files with registered
    // extensions when the section's auto_import is on (the default; no section: on) but those of
    // the editor's own folder "editor2/", has the import system rewrite missing runtimes, then
    // emits initialized() on the GUI thread, or initFailed() when the project could not be indexed.
    // `root` is the data folder; the file system's further mounts are indexed after it.
    void init(const QString &root, ImportSystemInterface *import_system, tbb::Queue *queue,
              engine::EngineFileSystem *file_system, const AssetsSection *settings);
    void shutdown();
    bool isInitialized() const;

    // The watcher of the project's folders; changes on disk are gathered for 200 ms, then
    // applied as one batch. Switched off it tells nothing; switched on again it catches up
    // with what changed meanwhile.
    void activateFileSystemWatcher();
    void deactivateFileSystemWatcher();
    bool isFileSystemWatcherActive() const;

    // The data folder, ending in "/".
    QString rootPath() const;

    // Null for unknown GUIDs and paths.
    Asset asset(const Korvane::KGUID &guid) const;
    Asset asset(const QString &path) const;
    bool hasAsset(const Korvane::KGUID &guid) const;
    int assetType(const Korvane::KGUID &guid) const;
    size_t getNumAssets() const;
    // Every asset, sorted by the bytes of its file path.
    Korvane::Vector<Asset> assets() const;
    // The assets directly in the folder.
    Korvane::Vector<Korvane::KGUID> assetGUIDsForDirectory(const QString &dir) const;

    // Any runtime of a known asset, its source included.
    bool hasRuntime(const Korvane::KGUID &guid) const;
    Runtime runtime(const Korvane::KGUID &guid) const;
    Asset assetByRuntimeGUID(const Korvane::KGUID &guid) const;
    Korvane::KGUID assetGUIDByRuntimeGUID(const Korvane::KGUID &guid) const;

    // The asset's file; "" for unknown GUIDs.
    QString filePath(const Korvane::KGUID &guid) const;
    QString filePath(const Asset &asset) const { return filePath(asset.getGUID()); }
    // Of an asset (by GUID) or of any indexed file or folder (by path); null when unknown.
    FileInfo fileInfo(const Korvane::KGUID &guid) const;
    FileInfo fileInfo(const QString &path) const;
    FileInfo dirInfo(const QString &path) const;
    // The file name of the asset without its extension.
    QString baseName(const Korvane::KGUID &guid) const;
    bool isCore(const Korvane::KGUID &guid) const;
    // On a writable mount, and the file can be written.
    bool isWritable(const Korvane::KGUID &guid) const;
    // Every asset and plain file.
    void enumFiles(const std::function<void(const FileInfo &)> &visit) const;

    bool hasDir(const QString &path) const;
    // Every folder of the project but the mounts' own folders, by path.
    Korvane::Vector<FileInfo> dirs() const;
    // The folders below `path`, at any depth, sorted by path.
    QStringList getDirPathsRecursive(const QString &path) const;
    AssetStorageState getAssetStorageState() const;

    // Folder operations; each emits its signals and end() at once.
    bool createDirsRecursively(const QString &path);
    bool removeDir(const QString &path);
    bool moveDir(const QString &path, const QString &new_path);
    // `new_name` is a name in the folder's parent, never a path (fs::EntryName): else refused
    // with a warning naming the folder and why.
    bool renameDir(const QString &path, const QString &new_name);

    // Removes an asset through the import system: the signals follow its end.
    bool remove(const Korvane::KGUID &guid);
    // Deletes the asset file, its meta and its runtimes now.
    bool removeSync(const Korvane::KGUID &guid);
    // Moves the asset file and its meta; runtimes stay where they are.
    bool move(const Korvane::KGUID &guid, const QString &new_path);
    // Moves the asset within its folder. `new_name` is the name a user edits (baseName): the file
    // keeps its extension unless the name ends with it (assetFileName), and spaces are kept as
    // given. A name, never a path (fs::EntryName); a name the file system would refuse (held by
    // another entry, too long, in a place that can't be written) is refused before anything
    // moves. Each refusal is one warning naming the file and why, and comes back with the reason.
    RenameOutcome rename(const Korvane::KGUID &guid, const QString &new_name);
    // Registers files that were written with their metas (a package import): added for each.
    void addNew(const QStringList &paths);

    // Makes the meta and the runtimes of a file; the new asset's GUID, empty on failure.
    Korvane::KGUID importSync(const QString &path, const Collection &params);
    bool import(const QString &path, const Collection &params);
    // Rewrites the asset's runtimes with its parameters changed by `params`; the asset's GUID,
    // empty on failure.
    Korvane::KGUID reimportSync(const Korvane::KGUID &guid, const Collection &params);
    bool reimport(const Korvane::KGUID &guid, const Collection &params);
    // Stores the custom parameters of a runtime in its asset's meta; the asset changes.
    bool setRuntimeCustomParametersSync(const Korvane::KGUID &runtime, const Collection &params);
    // A copy of the asset at `path` (extension added when missing) with new GUIDs; mode 2 makes
    // it derive from the original. The copy's GUID, empty on failure.
    Korvane::KGUID copySync(const Korvane::KGUID &guid, const QString &path, int mode);

    // What removing these assets and folders would break, from every registered checker.
    Korvane::Vector<MessageInfo> checkRemove(const Korvane::Vector<Korvane::KGUID> &assets, const QStringList &dirs) const;
    void addOperationChecker(AssetOperationChecker *checker);
    void removeOperationChecker(AssetOperationChecker *checker);

signals:
    void progress(int value);
    // An action of the pipeline on the file `text` started or ended; the first index of the
    // project names no file.
    void pipelineStarted(as::ActionType type, const QString &text);
    void pipelineEnded(as::ActionType type, const QString &text);
    void initialized();
    // The project could not be indexed (memory ran out, most often; the job's line tells): the
    // manager knows no asset and stays idle.
    void initFailed();
    // An asset whose runtimes could not be made.
    void validateFailed(const as::Asset &asset);

    void aboutToBeRemoved(const Korvane::KGUID &guid);
    void removed(const as::Asset &asset, const QString &path);
    void dirRemoved(const as::FileInfo &info);
    void added(const Korvane::KGUID &guid);
    void dirAdded(const as::FileInfo &info);
    void moved(const Korvane::KGUID &guid, const QString &new_path);
    void dirMoved(const QString &old_path, const QString &new_path);
    void changed(const Korvane::KGUID &guid);
    void end();

private:
    friend AssetManager *createAssetManager(engine::EngineFileSystem *file_system, QObject *parent);

    explicit AssetManager(engine::EngineFileSystem *file_system, QObject *parent);

    struct Private;
    std::unique_ptr<Private> d_;
};

AssetManager *createAssetManager(engine::EngineFileSystem *file_system, QObject *parent);
void destroyAssetManager(AssetManager *manager);

// Imports the material files (materials, graphs, subgraphs) that have no meta yet, whatever
// auto_import says: the renderer finds materials by their GUIDs only. Files whose meta is
// broken are left alone.
void importMissingMaterials(AssetManager *manager);

} // namespace as
