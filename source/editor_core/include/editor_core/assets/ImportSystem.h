#pragma once

#include <editor_core/assets/ImportSystemInterface.h>
#include <editor_core/timers/Timer.h>

#include <QVector>

#include <functional>
#include <memory>

namespace MaterialGraph {
class MatGraphManager;
} // namespace MaterialGraph

namespace tbb {
class Queue;
} // namespace tbb

namespace as {

namespace detail {
struct OperationOutcome;
} // namespace detail

// The asset pipeline: every operation becomes a job that does the file work, its outcome
// reported on the GUI thread. Operations that change the project run one after another on the
// system's own queue; validations only rewrite runtimes, so they share the shared queue. Operations wait while the run predicate
// says no (the editor's frame loop is still running); begin() comes when the first one is
// asked for, so the loop can stop, and end() when the last one has reported, also when memory
// ran out queueing one (it waits and is tried again) or in a listener of a report.
class ImportSystem : public ImportSystemInterface
{
    Q_OBJECT

public:
    // `own_queue` is taken over; without one the shared queue runs everything. Material graphs
    // are compiled from their documents by the import itself, so the graph manager is not
    // needed here.
    ImportSystem(tbb::Queue *shared_queue, tbb::Queue *own_queue, MaterialGraph::MatGraphManager *graphs,
                 std::function<bool()> run_predicate, QObject *parent = nullptr);
    ~ImportSystem() override;

    void flush() override;
    bool validate(const QString &path, const Asset &asset, bool reimport_all) override;
    void validateAsync(const QStringList &paths, const Korvane::Vector<Asset> &assets) override;
    bool import(const QString &path, const Collection &params) override;
    bool importExternal(const QString &source, const QString &target, const Collection &params) override;
    bool reimport(const QString &path, const Collection &params) override;
    bool setCustomParameters(const QString &path, const Korvane::KGUID &runtime, const Collection &params) override;
    bool restore(const QString &path) override;
    bool copy(const QString &path, const QString &target, int mode) override;
    bool copyRuntimeAsAsset(const QString &runtime_path, const QString &target) override;
    bool move(const QString &path, const QString &target) override;
    bool remove(const QString &path) override;
    bool moveDir(const QString &path, const QString &target) override;
    bool removeDirs(const QStringList &paths) override;
    bool convert(const QString &path, const QString &target) override;
    bool unmount(const QString &path) override;
    void migrate(const FileEvents &events, MigrationFlags flags, bool reimport) override;

    // Operations asked for and not yet reported.
    int pendingCount() const;

private:
    struct Operation;
    using Outcome = detail::OperationOutcome;

    // `shared`: the work may run beside others, on the shared queue.
    void submit(ActionType type, const QString &path, bool shared, std::function<Outcome()> work,
                std::function<void(const Outcome &)> report);
    // Starts the waiting operations while the run predicate allows, all of them when forced.
    void pump(bool force);
    void startFirst();
    // Asks pump() again after a while for the operations still waiting.
    void retryLater();
    void finished(const Operation &operation, const Outcome &outcome);
    // end() once no operation waits or runs.
    void endBurstIfDone();

    tbb::Queue *shared_queue_;
    std::unique_ptr<tbb::Queue> own_queue_;
    std::function<bool()> run_predicate_;
    QVector<Operation> waiting_;
    int running_ = 0;
    // Operations of the current burst, for its progress.
    int burst_total_ = 0;
    int burst_done_ = 0;
    core::Timer retry_;
};

} // namespace as
