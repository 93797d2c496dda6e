/*
 * Builds the dependency search and reference replacement workers and the result data objects for
 * the asset tools, all from one asset manager and optional settings. Each factory call makes a
 * fresh walker through createDependenciesWalker, so no two workers share one. Searches walk in
 * Nodes mode and replacement walks in Files mode.
 */
#include <editor_core/as_deps/DependenciesPresenter.h>

#include <editor_core/as_deps/IDependenciesPresenterSettings.h>
#include <editor_core/assets/AssetManager.h>

#include <korvane/Assert.h>

#include <algorithm>

namespace as_deps {

// The asset manager must not be null, since every factory dereferences it. The settings may be
// null.
DependenciesPresenter::DependenciesPresenter(as::AssetManager *asset_manager, IDependenciesPresenterSettings *settings)
    : asset_manager_(asset_manager)
    , settings_(settings)
{
    KORVANE_ASSERT(asset_manager_);
}

std::unique_ptr<deps::DependenciesWalker> DependenciesPresenter::createDependenciesWalker(deps::DependenciesWalker::Mode mode) const
{
    // Without settings the walker gets no user text file extensions and scans only what the asset
    // manager knows.
    Korvane::Vector<Korvane::String> extensions;
    if (settings_)
        extensions = settings_->userTextFileExtensions();
    return std::make_unique<deps::DependenciesWalker>(*asset_manager_, extensions, mode);
}

std::unique_ptr<deps::DependenciesWalkerWorker> DependenciesPresenter::createWorkerToSearchDependenciesForAllAssets() const
{
    return std::make_unique<deps::DependenciesWalkerWorker>(createDependenciesWalker(deps::DependenciesWalker::Mode::Nodes));
}

std::unique_ptr<deps::DependenciesWalkerWorker>
DependenciesPresenter::createWorkerToSearchDependencies(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids) const
{
    const bool any_known = std::any_of(asset_or_rt_guids.begin(), asset_or_rt_guids.end(), [&](const Korvane::KGUID &guid) {
        return asset_manager_->hasAsset(guid) || asset_manager_->hasRuntime(guid);
    });
    // Null when no GUID is a known asset or runtime, which includes an empty list or one holding
    // only lost GUIDs, so the caller starts no search for nothing.
    if (!any_known)
        return nullptr;
    return std::make_unique<deps::DependenciesWalkerWorker>(createDependenciesWalker(deps::DependenciesWalker::Mode::Nodes),
                                                            asset_or_rt_guids);
}

std::unique_ptr<AssetReplaceWorker>
DependenciesPresenter::createWorkerToReplaceReferences(const Korvane::Vector<Korvane::KGUID> &asset_and_rt_guids_to_replace,
                                                       const Korvane::KGUID &replacement) const
{
    // Null when the replacement is neither an asset nor a runtime, or when no GUID may be replaced
    // by it (a refused type, or only the replacement's own GUIDs).
    return AssetReplaceWorker::create(*asset_manager_, createDependenciesWalker(deps::DependenciesWalker::Mode::Files),
                                      asset_and_rt_guids_to_replace, replacement);
}

std::unique_ptr<UsingThisOneData>
DependenciesPresenter::createDataForWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                  Korvane::Vector<deps::FileDependencies> files) const
{
    // The file records are moved into the data object; the presenter keeps none of them.
    return std::make_unique<UsingThisOneData>(asset_or_rt_guids, std::move(files));
}

std::unique_ptr<NodesUsingThisOneData>
DependenciesPresenter::createDataForNodesWhatUseAssets(const Korvane::KGUID &world,
                                                       const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                       Korvane::Vector<deps::FileDependencies> files) const
{
    return std::make_unique<NodesUsingThisOneData>(world, asset_or_rt_guids, std::move(files));
}

std::unique_ptr<UsedData> DependenciesPresenter::createDataForWhatAssetsUse(const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids,
                                                                            Korvane::Vector<deps::FileDependencies> files) const
{
    return std::make_unique<UsedData>(asset_or_rt_guids, std::move(files));
}

} // namespace as_deps
