#pragma once

#include <editor_core/as_deps/AssetReplaceWorker.h>
#include <editor_core/as_deps/NodesUsingThisOneData.h>
#include <editor_core/as_deps/UsedData.h>
#include <editor_core/as_deps/UsingThisOneData.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/DependenciesWalkerWorker.h>
#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <memory>

namespace as {
class AssetManager;
} // namespace as

namespace as_deps {

class IDependenciesPresenterSettings;

// Makes the project's dependency walks, as walkers or as job workers, and the data the
// dependency windows show. The walks take the project as the asset manager knows it when they
// are made, and the user's text file extensions from the settings. GUI thread.
class DependenciesPresenter
{
public:
    // Neither is owned; both outlive the presenter. Without settings no further text
    // extensions are scanned.
    DependenciesPresenter(as::AssetManager *asset_manager, IDependenciesPresenterSettings *settings);
    DependenciesPresenter(const DependenciesPresenter &) = delete;
    DependenciesPresenter &operator=(const DependenciesPresenter &) = delete;

    std::unique_ptr<deps::DependenciesWalker> createDependenciesWalker(deps::DependenciesWalker::Mode mode) const;
    // Walks every file of the project, with per-node records of its worlds.
    std::unique_ptr<deps::DependenciesWalkerWorker> createWorkerToSearchDependenciesForAllAssets() const;
    // Walks the files of the named assets; null when no GUID names an asset or a runtime.
    std::unique_ptr<deps::DependenciesWalkerWorker>
    createWorkerToSearchDependencies(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids) const;

    // Makes every reference to the given assets or runtimes name `replacement` instead; null
    // when the replacement is no asset or nothing is left to replace.
    std::unique_ptr<AssetReplaceWorker>
    createWorkerToReplaceReferences(const Korvane::Vector<Korvane::KGUID> &asset_and_rt_guids_to_replace,
                                    const Korvane::KGUID &replacement) const;

    // The windows' data from the records of a finished walk.
    std::unique_ptr<UsingThisOneData> createDataForWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                                 Korvane::Vector<deps::FileDependencies> files) const;
    std::unique_ptr<NodesUsingThisOneData>
    createDataForNodesWhatUseAssets(const Korvane::KGUID &world, const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                    Korvane::Vector<deps::FileDependencies> files) const;
    std::unique_ptr<UsedData> createDataForWhatAssetsUse(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                         Korvane::Vector<deps::FileDependencies> files) const;

private:
    as::AssetManager *asset_manager_;
    IDependenciesPresenterSettings *settings_;
};

} // namespace as_deps
