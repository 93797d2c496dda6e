// The export window's tree: kept in step with the dependency graph one rebuild at a time, so
// the rows that stay keep their checks, icons and expansion.

#include <packages/ui/ExportPackageWindow.h>

#include <packages/DepGraph.h>
#include <packages/EngineText.h>
#include <packages/model/DependenciesProxyModel.h>
#include <packages/model/ModelUtils.h>

#include <editor_core/asset_browser/Model.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>

#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>

namespace pkg {

namespace {

// A bare static_cast: every item handed in must really be a ModelItem, and nothing checks it.
ModelItem *modelItem(core::TreeItem *item)
{
    return static_cast<ModelItem *>(item);
}

} // namespace

void ExportPackageWindow::updateTree()
{
    // Stale rows go before the graph is read again, so the maps that collectEntries and
    // appendAssetEntries consult hold only rows still in the tree. Flags, expansion and check
    // states follow once all rows are placed.
    removeStaleItems();
    for (const Entry &entry : collectEntries())
        placeRow(entry);
    bool flags_changed = false;
    updateDirectoryDependencyFlags(model_->rootItem(), flags_changed);
    // The flags are set without a notification: a folder hidden for holding only dependencies
    // must show again once a chosen row arrives in it, and the other way round.
    if (flags_changed)
        proxy_->refilter();
    // tree_expanded_ makes the full expansion happen only the first time rows appear, so later
    // rebuilds leave folders the user collapsed as they are.
    if (!tree_expanded_ && model_->rootItem()->hasChildren()) {
        tree_expanded_ = true;
        view_->expandAll();
    }
    // Left unguarded on purpose: a folder this turns checked reaches itemDataChanged like a
    // click, which checks what is shown below it.
    updateCheckStates(shownRows(), proxyRoot());
    updateSelectionInfo();
}

void ExportPackageWindow::removeStaleItems()
{
    // With nothing to prune, the three passes are skipped, including the key sort in
    // removeStaleDirs.
    if (asset_items_.isEmpty() && file_items_.isEmpty() && dir_items_.isEmpty())
        return;
    removeStaleAssets();
    removeStaleFiles();
    removeStaleDirs();
}

void ExportPackageWindow::removeStaleAssets()
{
    // The loop walks a key list taken up front, so entries can leave the map inside it.
    for (const Korvane::KGUID &guid : asset_items_.keys()) {
        // A record of the manager always has its file: no need to build the file's whole info.
        if (dep_graph_->containsAsset(guid) && asset_manager_->hasAsset(guid))
            continue;
        core::TreeItem *item = asset_items_.get(guid);
        core::TreeItem *parent_item = item->parent();
        KORVANE_ASSERT_MSG(parent_item, "parent_item");
        parent_item->erase(item);
        asset_items_.remove(guid);
        // Dropping the pending request as well means a thumbnail that arrives later finds no row
        // to update.
        pending_icons_.remove(guid);
    }
}

void ExportPackageWindow::removeStaleFiles()
{
    for (const Korvane::String &path : file_items_.keys()) {
        // A file row goes when the graph drops the file or the file is gone from disk.
        if (dep_graph_->containsFile(path) && Korvane::Dir::isFile(path.get()))
            continue;
        core::TreeItem *item = file_items_.get(path);
        core::TreeItem *parent_item = item->parent();
        KORVANE_ASSERT_MSG(parent_item, "parent_item");
        parent_item->erase(item);
        file_items_.remove(path);
    }
}

void ExportPackageWindow::removeStaleDirs()
{
    // A folder sorts before everything below it, so going backwards empties children first and
    // a parent they leave empty goes in the same pass.
    Korvane::Vector<Korvane::String> paths = dir_items_.keys();
    // Plain byte order puts a folder before everything below it: "/p/a" sorts before "/p/a/b", so
    // the backward walk visits "/p/a/b" first.
    std::sort(paths.begin(), paths.end(), [](const Korvane::String &a, const Korvane::String &b) {
        return std::strcmp(a.get(), b.get()) < 0;
    });
    for (auto it = paths.end(); it != paths.begin();) {
        const Korvane::String &path = *--it;
        core::TreeItem *item = dir_items_.value(path);
        if (!item)
            continue;
        // A folder stays only while it has rows below it and still exists. One whose last asset
        // removeStaleAssets just took has no children and goes, and that can leave its parent
        // empty for a later turn of this loop.
        if (item->childCount() > 0 && directoryExists(QString::fromUtf8(path.get())))
            continue;
        core::TreeItem *parent_item = item->parent();
        KORVANE_ASSERT_MSG(parent_item, "parent_item");
        // The subtree's keys must leave the maps while its items are still reachable through item.
        forgetSubtree(item);
        parent_item->erase(item);
        dir_items_.remove(path);
    }
}

bool ExportPackageWindow::directoryExists(const QString &path) const
{
    // Folders under the data path are looked up in the asset manager's records rather than on
    // disk.
    const QString data_path = fs::getDataPath();
    if (!data_path.isEmpty() && path.startsWith(data_path))
        return !asset_manager_->dirInfo(path).isNull();
    return Korvane::Dir::isDir(path.toUtf8().constData());
}

// Children are handled first, then the item itself. Folders are known by KindRole and keyed by
// path; other rows are keyed by guid when it is valid, and otherwise by path as plain files.
void ExportPackageWindow::forgetSubtree(core::TreeItem *item)
{
    for (int row = 0; row < item->childCount(); ++row)
        forgetSubtree(item->childAt(row));
    const int kind = item->data(0, KindRole).toInt();
    const Korvane::String path = utf8(item->data(0, PathRole).toString());
    if (kind == DirKind) {
        KORVANE_ASSERT_MSG(path.size() > 0, "!path_to_erase.empty()");
        dir_items_.remove(path);
        return;
    }
    // Any row that isn't a folder is taken to be an AssetModelItem.
    const Korvane::KGUID &guid = static_cast<AssetModelItem *>(item)->guid();
    if (!guid.isValid()) {
        KORVANE_ASSERT_MSG(path.size() > 0, "!path_to_erase.empty()");
        file_items_.remove(path);
        return;
    }
    asset_items_.remove(guid);
    pending_icons_.remove(guid);
}

Korvane::Vector<ExportPackageWindow::Entry> ExportPackageWindow::collectEntries()
{
    const Korvane::Vector<Korvane::KGUID> selected = dep_graph_->selectedAssets().keys();
    const Korvane::Vector<Korvane::KGUID> dependencies = filterDependencies(dep_graph_->dependencies().keys());
    const Korvane::Vector<Korvane::String> files = dep_graph_->plainFiles().keys();

    Korvane::Vector<Entry> entries;
    entries.reserve(size_t(selected.size()) + size_t(dependencies.size()) + size_t(files.size()));
    appendAssetEntries(entries, selected, false);
    appendAssetEntries(entries, dependencies, true);
    for (const Korvane::String &file : files) {
        // A file deleted since it was chosen would come back with every rebuild that prunes it.
        if (file_items_.contains(file) || !Korvane::Dir::isFile(file.get()))
            continue;
        Entry entry;
        entry.path = QString::fromUtf8(file.get());
        entry.size = uint64_t(QFileInfo(entry.path).size());
        entry.relative_path = fs::relProjectPath(entry.path);
        setSortKey(entry);
        entries.append(std::move(entry));
    }
    // Sorting before placement makes directoryRow create folders and push rows in
    // directory-then-path order within one rebuild. Rows added by later rebuilds go after the
    // existing ones.
    std::sort(entries.begin(), entries.end(), &ExportPackageWindow::lessByDirectoryThenPath);
    return entries;
}

Korvane::Vector<Korvane::KGUID> ExportPackageWindow::filterDependencies(const Korvane::Vector<Korvane::KGUID> &guids)
{
    // The path is built once, on first use, from the asset manager's root.
    if (csharp_components_path_.isEmpty())
        csharp_components_path_ = core::appendPath(asset_manager_->rootPath(), QStringLiteral("csharp_components.prop"));
    Korvane::Vector<Korvane::KGUID> shown;
    shown.reserve(guids.size());
    for (const Korvane::KGUID &guid : guids) {
        // Core assets and the csharp_components.prop file at the asset root never get a dependency
        // row.
        if (!asset_manager_->isCore(guid) && asset_manager_->filePath(guid) != csharp_components_path_)
            shown.append(guid);
    }
    return shown;
}

void ExportPackageWindow::appendAssetEntries(Korvane::Vector<Entry> &entries,
                                             const Korvane::Vector<Korvane::KGUID> &guids, bool is_dependency)
{
    for (const Korvane::KGUID &guid : guids) {
        // A row that stays keeps its check, path and place; only its colour may change.
        if (core::TreeItem *item = asset_items_.value(guid)) {
            item->setData(0, is_dependency, DependencyRole);
            continue;
        }
        const as::FileInfo finfo = asset_manager_->fileInfo(guid);
        if (finfo.filePath().isEmpty()) {
            // Reported and skipped: the other assets still get their rows.
            Korvane::detail::reportSoftAssert("!finfo.filePath().isEmpty()", __FILE__, __LINE__);
            continue;
        }
        Entry entry;
        entry.path = finfo.filePath();
        entry.relative_path = fs::relProjectPath(entry.path);
        setSortKey(entry);
        entry.size = finfo.size();
        entry.guid = guid;
        entry.is_dependency = is_dependency;
        entries.append(std::move(entry));
    }
}

void ExportPackageWindow::setSortKey(Entry &entry)
{
    // Comparing case-folded texts exactly is what a case-insensitive comparison does.
    entry.sort_key = entry.relative_path.toCaseFolded();
    entry.directory_size = core::getDirectoryPathRef(entry.relative_path).size();
}

bool ExportPackageWindow::lessByDirectoryThenPath(const Entry &a, const Entry &b)
{
    // Folder prefixes compare first. A file in folder a sorts before one in folder a/b, since an
    // equal but shorter prefix sorts lower, so a folder's own files come ahead of its subfolders'
    // files. Only within one folder does the whole key decide.
    const int by_directory = a.sort_key.leftRef(a.directory_size).compare(b.sort_key.leftRef(b.directory_size));
    if (by_directory != 0)
        return by_directory < 0;
    return a.sort_key < b.sort_key;
}

void ExportPackageWindow::placeRow(const Entry &entry)
{
    auto *item = new AssetModelItem(entry.path, icon_provider_, entry.guid, entry.size, entry.is_dependency);
    // Folders come from the relative path. The map key is the guid for assets and the absolute
    // path, as UTF-8, for plain files.
    directoryRow(entry.relative_path)->push_back(item);
    if (entry.guid.isValid())
        asset_items_[entry.guid] = item;
    else
        file_items_[utf8(entry.path)] = item;
}

core::TreeItem *ExportPackageWindow::directoryRow(const QString &relative_path)
{
    QStringRef directory = core::getDirectoryPathRef(relative_path);
    directory.chop(1);
    core::TreeItem *current = model_->rootItem();
    QString path = fs::getProjectPath();
    // The last character is cut here because each segment adds its own slash.
    path.chop(1);
    // Empty segments (a leading "/" or "//") name no folder of their own.
    for (const QStringRef &segment : directory.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/');
        path += segment;
        const Korvane::String key = utf8(path);
        core::TreeItem *row = dir_items_.value(key);
        if (!row) {
            row = new DirModelItem(path, icon_provider_);
            current->pushBack(row);
            dir_items_[key] = row;
        }
        current = row;
    }
    return current;
}

// Returns whether every row below item is a dependency. A folder with children takes its flag from
// them, a childless row keeps its own, and a root with no children at all gets true. changed only
// ever turns true.
bool ExportPackageWindow::updateDirectoryDependencyFlags(core::TreeItem *item, bool &changed)
{
    bool all_dependencies = true;
    for (int row = 0; row < item->childCount(); ++row) {
        core::TreeItem *child = item->childAt(row);
        const bool dependency = child->childCount() > 0 ? updateDirectoryDependencyFlags(child, changed)
                                                        : modelItem(child)->isDependency();
        all_dependencies = all_dependencies && dependency;
    }
    ModelItem *folder = modelItem(item);
    changed = changed || folder->isDependency() != all_dependencies;
    folder->setDependency(all_dependencies);
    return all_dependencies;
}

QIcon ExportPackageWindow::itemIcon(const QModelIndex &index)
{
    const Korvane::KGUID guid = itemGuid(index);
    // Files and folders borrow the asset browser's icon for the same path when it has one; assets
    // wait for a thumbnail.
    if (!guid.isValid()) {
        if (depr::g.asset_presenter) {
            const QModelIndex browser_index =
                depr::g.asset_presenter->getModel()->indexByPath(index.data(PathRole).toString());
            if (browser_index.isValid())
                return browser_index.data(Qt::DecorationRole).value<QIcon>();
        }
        return defaultItemIcon(index);
    }
    // The persistent index follows the row through inserts and removals until the thumbnail comes
    // back. Whatever requestIcon returns now is shown until then.
    pending_icons_[guid] = QPersistentModelIndex(index);
    return thumbnail_provider_ ? thumbnail_provider_->requestIcon(guid) : QIcon();
}

const QIcon &ExportPackageWindow::defaultItemIcon(const QModelIndex &index)
{
    // Built once and shared: rows get an empty icon, folders the folder image.
    static const QIcon item_icon;
    static const QIcon dir_icon(QStringLiteral(":/images/assets/folder_coral.png"));
    return isItemIndex(index) ? item_icon : dir_icon;
}

void ExportPackageWindow::onThumbnailUpdated(const Korvane::KGUID &guid, const QIcon &icon)
{
    const auto it = pending_icons_.find(guid);
    // Thumbnails this window never asked for, or has already dropped, are ignored.
    if (it == pending_icons_.end())
        return;
    const QPersistentModelIndex idx = it.value();
    KORVANE_ASSERT_MSG(idx.isValid(), "idx.isValid()");
    model_->setData(idx, icon, Qt::DecorationRole);
    forgetPendingIcon(guid);
}

void ExportPackageWindow::onThumbnailFailed(const Korvane::KGUID &guid)
{
    forgetPendingIcon(guid);
}

void ExportPackageWindow::forgetPendingIcon(const Korvane::KGUID &guid)
{
    pending_icons_.remove(guid);
    if (pending_icons_.isEmpty())
        pending_icons_.destroy();
}

void ExportPackageWindow::setAllChecked(Qt::CheckState state)
{
    const QModelIndex root = proxyRoot();
    {
        // With updating_ set, the dataChanged signals of the recursive change don't re-enter
        // itemDataChanged, and the selection info is computed once afterwards.
        const QScopedValueRollback<bool> updating(updating_, true);
        setCheckStateRecursive(*proxy_, root, state);
        updateParentCheckState(*proxy_, root);
    }
    updateSelectionInfo();
    view_->expandAll();
}

void ExportPackageWindow::clearTree()
{
    // The maps are emptied before the model drops its items, so none of them keeps a pointer into
    // the cleared tree.
    pending_icons_.clear();
    asset_items_.clear();
    file_items_.clear();
    dir_items_.clear();
    model_->clear();
}

} // namespace pkg
