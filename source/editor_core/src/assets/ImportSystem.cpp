/*
 * Runs asset file operations off the caller's thread. Each public call builds work and a report,
 * and submit queues them. pump hands waiting operations to the job queues while the run predicate
 * allows, and a timer asks again about every frame. When a job is done, finished emits the end and
 * progress signals and runs the report. A burst starts with begin() when work arrives with nothing
 * pending. It ends with end() once nothing waits or runs.
 */
#include <editor_core/assets/ImportSystem.h>

#include "AssetFiles.h"

#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>

namespace as {

using Korvane::KGUID;
using namespace detail;

namespace {

// How long waiting operations wait before the run predicate is asked again: about a frame.
constexpr int RetryMs = 16;

} // namespace

// What the file work of an operation gives back to its report.
struct detail::OperationOutcome
{
    // ok is the only success flag; error is filled on failure.
    bool ok = false;
    QString error;
    // Copied from the meta even when the import failed.
    KGUID guid;
    // Built only on success; otherwise a default Asset.
    Asset asset;
};

struct ImportSystem::Operation
{
    ActionType type;
    // Used for progress signals and for the report's signals; empty for migration.
    QString path;
    // True sends the job to the shared queue; false uses the own queue when there is one.
    bool shared;
    // Runs on a job-queue thread; report runs later, when the job's done signal reaches this
    // object.
    std::function<Outcome()> work;
    std::function<void(const Outcome &)> report;
};

namespace {

using Outcome = OperationOutcome;

Outcome outcomeOf(const ImportOutcome &imported)
{
    Outcome outcome;
    outcome.ok = imported.ok;
    outcome.error = imported.error;
    outcome.guid = imported.meta.guid;
    if (imported.ok)
        outcome.asset = Asset(imported.meta);
    return outcome;
}

Outcome outcomeOf(bool ok, const QString &error)
{
    Outcome outcome;
    outcome.ok = ok;
    outcome.error = error;
    return outcome;
}

// The work of a file operation that names the reason of its failure in `error`.
template <typename Work>
std::function<Outcome()> fileWork(Work work)
{
    // Adapts work of the form bool(QString &error) to the common outcome, with no GUID or asset.
    return [work] {
        QString error;
        const bool ok = work(error);
        return outcomeOf(ok, error);
    };
}

void logFailure(const char *operation, const QString &error)
{
    Korvane::Log::warning("Import system: %s failed: %s\n", operation, qUtf8Printable(error));
}

} // namespace

ImportSystem::ImportSystem(tbb::Queue *shared_queue, tbb::Queue *own_queue, MaterialGraph::MatGraphManager *,
                           std::function<bool()> run_predicate, QObject *parent)
    : ImportSystemInterface(parent)
    , shared_queue_(shared_queue)
    , own_queue_(own_queue)
    , run_predicate_(std::move(run_predicate))
{
    // The timer's only job is to ask the run predicate again for operations still waiting.
    retry_.setCallback([this] { pump(false); });
}

ImportSystem::~ImportSystem()
{
    // Only the own queue is shut down here; the shared queue is left as it is.
    if (own_queue_)
        own_queue_->shutdown();
}

int ImportSystem::pendingCount() const
{
    // Counts operations not yet queued plus those queued and not yet finished.
    return waiting_.size() + running_;
}

void ImportSystem::submit(ActionType type, const QString &path, bool shared, std::function<Outcome()> work,
                          std::function<void(const Outcome &)> report)
{
    // Read before the append, so it tells whether nothing was pending before this call.
    const bool begins_burst = pendingCount() == 0;
    // Waiting before its burst begins: memory that runs out taking the operation begins no burst
    // that would never end.
    waiting_.append({type, path, shared, std::move(work), std::move(report)});
    if (begins_burst) {
        // Three submits while idle give totals 1, 2, 3; later completions report 33, 66 and 100
        // percent.
        burst_total_ = 1;
        burst_done_ = 0;
        emit begin();
    } else {
        ++burst_total_;
    }
    pump(false);
}

void ImportSystem::pump(bool force)
{
    try {
        // force skips the predicate; without a predicate every waiting operation starts at once.
        while (!waiting_.isEmpty() && (force || !run_predicate_ || run_predicate_()))
            startFirst();
    } catch (...) {
        // Memory ran out queueing an operation, or a listener of its start: the operations still
        // waiting go at the next try, so the burst still ends.
        retryLater();
        // Rethrown after the retry is armed, so the caller still sees the failure.
        throw;
    }
    // If the predicate held operations back, the timer gives them another chance in about RetryMs.
    retryLater();
}

void ImportSystem::startFirst()
{
    // The job is made and queued while the operation still waits, so memory that runs out doing
    // so leaves it waiting; once queued it reports through finished(), and only then counts as
    // running.
    const Operation &operation = waiting_.constFirst();
    // Shared between the job, which writes it on its thread, and the done handler, which reads it.
    auto outcome = std::make_shared<Outcome>();
    auto job = std::make_shared<tbb::CallableJob>([outcome, work = operation.work] { *outcome = work(); });
    // The operation is captured by copy because its waiting_ entry is removed a few lines below.
    connect(job.get(), &tbb::QJob::done, this, [this, operation, outcome] { finished(operation, *outcome); });
    // Shared operations, and every operation when there is no own queue, go to the shared queue.
    tbb::Queue *queue = operation.shared || !own_queue_ ? shared_queue_ : own_queue_.get();
    SOFT_ASSERT(queue);
    queue->enqueue(job);
    // Copied out before removeFirst, which destroys the element `operation` refers to.
    const ActionType type = operation.type;
    const QString path = operation.path;
    ++running_;
    waiting_.removeFirst();
    emit pipelineStarted(type, path);
}

void ImportSystem::retryLater()
{
    // An active timer is left running rather than restarted, so repeated pumps don't push the
    // retry back.
    if (!waiting_.isEmpty() && !retry_.isActive())
        retry_.callOnce(RetryMs);
}

void ImportSystem::finished(const Operation &operation, const Outcome &outcome)
{
    // Counters move before any signal, so listeners see this operation as done.
    --running_;
    ++burst_done_;
    try {
        emit pipelineEnded(operation.type, operation.path);
        operation.report(outcome);
        // Integer percentage: with burst_total_ 3 and burst_done_ 1 this emits 33.
        emit progress(burst_done_ * 100 / burst_total_);
    } catch (...) {
        // A listener ran out of memory and missed the report; the burst ends all the same.
        endBurstIfDone();
        throw;
    }
    endBurstIfDone();
}

void ImportSystem::endBurstIfDone()
{
    // end() fires only once nothing waits and nothing runs; a submit made inside a report keeps
    // the burst going.
    if (pendingCount() == 0)
        emit end();
}

void ImportSystem::flush()
{
    // Queues all waiting operations regardless of the predicate; it doesn't wait for them to
    // finish.
    retry_.cancel();
    pump(true);
}

bool ImportSystem::validate(const QString &path, const Asset &asset, bool reimport_all)
{
    // Validation runs on the shared queue; like the other requests it returns true once queued.
    submit(ActionType::Validate, path, true,
           [path, meta = asset.meta(), reimport_all] { return outcomeOf(restoreRuntimes(path, meta, reimport_all)); },
           [this, path, asset](const Outcome &outcome) {
               if (outcome.ok) {
                   emit validateSucceeded(path, outcome.asset);
                   return;
               }
               logFailure("validation", outcome.error);
               emit validateFailed(path, asset);
           });
    return true;
}

void ImportSystem::validateAsync(const QStringList &paths, const Korvane::Vector<Asset> &assets)
{
    // Mismatched lengths queue nothing at all.
    SOFT_ASSERT_RETURN(size_t(paths.size()) == size_t(assets.size()), );
    for (int i = 0; i < paths.size(); ++i)
        validate(paths[i], assets[size_t(i)], false);
}

bool ImportSystem::import(const QString &path, const Collection &params)
{
    submit(ActionType::Import, path, false, [path, params] { return outcomeOf(importFile(path, params, nullptr)); },
           [this, path](const Outcome &outcome) {
               if (outcome.ok) {
                   emit importSucceeded(path, outcome.guid);
                   return;
               }
               logFailure("import", outcome.error);
               emit importFailed(path);
           });
    return true;
}

bool ImportSystem::importExternal(const QString &source, const QString &target, const Collection &params)
{
    submit(ActionType::Import, target, false,
           [source, target, params] { return outcomeOf(importExternalFile(source, target, params)); },
           [this, target](const Outcome &outcome) {
               if (outcome.ok) {
                   emit importSucceeded(target, outcome.guid);
                   return;
               }
               logFailure("import", outcome.error);
               emit importFailed(target);
           });
    return true;
}

bool ImportSystem::reimport(const QString &path, const Collection &params)
{
    submit(ActionType::Reimport, path, false,
           [path, params] {
               Korvane::AssetMeta meta;
               // Reimport needs the asset's existing meta; without it the operation fails before
               // importing.
               if (!meta.load(addAExt(path).toUtf8().constData()))
                   return outcomeOf(false, QStringLiteral("%1 is no asset").arg(path));
               return outcomeOf(importFile(path, params, &meta));
           },
           [this, path](const Outcome &outcome) {
               if (outcome.ok) {
                   emit reimportSucceeded(path);
                   return;
               }
               logFailure("reimport", outcome.error);
               emit reimportFailed(path);
           });
    return true;
}

bool ImportSystem::setCustomParameters(const QString &path, const KGUID &runtime, const Collection &params)
{
    submit(ActionType::SetCustomParameters, path, false,
           fileWork([path, runtime, params](QString &error) {
               return setRuntimeParameters(path, runtime, params, error);
           }),
           [this, path](const Outcome &outcome) {
               if (outcome.ok) {
                   emit setCustomParametersSucceeded(path);
                   return;
               }
               logFailure("setting runtime parameters", outcome.error);
               emit setCustomParametersFailed(path);
           });
    return true;
}

bool ImportSystem::restore(const QString &path)
{
    // Restore also runs on the shared queue, like validation.
    submit(ActionType::Restore, path, true,
           [path] {
               Korvane::AssetMeta meta;
               if (!meta.load(addAExt(path).toUtf8().constData()))
                   return outcomeOf(false, QStringLiteral("%1 is no asset").arg(path));
               return outcomeOf(restoreRuntimes(path, meta, false));
           },
           [this, path](const Outcome &outcome) {
               if (outcome.ok) {
                   emit restoreSucceeded(path);
                   return;
               }
               logFailure("restoring runtimes", outcome.error);
               emit restoreFailed(path);
           });
    return true;
}

bool ImportSystem::copy(const QString &path, const QString &target, int mode)
{
    submit(ActionType::Copy, path, false, [path, target, mode] { return outcomeOf(copyAsset(path, target, mode)); },
           [this, path, target](const Outcome &outcome) {
               if (outcome.ok) {
                   emit copySucceeded(path, target, outcome.guid);
                   return;
               }
               logFailure("copy", outcome.error);
               emit copyFailed(path);
           });
    return true;
}

bool ImportSystem::copyRuntimeAsAsset(const QString &runtime_path, const QString &target)
{
    submit(ActionType::CopyRuntimeAsAsset, runtime_path, false,
           [runtime_path, target] { return outcomeOf(detail::copyRuntimeAsAsset(runtime_path, target)); },
           [this, runtime_path, target](const Outcome &outcome) {
               if (outcome.ok) {
                   emit copyRuntimeAsAssetSucceeded(runtime_path, target);
                   return;
               }
               logFailure("copying a runtime", outcome.error);
               emit copyRuntimeAsAssetFailed(runtime_path);
           });
    return true;
}

bool ImportSystem::move(const QString &path, const QString &target)
{
    submit(ActionType::Move, path, false,
           fileWork([path, target](QString &error) { return moveAssetFiles(path, target, error); }),
           [this, path, target](const Outcome &outcome) {
               // Move, remove and folder-move failures are not logged here; the error text goes
               // out with the failure signal.
               if (outcome.ok)
                   emit moveSucceeded(path, target);
               else
                   emit moveFailed(outcome.error, path);
           });
    return true;
}

bool ImportSystem::remove(const QString &path)
{
    submit(ActionType::Remove, path, false,
           fileWork([path](QString &error) { return removeAssetFiles(path, error); }),
           [this, path](const Outcome &outcome) {
               if (outcome.ok)
                   emit removeSucceeded(path);
               else
                   emit removeFailed(outcome.error, path);
           });
    return true;
}

bool ImportSystem::moveDir(const QString &path, const QString &target)
{
    submit(ActionType::MoveDir, path, false,
           fileWork([path, target](QString &error) { return moveDirectory(path, target, error); }),
           [this, path, target](const Outcome &outcome) {
               if (outcome.ok)
                   emit moveDirSucceeded(path, target);
               else
                   emit moveDirFailed(outcome.error, path);
           });
    return true;
}

bool ImportSystem::removeDirs(const QStringList &paths)
{
    for (const QString &path : paths) {
        // One operation per folder, each with its own report; the result is false only for an
        // empty list.
        submit(ActionType::RemoveDirs, path, false,
               fileWork([path](QString &error) { return removeDirectory(path, error); }),
               [this, path](const Outcome &outcome) {
                   if (outcome.ok) {
                       emit removeDirSucceeded(path);
                       return;
                   }
                   logFailure("removing a folder", outcome.error);
                   emit removeDirFailed(path);
               });
    }
    return !paths.isEmpty();
}

bool ImportSystem::convert(const QString &path, const QString &target)
{
    submit(ActionType::Convert, path, false, [path, target] { return outcomeOf(convertTexture(path, target)); },
           [this, path, target](const Outcome &outcome) {
               if (outcome.ok) {
                   emit convertSucceeded(path, target);
                   return;
               }
               logFailure("conversion", outcome.error);
               emit convertFailed(path);
           });
    return true;
}

bool ImportSystem::unmount(const QString &path)
{
    // Packages stay mounted for as long as the engine runs.
    Korvane::Log::warning("Import system: can't unmount %s while the engine runs\n", qUtf8Printable(path));
    return false;
}

void ImportSystem::migrate(const FileEvents &events, MigrationFlags flags, bool)
{
    // Migration only brings metas to the current version; the sources need no reimport.
    submit(ActionType::Migrate, QString(), false,
           [events, check_only = flags == MigrateCheckOnly] {
               QStringList errors;
               for (const FileEvent &event : events) {
                   QString error;
                   if (event.type != FileEvent::Removed && !migrateMeta(event.path, check_only, error))
                       errors.append(error);
               }
               return outcomeOf(errors.isEmpty(), errors.join(QStringLiteral("; ")));
           },
           [this, events](const Outcome &outcome) {
               if (outcome.ok) {
                   emit migrateSucceeded(events);
                   return;
               }
               logFailure("migration", outcome.error);
               emit migrateFailed(events);
           });
}

} // namespace as
