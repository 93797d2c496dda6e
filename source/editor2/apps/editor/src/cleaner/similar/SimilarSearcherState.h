#pragma once

#include "Dsu.h"
#include "Fingerprint.h"

#include <editor_core/assets/Asset.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneThread.h>
#include <korvane/KorvaneVector.h>

#include <atomic>
#include <functional>
#include <memory>

namespace cleaner {

class SimilarCandidates;

// The search for one kind of asset: its items are fingerprinted (phase 1), compared pairwise
// (2) and grouped (3), each phase in jobs on the shared queue, until it is done (4). Phases
// change only in update(), on the GUI thread, once the jobs of the phase are all over.
//
// Each search is a run of its own: reset() starts a new one, and the jobs and read-backs of an
// earlier run, which may still be queued or running after a cancel, work on their own run's
// data and are dropped when they start after it was replaced. The mutex guards what jobs and
// the GUI thread share: the adjacency, the disjoint-set union, the groups and the stored
// fingerprints.
class SimilarSearcherState : public std::enable_shared_from_this<SimilarSearcherState>
{
public:
    using Group = Korvane::Vector<Korvane::KGUID>;
    using Groups = Korvane::Vector<Group>;

    SimilarSearcherState() = default;
    SimilarSearcherState(const SimilarSearcherState &) = delete;
    SimilarSearcherState &operator=(const SimilarSearcherState &) = delete;
    virtual ~SimilarSearcherState();

    // Takes the candidates of this kind for a new run, and resets.
    virtual void setAssets(const Korvane::Vector<as::Asset> &candidates) = 0;
    // One step of the search; at most one change of phase.
    virtual void update();

    // Copied in by the searcher before setAssets.
    void setParameters(int threshold, int preview_resolution, int blocks);

    int phase() const { return phase_; }
    int itemCount() const;
    // 0 to 100: fingerprinting fills the first half, comparing the second.
    double progress() const;
    // Ends the run: phase 4; jobs that start later do nothing.
    void cancel();
    // Fails the run as a job that throws does: the next update() ends it without results.
    // Allocates nothing.
    void fail();
    // Whether both assets are items of this run; their similarity goes to `similarity`.
    bool similarity(const Korvane::KGUID &a, const Korvane::KGUID &b, double &similarity) const;
    // Appends this run's groups in stored order; none of a failed run.
    void appendResults(Groups &results) const;

protected:
    struct Run;

    virtual void prepare() = 0;

    // A new run over these items: phase 0, nothing pending, singletons, no groups.
    void reset(Korvane::Vector<Korvane::KGUID> assets);
    // Phase 1 with `count` fingerprints to come.
    void beginFingerprinting(int count);
    // Fingerprints the image as item `item` of the current run in a job.
    void startFingerprintJob(Korvane::Ptr<Korvane::Image> image, int item);
    // Runs `work` in a job for the current run, unless the run is cancelled, failed or replaced
    // by the time the job starts. A work that throws (runs out of memory) fails the run, logged:
    // the next update() ends it, and it gives no results.
    void enqueue(std::function<void(Run &)> work);
    // In a job: stores the fingerprint of the image (none for an image without pixels,
    // logged with `what`) and counts the item done.
    void storeFingerprint(Run &run, int item, const Korvane::Ptr<Korvane::Image> &image, const char *what);

    int threshold_ = 95;
    int preview_resolution_ = 512;
    int blocks_ = 32;
    int phase_ = 4;
    int total_ = 0;
    std::shared_ptr<Run> run_;

private:
    void startComparisons();
    void compareJob(Run &run, int item) const;
    void startGrouping();
    void groupJob(Run &run, Korvane::Vector<int> members) const;
    int pending() const;

    mutable Korvane::Mutex mutex_;
    std::atomic<int> run_number_{0};
};

} // namespace cleaner
