/*
 * Keeps the export closure in step with a UserSelection whose signals, wired in the constructor,
 * call the slots below. Selected assets become seeds and are queued, and selected folders are
 * walked so that their files become assets or plain files. buildIndex, called only from setFiles,
 * turns the caller's records into edge lists by record position. updateClosure walks those lists
 * breadth-first from the queue and skips records marked by earlier walks, so the marks, edges and
 * index must all describe the same records.
 */
#include <packages/DepGraph.h>

#include <packages/UserSelection.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/fs/FileUtils.h>

#include <korvane/KorvaneDir.h>

using Korvane::KGUID;

namespace pkg {

DepGraph::DepGraph(UserSelection *selection, as::AssetManager *asset_manager, QObject *parent)
    : QObject(parent)
    , selection_(selection)
    , asset_manager_(asset_manager)
    , data_path_(fs::getDataPath().toUtf8().constData())
{
    connectSelection();
}

DepGraph::~DepGraph() = default;

void DepGraph::setFiles(const Korvane::Vector<deps::FileDependencies> *records)
{
    records_ = records;
    // Taken again so that files added after this call are checked against the current data folder.
    data_path_ = fs::getDataPath().toUtf8().constData();
    // Marks are resized to the new records and cleared, and the queue is refilled from every seed,
    // so the walk below redoes the whole closure over the new records.
    reseed();
    buildIndex();
    updateClosure();
}

bool DepGraph::containsAsset(const KGUID &guid) const
{
    return seeds_.contains(guid) || dependencies_.contains(guid);
}

bool DepGraph::containsFile(const Korvane::String &path) const
{
    return plain_files_.contains(path);
}

void DepGraph::assets_added(int n)
{
    addLastAssets(n);
    updateClosure();
}

void DepGraph::paths_added(int n)
{
    addLastPaths(n);
    updateClosure();
}

void DepGraph::added(int assets_num, int paths_num)
{
    addLastAssets(assets_num);
    addLastPaths(paths_num);
    updateClosure();
}

void DepGraph::removed()
{
    // Removal shrinks the selection, so what it selected is derived anew from what is left.
    seeds_.clear();
    plain_files_.clear();
    // Assets go straight into seeds_ rather than through addAsset: reseed rebuilds the queue from
    // seeds_ right after, which also replaces the queue entries that addPath makes.
    for (const KGUID &guid : selection_->assets())
        seeds_.insert(guid);
    for (const Korvane::String &path : selection_->paths())
        addPath(path);
    reseed();
    updateClosure();
}

void DepGraph::reset()
{
    // Index and edges stay, since the records are unchanged; onReseted is emitted instead of
    // onChanged.
    dependencies_.clear();
    seeds_.clear();
    queue_.clear();
    plain_files_.clear();
    clearMarks();
    emit onReseted();
}

void DepGraph::addLastAssets(int n)
{
    // The count names the newest entries: with 5 assets and n = 2, positions 3 and 4 are added.
    const Korvane::Vector<KGUID> &assets = selection_->assets();
    for (int i = assets.size() - n; i < assets.size(); ++i)
        addAsset(assets[size_t(i)]);
}

void DepGraph::addLastPaths(int n)
{
    const Korvane::Vector<Korvane::String> &paths = selection_->paths();
    for (int i = paths.size() - n; i < paths.size(); ++i)
        addPath(paths[size_t(i)]);
}

void DepGraph::addAsset(const KGUID &guid)
{
    seeds_.insert(guid);
    // A former dependency becomes a seed; if its record is already marked, everything it reaches
    // is already in the closure.
    dependencies_.remove(guid);
    queue_.append(guid);
}

void DepGraph::addFile(const Korvane::String &path)
{
    if (isDataMetaFile(path))
        return;
    if (asset_manager_) {
        // A path that the asset manager knows as an asset becomes a seed under the asset's GUID.
        const as::Asset asset = asset_manager_->asset(QString::fromUtf8(path.get(), path.size()));
        if (!asset.isNull()) {
            addAsset(asset.getGUID());
            return;
        }
    }
    plain_files_.insert(path);
}

void DepGraph::addDirectory(const Korvane::String &path)
{
    // A breadth-first walk over a list that grows while it is read; one Dir object is reopened for
    // each folder.
    Korvane::Vector<Korvane::String> work;
    work.append(path);
    const Korvane::Ptr<Korvane::Dir> dir = Korvane::Dir::create();
    // The listing leaves links to folders out, so the walk cannot run in a circle.
    for (int next = 0; next < work.size(); ++next) {
        // A copy: appending below may move the list's strings.
        const Korvane::String current = work[size_t(next)];
        if (!dir->open(current.get()))
            continue;
        for (int i = 0; i < dir->getNumFiles(); ++i)
            addFile(Korvane::String(dir->getFileName(i)));
        for (int i = 0; i < dir->getNumDirs(); ++i)
            work.append(Korvane::String(dir->getDirName(i)));
        dir->close();
    }
}

void DepGraph::addPath(const Korvane::String &path)
{
    if (Korvane::Dir::isFile(path.get()))
        addFile(path);
    else
        addDirectory(path);
}

bool DepGraph::isDataMetaFile(const Korvane::String &path) const
{
    // When no data folder is known, no path counts as a meta file there.
    return !data_path_.empty() && Korvane::String::startsWith(path, data_path_.get())
        && Korvane::String::endsWith(path, ".meta");
}

void DepGraph::buildIndex()
{
    index_.clear();
    const size_t count = records_ ? records_->size() : 0;
    edges_.resize(count);
    if (!records_)
        return;
    const Korvane::Vector<deps::FileDependencies> &records = *records_;
    index_.reserve(count * 2);
    // Selections and runtimes name an asset by its asset GUID, which differs from the GUIDs of
    // its files: it leads to the asset's own file. A runtime or file GUID that is the same text
    // keeps its own record.
    for (size_t i = 0; i < count; ++i) {
        const deps::FileDependencies &record = records[i];
        if (record.getAssetId().isValid() && !record.isRuntime())
            index_[record.getAssetId()] = int(i);
    }
    for (size_t i = 0; i < count; ++i) {
        const deps::FileDependencies &record = records[i];
        // Two records with one GUID: the later one wins.
        index_[record.getRuntimeId()] = int(i);
        if (record.getFileId() != record.getRuntimeId())
            index_[record.getFileId()] = int(i);
        edges_[i].clear();
    }
    for (size_t j = 0; j < count; ++j) {
        const deps::FileDependencies &record = records[j];
        Korvane::Vector<int> &edges = edges_[j];
        // Adds an edge to the record that a GUID indexes. Unknown GUIDs and links back to the same
        // record are dropped, and duplicates are left for the walk's marks to absorb.
        const auto follow = [this, j, &edges](const KGUID &guid) {
            const auto found = index_.find(guid);
            if (found != index_.end() && size_t(*found) != j)
                edges.append(*found);
        };
        for (const KGUID &guid : record.getUsed())
            follow(guid);
        for (const KGUID &guid : record.getLost())
            follow(guid);
        for (const KGUID &guid : record.getDescendants())
            follow(guid);
        // The asset GUID leads a runtime record to the asset's own file record, so reaching a
        // runtime also reaches the asset's file and what it uses.
        follow(record.getAssetId());
        follow(record.getParent());
    }
}

void DepGraph::reseed()
{
    dependencies_.clear();
    // The queue is refilled with every seed's GUID, so the next walk starts from all of them.
    seeds_.keys(queue_);
    clearMarks();
}

void DepGraph::clearMarks()
{
    const size_t count = records_ ? records_->size() : 0;
    visited_.resize(count);
    for (char &mark : visited_)
        mark = 0;
}

void DepGraph::updateClosure()
{
    Korvane::Vector<int> walk;
    const auto push = [this, &walk](int position) {
        // A mark stays from one update to the next, which is what limits a growing selection to
        // records not reached before.
        if (visited_[size_t(position)])
            return;
        visited_[size_t(position)] = 1;
        walk.append(position);
    };
    // The whole queue is read each time, but marked records add nothing, and a queued GUID that
    // has no record stays a seed only.
    for (const KGUID &guid : queue_) {
        const auto found = index_.find(guid);
        if (found != index_.end())
            push(*found);
    }
    for (int next = 0; next < walk.size(); ++next) {
        const int position = walk[size_t(next)];
        for (int target : edges_[size_t(position)])
            push(target);
        // records_ is not null here, since positions come only from index_, which is empty when
        // there are no records.
        const KGUID &asset = (*records_)[size_t(position)].getAssetId();
        // Seed records are walked too, for their edges, but only non-seed assets become
        // dependencies. Example: seed A uses B and B uses C, so A, B and C are marked and B and C
        // become dependencies.
        if (asset.isValid() && !seeds_.contains(asset))
            dependencies_.insert(asset);
    }
    emit onChanged();
}

void DepGraph::connectSelection()
{
    connect(selection_, &UserSelection::onAssetsAdded, this, &DepGraph::assets_added);
    connect(selection_, &UserSelection::onPathsAdded, this, &DepGraph::paths_added);
    connect(selection_, &UserSelection::onAdded, this, &DepGraph::added);
    connect(selection_, &UserSelection::assetsRemoved, this, &DepGraph::removed);
    connect(selection_, &UserSelection::pathsRemoved, this, &DepGraph::removed);
    connect(selection_, &UserSelection::cleared, this, &DepGraph::reset);
}

} // namespace pkg
