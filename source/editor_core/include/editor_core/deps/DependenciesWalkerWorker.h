#pragma once

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/ProgressiveJob.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <memory>
#include <optional>

namespace deps {

// A dependency walk as the work of a tbb::ProgressiveJob: all assets, or the files of some.
// The records stay with the worker until takeFiles().
class DependenciesWalkerWorker : public tbb::ProgressiveWorker
{
public:
    // Walks every file of the project.
    explicit DependenciesWalkerWorker(std::unique_ptr<DependenciesWalker> walker);
    // Walks the files of the named assets (DependenciesWalker::runAssets).
    DependenciesWalkerWorker(std::unique_ptr<DependenciesWalker> walker, Korvane::Vector<Korvane::KGUID> asset_or_rt_guids);

    // Reports (total, done) per file; false, with no records, when the listener stops it.
    bool runWork(core::ProgressListener *listener) override;
    // The records of the last run, moved out.
    Korvane::Vector<FileDependencies> takeFiles();

private:
    std::unique_ptr<DependenciesWalker> walker_;
    std::optional<Korvane::Vector<Korvane::KGUID>> selection_;
    Korvane::Vector<FileDependencies> files_;
};

} // namespace deps
