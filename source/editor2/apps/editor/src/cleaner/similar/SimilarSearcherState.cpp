/*
 * Runs one kind's search as a chain of job batches on the shared queue. Each phase sets pending to
 * its job count, each job decrements it, and update() starts the next phase only when it reads
 * zero. Phase 1 stores fingerprints. Phase 2 builds the candidate index and gives every item a job
 * that records its similar partners in the adjacency lists and the disjoint-set union. Phase 3
 * carves each connected component into groups. All data sits in a Run, so late jobs of a replaced
 * or cancelled run touch only their own.
 */
#include "SimilarSearcherState.h"

#include "SimilarCandidates.h"

#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/KorvaneLog.h>

#include <mutex>

using Korvane::KGUID;

namespace cleaner {

struct SimilarSearcherState::Run
{
    // Checked against run_number_ by each job, so that jobs of a replaced run are dropped.
    int number = 0;
    // Copied at reset(), so a later setParameters() cannot change a run in progress.
    int threshold = 95;
    int blocks = 32;
    Korvane::Vector<KGUID> assets;
    Korvane::Vector<Fingerprint> fingerprints;
    Korvane::Vector<Korvane::Vector<int>> adjacency;
    Dsu dsu;
    Korvane::Vector<int> marks;
    std::atomic<int> generation{0};
    std::atomic<int> pending{0};
    std::atomic<bool> cancelled{false};
    // A job of the run threw (ran out of memory): its count would never come down, nor its
    // groups be whole, so the run ends with no results.
    std::atomic<bool> failed{false};
    // Made when comparing begins, once every fingerprint is there.
    std::unique_ptr<SimilarCandidates> candidates;
    Groups groups;
};

SimilarSearcherState::~SimilarSearcherState() = default;

void SimilarSearcherState::setParameters(int threshold, int preview_resolution, int blocks)
{
    threshold_ = threshold;
    preview_resolution_ = preview_resolution;
    blocks_ = blocks;
}

void SimilarSearcherState::reset(Korvane::Vector<KGUID> assets)
{
    // The new run is built whole before it is published under the lock; the old one is marked
    // cancelled, so its queued jobs return at once.
    auto run = std::make_shared<Run>();
    run->number = ++run_number_;
    run->threshold = threshold_;
    run->blocks = blocks_;
    const size_t n = assets.size();
    run->assets = std::move(assets);
    run->fingerprints.resize(n);
    run->adjacency.resize(n);
    run->dsu.reset(int(n));
    run->marks.resize(n, -1);
    {
        std::lock_guard<Korvane::Mutex> lock(mutex_);
        if (run_)
            run_->cancelled = true;
        run_ = std::move(run);
    }
    phase_ = 0;
    total_ = 0;
}

int SimilarSearcherState::itemCount() const
{
    return run_ ? int(run_->assets.size()) : 0;
}

int SimilarSearcherState::pending() const
{
    return run_ ? run_->pending.load() : 0;
}

void SimilarSearcherState::update()
{
    // A failed job never brings pending down, so the failure is checked before waiting on the
    // count.
    if (run_ && run_->failed) {
        phase_ = 4;
        return;
    }
    if (pending() != 0)
        return;
    switch (phase_) {
    case 0:
        prepare();
        break;
    case 1:
        startComparisons();
        break;
    case 2:
        startGrouping();
        break;
    case 3:
        phase_ = 4;
        break;
    default:
        break;
    }
}

void SimilarSearcherState::beginFingerprinting(int count)
{
    phase_ = 1;
    total_ = count;
    // Set before any job starts, so update() cannot see zero until the last fingerprint is stored;
    // with a count of 0 the next update() goes straight to comparing.
    run_->pending = count;
}

void SimilarSearcherState::enqueue(std::function<void(Run &)> work)
{
    // The job holds the state and the run by shared pointer, so both stay alive while it waits on
    // the queue, even after a reset.
    std::shared_ptr<SimilarSearcherState> self = shared_from_this();
    std::shared_ptr<Run> run = run_;
    tbb::Queue::instance()->enqueue(std::make_shared<tbb::CallableJob>([self, run, work = std::move(work)]() {
        if (run->cancelled || run->failed || run->number != self->run_number_)
            return;
        if (!Korvane::runThreadBody("Similar assets: the search", [&work, &run] { work(*run); }))
            run->failed = true;
    }));
}

void SimilarSearcherState::startFingerprintJob(Korvane::Ptr<Korvane::Image> image, int item)
{
    enqueue([this, image, item](Run &run) { storeFingerprint(run, item, image, "a material preview"); });
}

void SimilarSearcherState::storeFingerprint(Run &run, int item, const Korvane::Ptr<Korvane::Image> &image,
                                            const char *what)
{
    Fingerprint print;
    if (!fingerprint(image, run.blocks, print))
        Korvane::Log::warning("Similar assets: %s has no pixels and is compared with nothing\n", what);
    {
        std::lock_guard<Korvane::Mutex> lock(mutex_);
        // The lock is needed because similarity() reads the fingerprints on the GUI thread while
        // jobs write them. An image without pixels leaves an empty fingerprint, which matches
        // nothing.
        run.fingerprints[size_t(item)] = std::move(print);
    }
    // Decremented after the store, so zero pending means every fingerprint is in place.
    --run.pending;
}

void SimilarSearcherState::startComparisons()
{
    Run &run = *run_;
    const int n = int(run.assets.size());
    phase_ = 2;
    // The last item has no partner j > i, so n items need n - 1 jobs.
    total_ = std::max(0, n - 1);
    run.pending = total_;
    if (n > 1)
        run.candidates = std::make_unique<SimilarCandidates>(run.fingerprints, run.threshold);
    for (int i = 0; i + 1 < n; ++i)
        enqueue([this, i](Run &r) { compareJob(r, i); });
}

void SimilarSearcherState::compareJob(Run &run, int item) const
{
    // The index is read-only, so the search runs outside the lock; only the shared adjacency and
    // union are written under it.
    const Korvane::Vector<int> similar = run.candidates->similarTo(item);
    std::lock_guard<Korvane::Mutex> lock(mutex_);
    for (const int j : similar) {
        // similarTo() reports each pair once, from its smaller index, so each of the two lists
        // gets the link once.
        run.adjacency[size_t(item)].append(j);
        run.adjacency[size_t(j)].append(item);
        run.dsu.unite(item, j);
    }
    --run.pending;
}

void SimilarSearcherState::startGrouping()
{
    Run &run = *run_;
    Korvane::Vector<Korvane::Vector<int>> components;
    {
        std::lock_guard<Korvane::Mutex> lock(mutex_);
        components = run.dsu.groups();
    }
    phase_ = 3;
    total_ = int(components.size());
    run.pending = total_;
    for (Korvane::Vector<int> &members : components)
        enqueue([this, members = std::move(members)](Run &r) { groupJob(r, members); });
}

void SimilarSearcherState::groupJob(Run &run, Korvane::Vector<int> members) const
{
    // The adjacency is final once grouping begins; each job marks only its own members.
    const Korvane::Vector<Korvane::Vector<int>> carved =
        carveGroups(std::move(members), run.adjacency, run.marks, run.generation);
    std::lock_guard<Korvane::Mutex> lock(mutex_);
    for (const Korvane::Vector<int> &group : carved) {
        Group guids;
        guids.reserve(group.size());
        for (const int m : group)
            guids.append(run.assets[size_t(m)]);
        // Groups are appended in the order in which jobs finish, so their order can differ between
        // runs.
        run.groups.append(std::move(guids));
    }
    --run.pending;
}

double SimilarSearcherState::progress() const
{
    if (total_ == 0)
        return phase_ == 4 ? 100.0 : 0.0;
    // For example, in phase 2 with 99 jobs and 33 still pending: 50 + 66 * 50 / 99 = 83.3. Phase 3
    // counts as full.
    const double done = double(total_ - pending()) * 50.0 / double(total_);
    if (phase_ == 1)
        return done;
    if (phase_ == 2)
        return 50.0 + done;
    return 100.0;
}

void SimilarSearcherState::cancel()
{
    if (run_)
        run_->cancelled = true;
    // Phase 4 at once stops update() from starting another phase; queued jobs see the flag and
    // return.
    phase_ = 4;
}

void SimilarSearcherState::fail()
{
    if (run_)
        run_->failed = true;
}

bool SimilarSearcherState::similarity(const KGUID &a, const KGUID &b, double &similarity) const
{
    if (!run_)
        return false;
    const int64_t ia = run_->assets.findIndex(a);
    const int64_t ib = run_->assets.findIndex(b);
    if (ia < 0 || ib < 0)
        return false;
    std::lock_guard<Korvane::Mutex> lock(mutex_);
    // A fingerprint not yet stored is empty, so compare() gives 0 for it.
    similarity = compare(run_->fingerprints[size_t(ia)], run_->fingerprints[size_t(ib)]);
    return true;
}

void SimilarSearcherState::appendResults(Groups &results) const
{
    if (!run_ || run_->failed)
        return;
    std::lock_guard<Korvane::Mutex> lock(mutex_);
    for (const Group &group : run_->groups)
        results.append(group);
}

} // namespace cleaner
