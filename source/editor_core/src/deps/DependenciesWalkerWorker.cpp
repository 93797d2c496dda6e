/*
 * Runs a DependenciesWalker as a progress-reporting job. The constructor decides whether only the
 * given asset or runtime GUIDs are walked or all assets are. runWork fills the file list and
 * forwards progress, and takeFiles hands the list out afterwards.
 */
#include <editor_core/deps/DependenciesWalkerWorker.h>

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

namespace deps {

DependenciesWalkerWorker::DependenciesWalkerWorker(std::unique_ptr<DependenciesWalker> walker)
    : walker_(std::move(walker))
{
}

DependenciesWalkerWorker::DependenciesWalkerWorker(std::unique_ptr<DependenciesWalker> walker,
                                                   Korvane::Vector<Korvane::KGUID> asset_or_rt_guids)
    : walker_(std::move(walker))
    , selection_(std::move(asset_or_rt_guids))
{
}

bool DependenciesWalkerWorker::runWork(core::ProgressListener *listener)
{
    SOFT_ASSERT_RETURN(walker_ && listener, false);
    bool stopped = false;
    // Each walker step is forwarded to the listener. A false from setValue records the stop and
    // tells the walker to stop too.
    const DependenciesWalker::Progress progress = [&](int max, int value) {
        stopped = !listener->setValue(max, value);
        return !stopped;
    };
    // An unset selection_, left so by the first constructor, means every asset is walked.
    files_ = selection_ ? walker_->runAssets(*selection_, progress) : walker_->runAllAssets(progress);
    // Success needs both: no refusal from setValue and no interruption flagged on the listener
    // after the walk.
    return !stopped && !listener->isInterrupted();
}

Korvane::Vector<FileDependencies> DependenciesWalkerWorker::takeFiles()
{
    return std::move(files_);
}

} // namespace deps
