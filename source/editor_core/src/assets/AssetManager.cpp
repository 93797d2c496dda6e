#include <editor_core/assets/AssetManager.h>

#include "AssetDatabase.h"
#include "AssetFiles.h"

#include <editor_core/assets/AssetOperationChecker.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/fs/EntryName.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/settings/EditorSections.h>
#include <editor_core/timers/ThrottlingTimer.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

#include <os/FolderWatcher.h>

#include <QFileInfo>

#include <algorithm>

namespace as {

using Korvane::KGUID;
using namespace detail;

namespace {

// Changes the watcher reports are gathered this long before they are applied as one batch.
constexpr int WatcherBatchMs = 200;
// Indexing takes the first half of the start's progress, the import system's repairs the rest.
constexpr int IndexProgressShare = 50;

// Every warning of the manager goes to the engine log under one prefix; callers pass a reason that
// is already formatted.
void warn(const QString &reason)
{
    Korvane::Log::warning("Asset manager: %s\n", qUtf8Printable(reason));
}

// A new name holding a path would take the entry out of its folder, and an asset's runtimes
// would stay behind.
bool isEntryName(const QString &path, const QString &new_name)
{
    // An empty fault means the name is acceptable; otherwise the fault is the reason given in the
    // warning.
    const QString fault = fs::EntryName::fault(new_name);
    if (fault.isEmpty())
        return true;
    warn(QStringLiteral("cannot rename %1 to \"%2\": %3").arg(path, new_name, fault));
    return false;
}

// A rename the file system refused though nothing known stood in its way: the engine's warning
// just before says why.
const char *const RenameFailed = QT_TRANSLATE_NOOP("as::AssetManager", "the file system refused it (see the log)");

// Whether files exist, from the engine's walk of the mounts where a file's folder is as it was
// then, else from the disk.
class ScannedFiles
{
public:
    // Keeps only a reference to the scans, so they must stay alive for as long as isFile is
    // called.
    explicit ScannedFiles(const MountScans &scans)
        : scans_(scans)
    {
    }

    // Answers from the mount's walk when the file's folder still has the stamp the walk recorded,
    // and from QFileInfo in every other case: no scan, a folder outside the scan's root, a folder
    // the walk does not know, or one changed since. The decision is cached per folder, so each
    // folder's stamp is read from disk at most once.
    bool isFile(int mount, const QString &path)
    {
        const std::shared_ptr<const Korvane::FolderScan> scan = scans_.value(mount);
        const QByteArray absolute = path.toUtf8();
        // Example: "/p/data/a/b.tex" gives the folder "/p/data/a/" and the name "b.tex"; with a
        // scan root of "/p/data/" the walk is searched for "a/". A path without a slash gives -1,
        // so the folder is empty and the name is the whole path.
        const int slash = absolute.lastIndexOf('/');
        const QByteArray folder = absolute.left(slash + 1);
        if (!scan || !folder.startsWith(scan->root))
            return QFileInfo(path).isFile();
        auto checked = folders_.constFind(folder);
        if (checked == folders_.cend()) {
            const Korvane::ScannedFolder *scanned = scan->find(folder.mid(scan->root.size()));
            // A different stamp means the folder changed after the walk, so its listing may no
            // longer match the disk.
            const bool unchanged = scanned && scanned->stamp == Korvane::folderStampOf(folder.constData());
            // A null entry is cached as well, so a stale folder falls back to the disk without its
            // stamp being read again.
            checked = folders_.insert(folder, unchanged ? scanned : nullptr);
        }
        if (!*checked)
            return QFileInfo(path).isFile();
        const Korvane::ScannedFile *file = (*checked)->findFile(absolute.mid(slash + 1));
        // A file that the walk lists but records as not existing counts as absent.
        return file && file->stamp.exists;
    }

private:
    const MountScans &scans_;
    // By absolute folder: its listing in the walk while it still stands, else null.
    QHash<QByteArray, const Korvane::ScannedFolder *> folders_;
};

// Reads the whole project into a new database on a queue thread, from the engine's walk of the
// mounts where it has one.
class IndexWorker : public tbb::ProgressiveWorker
{
public:
    // Takes the mounts and the scans by value, so the worker holds its own while it runs on a
    // queue thread.
    IndexWorker(Mounts mounts, MountScans scans)
        : scans_(std::move(scans))
    {
        database.setMounts(std::move(mounts));
    }

    // Reads every mount deep into a batch, applies the batch to the worker's own database, and
    // lists the assets whose meta names a runtime file that is not on disk. It returns false
    // before applying anything when it was interrupted during the collect.
    bool runWork(core::ProgressListener *listener) override
    {
        // The collect reads folders from the engine's scans where it can, and hands its progress
        // to the listener as (total, done); the listener's answer goes back to the collect.
        const Batch batch = database.collect(
            database.mounts().folders, true, [listener](int done, int total) { return listener->setValue(total, done); },
            scans_);
        if (listener->isInterrupted())
            return false;
        database.apply(batch);
        // Importable files are only remembered here; onIndexed hands them to the import system on
        // the manager's thread.
        importable = batch.importable;
        ScannedFiles files(scans_);
        for (const AssetRecord &record : database.assets()) {
            // The check goes through ScannedFiles, so runtimes in unchanged folders are looked up
            // in the walk and not on disk.
            const auto is_file = [&files, &record](const QString &path) { return files.isFile(record.mount, path); };
            if (hasMissingRuntimes(database.mounts().folders[record.mount], record.asset.meta(), is_file))
                missing_runtimes.append(record.asset);
        }
        // The walk has served: its metas live on in the database.
        scans_.clear();
        return true;
    }

    // onIndexed moves this out once the job is done; it then replaces the empty database that init
    // made.
    AssetDatabase database;
    // Files the collect found importable; onIndexed imports them only when auto-import is on.
    QStringList importable;
    // Assets with a listed runtime file missing on disk; onIndexed asks the import system to
    // validate them and waits for each answer.
    Korvane::Vector<Asset> missing_runtimes;

private:
    // Cleared at the end of a successful run, once the database holds the metas it read from them.
    MountScans scans_;
};

} // namespace

// Holds all of the manager's state: the database, the phase of the start, the import system with
// its connections, the watcher and its pending paths, and the checkers. The phase decides whether
// batches emit signals and whether finished imports count down `repairs`.
struct AssetManager::Private
{
    // Idle before init and after shutdown or a failed index; Indexing while the worker runs;
    // Repairing while the import system still works on the paths in `repairs`; Ready after
    // finishInit. Only Ready counts as initialized, and only in Ready do batches emit signals.
    enum class Phase { Idle, Indexing, Repairing, Ready };

    explicit Private(AssetManager *manager, engine::EngineFileSystem *fs)
        : q(manager)
        , file_system(fs)
        , throttle(manager)
    {
    }

    // Resolves a path the way the database does, so every lookup below uses the same absolute form
    // as the database keys.
    QString absolute(const QString &path) const { return db.absolutePath(path); }
    const AssetRecord *record(const KGUID &guid) const { return db.findAsset(guid); }
    // Both the mount and the file itself must allow writing; through value(), a mount index past
    // the list reads as not writable.
    bool isWritable(const AssetRecord &record) const
    {
        return db.mounts().writable.value(record.mount) && fs::isWritable(record.path);
    }
    // Like isWritable, but logs why the operation stops; the public write operations use it as
    // their guard.
    bool canWrite(const AssetRecord &record) const
    {
        if (isWritable(record))
            return true;
        warn(QStringLiteral("%1 can't be changed: it is read-only").arg(record.path));
        return false;
    }

    // Makes `job` the index job: its progress and its end are the start's.
    void watchIndex(const std::shared_ptr<tbb::ProgressiveJob> &job);
    void onIndexed(const tbb::JobPtr &job);
    void finishInit();
    void repairDone(const QString &path);
    void connectImportSystem();

    // Compares the paths (files or folders) with the disk and applies the difference as one
    // batch; assets in `changed` count as changed even when their files did not.
    void synchronize(const QStringList &paths, bool deep = false, const QSet<KGUID> &changed = {},
                     const QPair<QString, QString> &dir_move = {});
    // applyBatch calls the four methods below it in their listed order, with emitBatch last.
    void applyBatch(Batch &batch);
    void patchEngineIndex(const Batch &batch) const;
    void followUp(Batch &batch);
    void watchBatch(const Batch &batch);
    void emitBatch(const Batch &batch);

    void startWatching();
    void watch(const QStringList &folders);
    void onWatched(const QString &path);

    AssetManager *q;
    engine::EngineFileSystem *file_system;
    // Null before init and after shutdown; the asynchronous operations return false while it is
    // null.
    ImportSystemInterface *import_system = nullptr;
    // Every connection made to the import system, so that shutdown cuts exactly these and no
    // other.
    QVector<QMetaObject::Connection> import_connections;
    // Taken from the settings' autoImport and on when no settings are given; it gates the
    // importing of new files both at the start and in later batches.
    bool auto_import = true;
    Phase phase = Phase::Idle;
    AssetDatabase db;
    // The one job whose done counts; a done from any other job, or arriving after this is reset,
    // is ignored.
    tbb::JobPtr index_job;
    // Paths the import system still repairs or imports for the start.
    QSet<QString> repairs;

    // Set by activate and cleared by deactivate, so a watch asked for before the start is begun by
    // finishInit.
    bool watcher_wanted = false;
    os::FolderWatcher *watcher = nullptr;
    // Keeps the warning about the system's watch limit to once per watcher.
    bool limit_warned = false;
    // Some folder was refused a watch: its changes are never told.
    bool some_unwatched = false;
    // Gathers watcher events: each event postpones it by WatcherBatchMs, and on expiry the handler
    // made in the constructor syncs everything gathered in one go.
    core::ThrottlingTimer throttle;
    // Paths reported since the last sync; it holds every mount folder when the whole project is to
    // be looked at again.
    QSet<QString> dirty;
    // Set when the whole project must be looked at (an overflow, or resuming with unwatched
    // folders), so that the next sync walks deep.
    bool dirty_deep = false;

    // Not owned; the caller adds and removes them, and checkRemove asks them in the order they
    // were added.
    QVector<AssetOperationChecker *> checkers;
};

AssetManager *createAssetManager(engine::EngineFileSystem *file_system, QObject *parent)
{
    return new AssetManager(file_system, parent);
}

// The destructor shuts the manager down before its members go.
void destroyAssetManager(AssetManager *manager)
{
    delete manager;
}

// Imports synchronously each material, material graph or material subgraph file that has no asset
// and no file at addAExt of its path. The list is gathered before anything is imported, since
// importSync applies batches to the very database that enumFiles walks.
void importMissingMaterials(AssetManager *manager)
{
    SOFT_ASSERT_RETURN(manager, );
    QStringList materials;
    manager->enumFiles([&materials, manager](const FileInfo &info) {
        const int type = typeFromPath(info.filePath());
        const bool material = type == MATERIAL || type == MATERIAL_GRAPH || type == MATERIAL_SUBGRAPH;
        if (material && manager->asset(info.filePath()).isNull() && !QFileInfo::exists(addAExt(info.filePath())))
            materials.append(info.filePath());
    });
    for (const QString &path : materials)
        manager->importSync(path, Collection());
}

AssetManager::AssetManager(engine::EngineFileSystem *file_system, QObject *parent)
    : QObject(parent)
    , d_(std::make_unique<Private>(this, file_system))
{
    // Registers the types carried by the manager's signals, so that they can pass through queued
    // connections.
    qRegisterMetaType<as::Asset>("as::Asset");
    qRegisterMetaType<as::FileInfo>("as::FileInfo");
    qRegisterMetaType<as::ActionType>("as::ActionType");
    // The gathered paths and the deep flag are taken and cleared before syncing, so events
    // arriving during the sync start a new gathering.
    connect(&d_->throttle, &core::ThrottlingTimer::expired, this, [this] {
        const QStringList folders = d_->dirty.values();
        const bool deep = d_->dirty_deep;
        d_->dirty.clear();
        d_->dirty_deep = false;
        d_->synchronize(folders, deep);
    });
}

AssetManager::~AssetManager()
{
    // Cuts the import connections and drops the watcher and the database before the members are
    // destroyed.
    shutdown();
}

void AssetManager::init(const QString &root, ImportSystemInterface *import_system, tbb::Queue *queue,
                        engine::EngineFileSystem *file_system, const AssetsSection *settings)
{
    // init only runs from Idle; starting a second time needs shutdown first.
    SOFT_ASSERT_RETURN(d_->phase == Private::Phase::Idle, );
    SOFT_ASSERT_RETURN(import_system && queue, );
    if (file_system)
        d_->file_system = file_system;
    d_->import_system = import_system;
    // No settings means auto-import is on.
    d_->auto_import = !settings || settings->autoImport.getBool(true);

    Mounts mounts;
    // Normalized so that it can be compared with the engine's mount paths below.
    const QString root_folder = core::normalizeDirPath(root);
    mounts.folders.append(root_folder);
    mounts.writable.append(true);
    // The engine's walks of its mounts, so the index reads no folder a second time.
    MountScans scans(1);
    // The engine's further mounts follow the data folder, with its access.
    if (d_->file_system && d_->file_system->isInitialized()) {
        const QStringList paths = d_->file_system->getMountPaths();
        for (int i = 0; i < paths.size(); ++i) {
            // The data folder is already mount 0, so only its access and its scan are taken from
            // the engine and it is not listed twice. Example: engine mounts [core, root] give
            // mounts [root, core], with their scans in the same order.
            if (paths[i] == root_folder) {
                mounts.writable[0] = d_->file_system->isMountWritable(i);
                scans[0] = d_->file_system->takeScan(i);
                continue;
            }
            mounts.folders.append(paths[i]);
            mounts.writable.append(d_->file_system->isMountWritable(i));
            scans.append(d_->file_system->takeScan(i));
        }
    }
    // A fresh database holds only the mounts until onIndexed puts the worker's database in its
    // place; until then lookups find nothing.
    d_->db = AssetDatabase();
    d_->db.setMounts(mounts);
    // Connected before the job starts, so import results during the repair phase are already
    // heard.
    d_->connectImportSystem();

    d_->phase = Private::Phase::Indexing;
    // The whole project, not one file: the action's own word says it all.
    emit pipelineStarted(ActionType::Index, QString());
    // The worker gets a copy of the mounts, and init hands over the scans.
    auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<IndexWorker>(mounts, std::move(scans)));
    // Connected before the enqueue, so a done that is reported at once is still caught.
    d_->watchIndex(job);
    queue->enqueue(job);
    // Returns when the job runs, or when the queue was shut down; only a cancel on a queue that is
    // still running means no thread took the job.
    if (!job->isCanceled() || queue->isShutDown())
        return;
    // The queue had no thread for the job and cancelled it at once: nothing would ever index the
    // project, and the start would wait for good. The index is made here instead, its progress
    // told as it goes; the cancelled job's done is no longer the index's.
    warn(QStringLiteral("no thread could start for the index, the project is indexed on the calling thread"));
    // The worker moves to a new job that runs here, and index_job now points at it, so onIndexed
    // ignores the cancelled job's done.
    auto here = std::make_shared<tbb::ProgressiveJob>(job->takeWorker());
    d_->watchIndex(here);
    here->execute();
    // Called directly; should the new job's done also arrive, index_job has been reset by then and
    // onIndexed returns early.
    d_->onIndexed(here);
}

void AssetManager::Private::watchIndex(const std::shared_ptr<tbb::ProgressiveJob> &job)
{
    // Told once a value: a start that indexes on its own thread repaints what shows it each time.
    connect(job.get(), &tbb::ProgressiveJob::progressValue, q, [this, last = -1](int max, int value) mutable {
        // Maps the worker's progress onto 0 to 50 of the start. Example: max 400 and value 100
        // give 100 * 50 / 400 = 12, and later values that still give 12 emit nothing. A max of 0
        // gives 0 rather than a division by zero.
        const int share = max > 0 ? value * IndexProgressShare / max : 0;
        if (share == last)
            return;
        last = share;
        emit q->progress(share);
    });
    // The connection lives with the manager; onIndexed sorts out jobs that are no longer current.
    connect(job.get(), &tbb::QJob::done, q, [this](const tbb::JobPtr &done) { onIndexed(done); });
    index_job = job;
}

void AssetManager::Private::connectImportSystem()
{
    // Routes each import-system result into the manager. Successes that changed files resync their
    // paths; restored runtimes mark the asset Indexed and tell the engine; failures set states or
    // log warnings. During Repairing, each result also counts its path off `repairs`.
    ImportSystemInterface *system = import_system;
    auto add = [this](QMetaObject::Connection connection) { import_connections.append(connection); };
    // What the import system changed is looked at again.
    auto sync = [this](const QStringList &paths) {
        QStringList absolute_paths;
        for (const QString &path : paths)
            absolute_paths.append(absolute(path));
        synchronize(absolute_paths);
    };
    // A reimport or a parameter change need not alter what the collect compares, so the asset is
    // forced into the batch's changed list.
    auto changedAt = [this](const QString &path) {
        const AssetRecord *asset = db.findAssetAt(absolute(path));
        QSet<KGUID> changed;
        if (asset)
            changed.insert(asset->asset.getGUID());
        synchronize({absolute(path)}, false, changed);
    };
    // Restored runtime files enter no batch, so they are announced to the engine one by one here;
    // changed() and end() go out only once Ready, and repairDone counts the path off in every
    // case.
    auto runtimesWritten = [this](const QString &path, const Asset &asset) {
        const AssetRecord *record = db.findAsset(asset.getGUID());
        if (record) {
            db.setState(asset.getGUID(), FileInfo::Indexed);
            if (file_system && file_system->isInitialized())
                for (const QString &file : runtimeFilePaths(db.mounts().folders[record->mount], record->asset.meta()))
                    file_system->notifyAdded(file);
            if (phase == Phase::Ready) {
                emit q->changed(asset.getGUID());
                emit q->end();
            }
        }
        repairDone(path);
    };

    add(connect(system, &ImportSystemInterface::pipelineStarted, q, &AssetManager::pipelineStarted));
    add(connect(system, &ImportSystemInterface::pipelineEnded, q, &AssetManager::pipelineEnded));
    // Only in the repair phase, the import system's 0 to 100 fills the second half of the start's
    // progress: a value of 40 gives 50 + 40 * 50 / 100 = 70.
    add(connect(system, &ImportSystemInterface::progress, q, [this](int value) {
        if (phase == Phase::Repairing)
            emit q->progress(IndexProgressShare + value * (100 - IndexProgressShare) / 100);
    }));
    add(connect(system, &ImportSystemInterface::validateSucceeded, q, runtimesWritten));
    // This signal carries only a path, so the asset is looked up by it.
    add(connect(system, &ImportSystemInterface::restoreSucceeded, q, [this, runtimesWritten](const QString &path) {
        if (const AssetRecord *record = db.findAssetAt(absolute(path)))
            runtimesWritten(path, record->asset);
    }));
    // A failed validation keeps the asset but marks it Failed, and still counts the path off, so
    // the start does not wait on it.
    add(connect(system, &ImportSystemInterface::validateFailed, q, [this](const QString &path, const Asset &asset) {
        db.setState(asset.getGUID(), FileInfo::Failed);
        emit q->validateFailed(asset);
        repairDone(path);
    }));
    // The new asset's meta is now on disk, and syncing the path brings the asset in as added.
    add(connect(system, &ImportSystemInterface::importSucceeded, q, [this, sync](const QString &path) {
        sync({path});
        repairDone(path);
    }));
    // A failed import leaves a plain file, marked Failed.
    add(connect(system, &ImportSystemInterface::importFailed, q, [this](const QString &path) {
        db.setPlainState(absolute(path), FileInfo::Failed);
        repairDone(path);
    }));
    add(connect(system, &ImportSystemInterface::reimportSucceeded, q, changedAt));
    add(connect(system, &ImportSystemInterface::setCustomParametersSucceeded, q, changedAt));
    // Only the asset's state changes here; no sync follows.
    add(connect(system, &ImportSystemInterface::reimportFailed, q, [this](const QString &path) {
        if (const AssetRecord *asset = db.findAssetAt(absolute(path)))
            db.setState(asset->asset.getGUID(), FileInfo::Failed);
    }));
    // A failed remove or move may have done part of its work, so the path is still synced after
    // the warning.
    auto failedAt = [sync](const QString &error, const QString &path) {
        warn(error);
        sync({path});
    };
    add(connect(system, &ImportSystemInterface::removeSucceeded, q, [sync](const QString &path) { sync({path}); }));
    add(connect(system, &ImportSystemInterface::removeFailed, q, failedAt));
    add(connect(system, &ImportSystemInterface::moveFailed, q, failedAt));
    add(connect(system, &ImportSystemInterface::moveDirFailed, q, failedAt));
    // Both ends are synced so that the old place and the new one enter the same batch.
    add(connect(system, &ImportSystemInterface::moveSucceeded, q,
                [sync](const QString &path, const QString &target) { sync({path, target}); }));
    // With dir_move set, synchronize turns folders that vanished under the old path and appeared
    // under the new one into moved folders.
    add(connect(system, &ImportSystemInterface::moveDirSucceeded, q, [this](const QString &path, const QString &target) {
        synchronize({absolute(path), absolute(target)}, false, {}, {absolute(path), absolute(target)});
    }));
    add(connect(system, &ImportSystemInterface::removeDirSucceeded, q, [sync](const QString &path) { sync({path}); }));
    // Only the target changed on disk, so only the target is synced.
    add(connect(system, &ImportSystemInterface::copySucceeded, q,
                [sync](const QString &, const QString &target) { sync({target}); }));
    add(connect(system, &ImportSystemInterface::copyRuntimeAsAssetSucceeded, q,
                [sync](const QString &, const QString &target) { sync({target}); }));
    add(connect(system, &ImportSystemInterface::convertSucceeded, q,
                [sync](const QString &, const QString &target) { sync({target}); }));
}

void AssetManager::Private::onIndexed(const tbb::JobPtr &job)
{
    // A job given up on (by shutdown() or for want of a thread) reports done all the same.
    if (job != index_job)
        return;
    // Reset before anything else, so a second done for the same job returns above.
    index_job.reset();
    auto *done = static_cast<tbb::ProgressiveJob *>(job.get());
    if (!done->isSuccess()) {
        phase = Phase::Idle;
        emit q->pipelineEnded(ActionType::Index, QString());
        emit q->initFailed();
        return;
    }
    // The worker is taken from the job so that its database can be moved out; `taken` keeps it
    // alive until the end of this function.
    std::unique_ptr<tbb::ProgressiveWorker> taken = done->takeWorker();
    auto *worker = static_cast<IndexWorker *>(taken.get());
    db = std::move(worker->database);
    emit q->pipelineEnded(ActionType::Index, QString());

    // Repairing starts even when there is nothing to repair; finishInit below then ends it at
    // once.
    phase = Phase::Repairing;
    if (!worker->missing_runtimes.empty()) {
        QStringList paths;
        for (const Asset &asset : worker->missing_runtimes) {
            // The asset comes from this same database, so its record is found; each path enters
            // `repairs` before the asynchronous call, so an early answer is still counted.
            const QString path = db.findAsset(asset.getGUID())->path;
            paths.append(path);
            repairs.insert(path);
        }
        import_system->validateAsync(paths, worker->missing_runtimes);
    }
    if (auto_import) {
        for (const QString &path : worker->importable) {
            // A file the import system refuses is left as it is and not waited for.
            if (!import_system->import(path, Collection()))
                continue;
            db.setPlainState(path, FileInfo::ImportPending);
            repairs.insert(path);
        }
    }
    // Nothing was handed to the import system, so the start is finished now.
    if (repairs.isEmpty())
        finishInit();
}

void AssetManager::Private::repairDone(const QString &path)
{
    // Counts one path off the set, but only while Repairing and only for a path in the set;
    // finishInit runs when the set becomes empty. Example: with repairs {a, b}, a's answer leaves
    // {b}, b's answer calls finishInit, and a late second answer for a does nothing.
    if (phase != Phase::Repairing || !repairs.remove(absolute(path)) || !repairs.isEmpty())
        return;
    finishInit();
}

void AssetManager::Private::finishInit()
{
    // Ready is set before the signals, so handlers already see isInitialized() as true; a watch
    // asked for earlier is begun here.
    phase = Phase::Ready;
    emit q->progress(100);
    if (watcher_wanted)
        startWatching();
    emit q->initialized();
}

void AssetManager::shutdown()
{
    // The cancelled job is forgotten, so its done, should it still come, is ignored by onIndexed.
    if (d_->index_job)
        d_->index_job->cancel();
    d_->index_job.reset();
    for (const QMetaObject::Connection &connection : d_->import_connections)
        disconnect(connection);
    d_->import_connections.clear();
    d_->import_system = nullptr;
    // Deleting the watcher here, and not only through its parent, stops its events before the
    // database is emptied.
    delete d_->watcher;
    d_->watcher = nullptr;
    d_->throttle.cancel();
    d_->dirty.clear();
    d_->repairs.clear();
    d_->db = AssetDatabase();
    // Back to Idle, so init may run again; the checkers and the engine file system are kept.
    d_->phase = Private::Phase::Idle;
}

bool AssetManager::isInitialized() const
{
    return d_->phase == Private::Phase::Ready;
}

void AssetManager::activateFileSystemWatcher()
{
    d_->watcher_wanted = true;
    // Before Ready nothing starts; watcher_wanted stays set, so finishInit starts the watch later.
    if (d_->phase != Private::Phase::Ready)
        return;
    if (!d_->watcher) {
        d_->startWatching();
        return;
    }
    // A running watcher needs nothing more.
    if (!d_->watcher->isPaused())
        return;
    // What changed meanwhile comes as the events the system kept for the watched folders; a
    // folder without a watch may hold anything new, so then the whole project is looked at.
    d_->watcher->setPaused(false);
    if (d_->some_unwatched) {
        for (const QString &folder : d_->db.mounts().folders)
            d_->dirty.insert(folder);
        d_->dirty_deep = true;
    }
    // The sync also covers paths gathered before the pause, since deactivate leaves `dirty` in
    // place.
    if (!d_->dirty.isEmpty())
        d_->throttle.postpone(WatcherBatchMs);
}

void AssetManager::deactivateFileSystemWatcher()
{
    d_->watcher_wanted = false;
    if (d_->watcher)
        d_->watcher->setPaused(true);
    // Changes told before the pause wait for the watcher to be back.
    d_->throttle.cancel();
}

bool AssetManager::isFileSystemWatcherActive() const
{
    return d_->watcher && !d_->watcher->isPaused();
}

void AssetManager::Private::startWatching()
{
    // Made when the manager is Ready, with fresh warning flags for this watcher.
    watcher = new os::FolderWatcher(q);
    limit_warned = false;
    some_unwatched = false;
    QObject::connect(watcher, &os::FolderWatcher::changed, q, [this](const QString &path) { onWatched(path); });
    QObject::connect(watcher, &os::FolderWatcher::overflowed, q, [this] {
        // Events were lost: everything is looked at again.
        for (const QString &folder : db.mounts().folders)
            dirty.insert(folder);
        dirty_deep = true;
        throttle.postpone(WatcherBatchMs);
    });
    // One watch per folder: a folder's watch also tells of its files.
    QStringList folders = db.mounts().folders;
    // Every known folder gets its own watch, the mount folders included.
    for (const DirRecord &dir : db.dirs())
        folders.append(dir.path);
    watch(folders);
}

void AssetManager::Private::watch(const QStringList &folders)
{
    // Adds the watches and logs each refusal. A folder that is gone is only logged; any other
    // refusal sets some_unwatched, so a later resume looks at the whole project. Refusals at the
    // system's limit are counted and reported in one warning per watcher.
    int beyond_limit = 0;
    for (const os::FolderWatcher::Refusal &refusal : watcher->addFolders(folders)) {
        some_unwatched = some_unwatched || refusal.failure != os::FolderWatcher::Failure::Gone;
        if (refusal.failure == os::FolderWatcher::Failure::Limit) {
            ++beyond_limit;
            continue;
        }
        const char *reason = refusal.failure == os::FolderWatcher::Failure::Gone           ? "it is gone"
                             : refusal.failure == os::FolderWatcher::Failure::NoPermission ? "no permission"
                                                                                           : "the system refused";
        Korvane::Log::warning("Asset manager: the folder \"%s\" is not watched for changes (%s)\n",
                              qUtf8Printable(refusal.folder), reason);
    }
    // Warned once per watcher, however many batches reach the limit.
    if (beyond_limit == 0 || limit_warned)
        return;
    limit_warned = true;
    Korvane::Log::warning("Asset manager: the system's limit of %d watched folders per user "
                          "(fs.inotify.max_user_watches) is reached; %d folders are not watched for changes. "
                          "Raise it, for example with \"sudo sysctl fs.inotify.max_user_watches=524288\", "
                          "and reopen the project\n",
                          os::FolderWatcher::systemLimit(), beyond_limit);
}

void AssetManager::Private::onWatched(const QString &path)
{
    // A meta's change is its asset's change.
    const QString meta_suffix = QLatin1Char('.') + META_EXTENSION;
    // Example: a change to "/p/a.x" followed by "." and the meta extension is gathered as
    // "/p/a.x", so a change to an asset and a change to its meta fold into one path.
    dirty.insert(path.endsWith(meta_suffix) ? path.chopped(meta_suffix.size()) : path);
    throttle.postpone(WatcherBatchMs);
}

void AssetManager::Private::synchronize(const QStringList &paths, bool deep, const QSet<KGUID> &changed,
                                        const QPair<QString, QString> &dir_move)
{
    // Collects the difference for the paths, adds the forced assets, and, for a folder move, pairs
    // the removed and added folders into moves before applying the batch.
    Batch batch = db.collect(paths, deep);
    for (const KGUID &guid : changed) {
        const auto listed = [&guid](const AssetRecord &record) { return record.asset.getGUID() == guid; };
        const AssetRecord *current = db.findAsset(guid);
        // A forced asset is added only while it still exists and only when the batch lists it
        // neither as changed nor as removed, so no asset is reported twice.
        if (current && std::none_of(batch.changed.begin(), batch.changed.end(), listed)
            && std::none_of(batch.removed.begin(), batch.removed.end(), listed))
            batch.changed.append(*current);
    }
    if (!dir_move.first.isEmpty()) {
        // Folders that left the old place and came back below the new one moved.
        const QString old_prefix = dir_move.first;
        QVector<DirRecord> removed;
        for (const DirRecord &dir : batch.removed_dirs) {
            // The slash in the prefix test keeps a sibling such as "/p/ab" from counting as inside
            // "/p/a".
            const bool inside = dir.path == old_prefix || dir.path.startsWith(old_prefix + QLatin1Char('/'));
            // Example: old "/p/a", new "/p/b" and a removed "/p/a/c" give "/p/b/c".
            const QString new_path = dir_move.second + dir.path.mid(old_prefix.size());
            const auto arrived = std::find_if(batch.added_dirs.begin(), batch.added_dirs.end(),
                                              [&new_path](const DirRecord &added) { return added.path == new_path; });
            // Folders outside the move, or with no counterpart among the added ones, stay removed.
            if (!inside || arrived == batch.added_dirs.end()) {
                removed.append(dir);
                continue;
            }
            batch.moved_dirs.append({dir.path, new_path});
            // The arrival is taken out of added_dirs, so a moved folder is reported once, as a
            // move.
            batch.added_dirs.erase(arrived);
        }
        batch.removed_dirs = removed;
    }
    applyBatch(batch);
}

void AssetManager::Private::applyBatch(Batch &batch)
{
    // Order matters: aboutToBeRemoved goes out while the database still holds the assets; the
    // database is updated before the engine and the watcher hear of the batch; and followUp may
    // drop reimported assets from `changed` before the signals.
    if (batch.isEmpty())
        return;
    // Before Ready, batches are applied silently, and the start's own signals report its state.
    const bool quiet = phase != Phase::Ready;
    if (!quiet)
        for (const AssetRecord &record : batch.removed)
            emit q->aboutToBeRemoved(record.asset.getGUID());
    db.apply(batch);
    patchEngineIndex(batch);
    watchBatch(batch);
    followUp(batch);
    if (!quiet)
        emitBatch(batch);
}

void AssetManager::Private::patchEngineIndex(const Batch &batch) const
{
    if (!file_system || !file_system->isInitialized())
        return;
    // Runtime files come from the record's meta, so a removed asset's runtimes are taken from the
    // meta it had.
    const auto runtimes = [this](const AssetRecord &record) {
        return runtimeFilePaths(db.mounts().folders[record.mount], record.asset.meta());
    };
    // Removals go first, then moves, then additions; a changed asset is announced as added again,
    // together with its runtime files.
    for (const AssetRecord &record : batch.removed) {
        file_system->notifyRemoved(record.path);
        for (const QString &file : runtimes(record))
            file_system->notifyRemoved(file);
    }
    for (const PlainRecord &record : batch.removed_plain)
        file_system->notifyRemoved(record.path);
    for (const DirRecord &dir : batch.removed_dirs)
        file_system->notifyRemoved(dir.path);
    for (const auto &dir : batch.moved_dirs)
        file_system->notifyMoved(dir.first, dir.second);
    for (const auto &move : batch.moved)
        file_system->notifyMoved(move.first.path, move.second.path);
    for (const PlainRecord &record : batch.added_plain)
        file_system->notifyAdded(record.path);
    for (const QVector<AssetRecord> *list : {&batch.added, &batch.changed}) {
        for (const AssetRecord &record : *list) {
            file_system->notifyAdded(record.path);
            for (const QString &file : runtimes(record))
                file_system->notifyAdded(file);
        }
    }
}

void AssetManager::Private::watchBatch(const Batch &batch)
{
    // Keeps the watched folders in line with the batch: removed and moved-away folders lose their
    // watch, while added and moved-to folders get one.
    if (!watcher)
        return;
    QStringList gone;
    QStringList arrived;
    for (const DirRecord &dir : batch.removed_dirs)
        gone.append(dir.path);
    for (const auto &dir : batch.moved_dirs) {
        gone.append(dir.first);
        arrived.append(dir.second);
    }
    for (const DirRecord &dir : batch.added_dirs)
        arrived.append(dir.path);
    watcher->removeFolders(gone);
    watch(arrived);
}

void AssetManager::Private::followUp(Batch &batch)
{
    // New files with registered extensions become assets, when the project wants it.
    if (auto_import && import_system) {
        for (const QString &path : batch.importable) {
            if (!import_system->import(path, Collection()))
                continue;
            db.setPlainState(path, FileInfo::ImportPending);
            if (phase == Phase::Repairing)
                repairs.insert(path);
        }
    }
    // Nothing more while Indexing, since the index itself checks for missing runtimes.
    if (!import_system || phase == Phase::Indexing)
        return;
    // Assets written with their metas but not their runtimes (a package import) get them.
    for (const AssetRecord &record : batch.added)
        if (hasMissingRuntimes(db.mounts().folders[record.mount], record.asset.meta()))
            import_system->validate(record.path, record.asset, false);
    // A source that changed on disk is imported again; it counts as changed once that is done.
    QVector<AssetRecord> changed;
    for (const AssetRecord &record : batch.changed) {
        // Only assets with more than one runtime are reimported; others count as changed at once,
        // and so does an asset whose reimport the import system refuses.
        const bool reimport = batch.source_changed.contains(record.asset.getGUID()) && record.asset.getNumRuntimes() > 1;
        if (!reimport || !import_system->reimport(record.path, Collection()))
            changed.append(record);
    }
    // Reimported assets are dropped from the batch; their change is told later, when
    // reimportSucceeded brings them through changedAt.
    batch.changed = changed;
}

void AssetManager::Private::emitBatch(const Batch &batch)
{
    // Signals go out in a fixed order: removals, additions, moves, then changes; end() follows
    // once, and only when at least one signal went out.
    bool any = false;
    for (const AssetRecord &record : batch.removed) {
        emit q->removed(record.asset, record.path);
        any = true;
    }
    for (const DirRecord &dir : batch.removed_dirs) {
        emit q->dirRemoved(AssetDatabase::infoOf(dir));
        any = true;
    }
    for (const AssetRecord &record : batch.added) {
        emit q->added(record.asset.getGUID());
        any = true;
    }
    for (const DirRecord &dir : batch.added_dirs) {
        emit q->dirAdded(AssetDatabase::infoOf(dir));
        any = true;
    }
    for (const auto &move : batch.moved) {
        emit q->moved(move.second.asset.getGUID(), move.second.path);
        any = true;
    }
    for (const auto &dir : batch.moved_dirs) {
        emit q->dirMoved(dir.first, dir.second);
        any = true;
    }
    for (const AssetRecord &record : batch.changed) {
        emit q->changed(record.asset.getGUID());
        any = true;
    }
    if (any)
        emit q->end();
}

QString AssetManager::rootPath() const
{
    // Mount 0 is the data folder; the result is empty when no mounts are set, as before init.
    return d_->db.mounts().folders.value(0);
}

Asset AssetManager::asset(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record ? record->asset : Asset::null;
}

Asset AssetManager::asset(const QString &path) const
{
    const AssetRecord *record = d_->db.findAssetAt(d_->absolute(path));
    return record ? record->asset : Asset::null;
}

bool AssetManager::hasAsset(const KGUID &guid) const
{
    return d_->record(guid) != nullptr;
}

int AssetManager::assetType(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record ? record->asset.getType() : BEGIN;
}

size_t AssetManager::getNumAssets() const
{
    return size_t(d_->db.numAssets());
}

Korvane::Vector<Asset> AssetManager::assets() const
{
    // Sorted by the UTF-8 bytes of each path, each converted once up front; the order is byte
    // order, so "B" comes before "a".
    std::vector<std::pair<QByteArray, const AssetRecord *>> sorted;
    sorted.reserve(size_t(d_->db.numAssets()));
    for (const AssetRecord &record : d_->db.assets())
        sorted.emplace_back(record.path.toUtf8(), &record);
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Korvane::Vector<Asset> result;
    result.reserve(sorted.size());
    for (const auto &entry : sorted)
        result.append(entry.second->asset);
    return result;
}

Korvane::Vector<KGUID> AssetManager::assetGUIDsForDirectory(const QString &dir) const
{
    // Only the children that are assets are returned, as GUIDs in path order; other children are
    // skipped.
    QStringList children = d_->db.childrenOf(d_->absolute(dir)).values();
    children.sort();
    Korvane::Vector<KGUID> guids;
    for (const QString &child : children)
        if (const AssetRecord *record = d_->db.findAssetAt(child))
            guids.append(record->asset.getGUID());
    return guids;
}

bool AssetManager::hasRuntime(const KGUID &guid) const
{
    // An invalid GUID from assetOfRuntime means that no asset owns the runtime.
    return d_->db.assetOfRuntime(guid).isValid();
}

Runtime AssetManager::runtime(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(d_->db.assetOfRuntime(guid));
    // An empty Runtime when no asset owns the GUID.
    return record ? record->asset.findRuntime(guid) : Runtime();
}

Asset AssetManager::assetByRuntimeGUID(const KGUID &guid) const
{
    return asset(d_->db.assetOfRuntime(guid));
}

KGUID AssetManager::assetGUIDByRuntimeGUID(const KGUID &guid) const
{
    return d_->db.assetOfRuntime(guid);
}

QString AssetManager::filePath(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record ? record->path : QString();
}

FileInfo AssetManager::fileInfo(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record ? d_->db.infoOf(*record) : FileInfo();
}

FileInfo AssetManager::fileInfo(const QString &path) const
{
    // The path is tried as an asset, then as a plain file, then as a folder, and the result is a
    // null FileInfo when it is none of them.
    const QString absolute = d_->absolute(path);
    if (const AssetRecord *record = d_->db.findAssetAt(absolute))
        return d_->db.infoOf(*record);
    if (const PlainRecord *record = d_->db.findPlain(absolute))
        return d_->db.infoOf(*record);
    return dirInfo(absolute);
}

FileInfo AssetManager::dirInfo(const QString &path) const
{
    const QString absolute = d_->absolute(path);
    if (const DirRecord *dir = d_->db.findDir(absolute))
        return AssetDatabase::infoOf(*dir);
    // Without a record in the database, a folder still counts when it equals a mount folder under
    // areEqualPaths.
    for (const QString &folder : d_->db.mounts().folders)
        if (core::areEqualPaths(folder, absolute))
            return AssetDatabase::infoOf(DirRecord{absolute, d_->db.mounts().mountOf(absolute)});
    return FileInfo();
}

QString AssetManager::baseName(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record ? assetName(record->path) : QString();
}

bool AssetManager::isCore(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record && record->asset.isCore();
}

bool AssetManager::isWritable(const KGUID &guid) const
{
    const AssetRecord *record = d_->record(guid);
    return record && d_->isWritable(*record);
}

void AssetManager::enumFiles(const std::function<void(const FileInfo &)> &visit) const
{
    for (const AssetRecord &record : d_->db.assets())
        visit(d_->db.infoOf(record));
    for (const PlainRecord &record : d_->db.plainFiles())
        visit(d_->db.infoOf(record));
}

bool AssetManager::hasDir(const QString &path) const
{
    return !dirInfo(path).isNull();
}

Korvane::Vector<FileInfo> AssetManager::dirs() const
{
    Korvane::Vector<FileInfo> result;
    for (const DirRecord &dir : d_->db.dirs())
        result.append(AssetDatabase::infoOf(dir));
    return result;
}

QStringList AssetManager::getDirPathsRecursive(const QString &path) const
{
    // Every known folder below the path, at any depth, but not the path itself. The trailing slash
    // also keeps out siblings such as "/p/ab" for "/p/a". lowerBound finds the first key with the
    // prefix, and the walk stops at the first key without it.
    const QString prefix = d_->absolute(path) + QLatin1Char('/');
    QStringList paths;
    for (auto it = d_->db.dirs().lowerBound(prefix); it != d_->db.dirs().cend() && it.key().startsWith(prefix); ++it)
        paths.append(it.key());
    return paths;
}

AssetStorageState AssetManager::getAssetStorageState() const
{
    // Places each runtime file as the engine stores it: the source runtime at the asset's path,
    // any other under the mount's runtime folder. Each plain file gets a GUID from its virtual
    // path.
    AssetStorageState state;
    for (const AssetRecord &record : d_->db.assets()) {
        const KGUID guid = record.asset.getGUID();
        const QString &mount = d_->db.mounts().folders[record.mount];
        state.addAsset(guid, record.path);
        for (const Korvane::AssetMetaRuntime &runtime : record.asset.meta().runtimes) {
            state.addRuntime(runtime.guid, guid);
            state.addFile(runtime.guid, runtime.source ? record.path : runtimeFilePath(mount, runtime.guid, runtime.ext));
        }
    }
    for (const PlainRecord &record : d_->db.plainFiles()) {
        const QString virtual_path = d_->db.mounts().virtualPath(record.mount, record.path);
        state.addFile(KGUID::fromVirtualPath(virtual_path.toUtf8().constData()), record.path);
    }
    return state;
}

bool AssetManager::createDirsRecursively(const QString &path)
{
    const QString absolute = d_->absolute(path);
    // Succeeds at once for a known folder; otherwise the folder is made and synced in, and the
    // result is whether the database now knows it.
    if (hasDir(absolute))
        return true;
    QString error;
    if (!makeDirectory(absolute, error)) {
        warn(error);
        return false;
    }
    d_->synchronize({absolute});
    return hasDir(absolute);
}

bool AssetManager::removeDir(const QString &path)
{
    const QString absolute = d_->absolute(path);
    // Only a folder the database knows can be removed.
    if (!d_->db.findDir(absolute)) {
        warn(QStringLiteral("%1 is no folder of the project").arg(path));
        return false;
    }
    QString error;
    const bool removed = removeDirectory(absolute, error);
    if (!removed)
        warn(error);
    // Whatever went before a failure is gone all the same.
    d_->synchronize({absolute});
    return removed;
}

bool AssetManager::moveDir(const QString &path, const QString &new_path)
{
    const QString from = d_->absolute(path);
    const QString to = d_->absolute(new_path);
    if (!d_->db.findDir(from)) {
        warn(QStringLiteral("%1 is no folder of the project").arg(path));
        return false;
    }
    QString error;
    if (!moveDirectory(from, to, error)) {
        warn(error);
        return false;
    }
    // Passing the move makes the batch report the folders below as moved rather than as removed
    // and added.
    d_->synchronize({from, to}, false, {}, {from, to});
    return true;
}

bool AssetManager::renameDir(const QString &path, const QString &new_name)
{
    const QString absolute = d_->absolute(path);
    // A rename is a move within the parent folder.
    return isEntryName(absolute, new_name) && moveDir(path, parentFolder(absolute) + QLatin1Char('/') + new_name);
}

bool AssetManager::remove(const KGUID &guid)
{
    const AssetRecord *record = d_->record(guid);
    if (!record || !d_->import_system || !d_->canWrite(*record))
        return false;
    // Asynchronous: the import system removes the files, and its removeSucceeded or removeFailed
    // later syncs the path.
    return d_->import_system->remove(record->path);
}

bool AssetManager::removeSync(const KGUID &guid)
{
    const AssetRecord *record = d_->record(guid);
    if (!record || !d_->canWrite(*record))
        return false;
    // The path is copied first, since synchronize replaces the database's records.
    const QString path = record->path;
    QString error;
    const bool removed = removeAssetFiles(path, error);
    if (!removed)
        warn(error);
    d_->synchronize({path});
    return removed;
}

bool AssetManager::move(const KGUID &guid, const QString &new_path)
{
    const AssetRecord *record = d_->record(guid);
    if (!record || !d_->canWrite(*record))
        return false;
    const QString from = record->path;
    const QString to = d_->absolute(new_path);
    QString error;
    if (!moveAssetFiles(from, to, error)) {
        warn(error);
        return false;
    }
    // Both ends are synced so that the old path and the new one enter the same batch.
    d_->synchronize({from, to});
    return true;
}

RenameOutcome AssetManager::rename(const KGUID &guid, const QString &new_name)
{
    // Returns a default outcome for an unknown GUID. Example: for "/p/rock.x", the name "stone"
    // becomes "stone.x", while "rock" gives "rock.x", the same entry, so it succeeds without a
    // move.
    const AssetRecord *record = d_->record(guid);
    if (!record)
        return {};
    const QString path = record->path;
    const QString entry = core::getBasename(path);
    if (!isEntryName(path, new_name))
        return {false, fs::EntryName::refusal(entry, new_name)};
    const QString name = assetFileName(path, new_name);
    if (name == entry)
        return {true, QString()};
    const QString target = parentFolder(path) + QLatin1Char('/') + name;
    // A known obstacle gives a specific reason; its text is marked for translation and translated
    // here with tr().
    if (const char *obstacle = renameObstacle(path, target)) {
        warn(QStringLiteral("cannot rename %1 to \"%2\": %3").arg(path, name, QLatin1String(obstacle)));
        return {false, fs::EntryName::refusal(entry, name, tr(obstacle))};
    }
    // A move that fails with no known obstacle gets the general reason; move has already logged
    // the file system's error.
    if (!move(guid, target))
        return {false, fs::EntryName::refusal(entry, name, tr(RenameFailed))};
    return {true, QString()};
}

void AssetManager::addNew(const QStringList &paths)
{
    QStringList absolute_paths;
    for (const QString &path : paths)
        absolute_paths.append(d_->absolute(path));
    d_->synchronize(absolute_paths);
}

KGUID AssetManager::importSync(const QString &path, const Collection &params)
{
    const QString absolute = d_->absolute(path);
    // A path that is already an asset is reimported instead, which keeps its GUIDs.
    if (const AssetRecord *record = d_->db.findAssetAt(absolute))
        return reimportSync(record->asset.getGUID(), params);
    const ImportOutcome outcome = importFile(absolute, params, nullptr);
    if (!outcome.ok) {
        warn(outcome.error);
        // The file is marked Failed as a plain file, and a null GUID comes back.
        d_->db.setPlainState(absolute, FileInfo::Failed);
        return KGUID();
    }
    d_->synchronize({absolute});
    return outcome.meta.guid;
}

bool AssetManager::import(const QString &path, const Collection &params)
{
    const QString absolute = d_->absolute(path);
    if (!d_->import_system || !d_->import_system->import(absolute, params))
        return false;
    // Marked ImportPending until importSucceeded or importFailed reports back.
    d_->db.setPlainState(absolute, FileInfo::ImportPending);
    return true;
}

KGUID AssetManager::reimportSync(const KGUID &guid, const Collection &params)
{
    const AssetRecord *record = d_->record(guid);
    if (!record || !d_->canWrite(*record))
        return KGUID();
    const QString path = record->path;
    // Imports again from the current meta, so the GUIDs stay; the asset is forced into the changed
    // signals, since its files may look unchanged to the collect.
    const ImportOutcome outcome = importFile(path, params, &record->asset.meta());
    if (!outcome.ok) {
        warn(outcome.error);
        d_->db.setState(guid, FileInfo::Failed);
        return KGUID();
    }
    d_->synchronize({path}, false, {guid});
    return guid;
}

bool AssetManager::reimport(const KGUID &guid, const Collection &params)
{
    const AssetRecord *record = d_->record(guid);
    if (!record || !d_->import_system || !d_->canWrite(*record))
        return false;
    return d_->import_system->reimport(record->path, params);
}

bool AssetManager::setRuntimeCustomParametersSync(const KGUID &runtime, const Collection &params)
{
    // The runtime's owner is looked up first, and that asset's meta is the one written.
    const KGUID guid = d_->db.assetOfRuntime(runtime);
    const AssetRecord *record = d_->record(guid);
    if (!record || !d_->canWrite(*record))
        return false;
    const QString path = record->path;
    QString error;
    if (!setRuntimeParameters(path, runtime, params, error)) {
        warn(error);
        return false;
    }
    d_->synchronize({path}, false, {guid});
    return true;
}

KGUID AssetManager::copySync(const KGUID &guid, const QString &path, int mode)
{
    // The source only has to be known, not writable, since it is only read.
    const AssetRecord *record = d_->record(guid);
    if (!record)
        return KGUID();
    const QString target = d_->absolute(path);
    const ImportOutcome outcome = copyAsset(record->path, target, mode);
    if (!outcome.ok) {
        warn(outcome.error);
        return KGUID();
    }
    // The copy's name may have gained an extension: its folder is looked at.
    d_->synchronize({parentFolder(target)});
    return outcome.meta.guid;
}

Korvane::Vector<MessageInfo> AssetManager::checkRemove(const Korvane::Vector<KGUID> &assets, const QStringList &dirs) const
{
    Korvane::Vector<MessageInfo> messages;
    // Holds the messages of every checker, in the order the checkers were added.
    for (const AssetOperationChecker *checker : d_->checkers)
        checker->checkRemove(*this, assets, dirs, messages);
    return messages;
}

void AssetManager::addOperationChecker(AssetOperationChecker *checker)
{
    // A null checker, or one already added, is refused, so that no checker runs twice.
    SOFT_ASSERT_RETURN(checker && !d_->checkers.contains(checker), );
    d_->checkers.append(checker);
}

void AssetManager::removeOperationChecker(AssetOperationChecker *checker)
{
    d_->checkers.removeOne(checker);
}

} // namespace as
