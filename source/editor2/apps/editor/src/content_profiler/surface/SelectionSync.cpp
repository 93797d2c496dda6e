/*
 * Mirrors a selection among the tree view, the treemap and the editor, in each direction, with
 * rows keyed by (node id, surface index). Each of the three handlers first checks syncing_ and
 * then holds a Pause. The selection changes it causes in the other two places therefore reach
 * their handlers while the flag is set, and those handlers return at once. Tree rows are found
 * through row_index_, which rebuildRowIndex must refill after each refresh. Until then
 * selectInTree matches nothing and clears the tree.
 */
#include <content_profiler/surface/SelectionSync.h>

#include <content_profiler/surface/SortModel.h>
#include <content_profiler/surface/SurfaceProfiler.h>
#include <content_profiler/surface/Treemap.h>
#include <content_profiler/surface/model/Item.h>

#include <editor_core/models/ModelUtils.h>
#include <editor_core/models/TreeItem.h>
#include <editor_core/models/TreeModel.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneWorld.h>

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QTreeView>

namespace prof {

namespace {

// The sub-object index type under which surface indexes are read from and written to a node's
// index list.
constexpr int SurfacesIndexType = 0;

} // namespace

SelectionSync::SelectionSync(SurfaceProfiler *profiler)
    : profiler_(profiler)
{
}

void SelectionSync::rebuildRowIndex()
{
    row_index_.clear();
    core::TreeItem *root = profiler_->treeModel()->rootItem();
    // Only the root's direct children are indexed, so a key is found only when its row sits one
    // level below the root.
    row_index_.reserve(size_t(root->size()));
    for (int row = 0; row < root->size(); ++row) {
        core::TreeItem *item = root->childAt(row);
        // Both keys come from column 0's roles. When two rows share a key, the later row
        // overwrites the earlier one in the index.
        const Pair pair(item->data(0, Item::NODE_ID_ROLE).toInt(), item->data(0, Item::SURFACE_INDEX_ROLE).toInt());
        row_index_[pair] = item;
    }
}

void SelectionSync::clearRowIndex()
{
    row_index_.clear();
}

void SelectionSync::onTreeSelectionChanged()
{
    if (syncing_)
        return;
    const Pause running(*this);
    Pairs pairs;
    // The indexes belong to the sort proxy, but data() reads through to the source row's roles, so
    // no mapping is needed here.
    for (const QModelIndex &index : profiler_->treeView()->selectionModel()->selectedRows(0))
        pairs.append({index.data(Item::NODE_ID_ROLE).toInt(), index.data(Item::SURFACE_INDEX_ROLE).toInt()});
    // The editor is updated first, then the treemap. The selection signals both raise come back
    // into handlers that return because syncing_ is set.
    applyToEditor(pairs);
    profiler_->treemap()->selectPairs(pairs);
}

void SelectionSync::onEditorSelectionChanged()
{
    if (syncing_)
        return;
    const Pause running(*this);
    const KorvaneEditor::SelectorNodes *selector = KorvaneEditor::Selection::getSelectorNodes();
    // When the editor has no node selector, the tree and the treemap keep their current selection.
    if (!selector)
        return;
    Pairs pairs;
    for (const Korvane::Ptr<Korvane::Node> &node : selector->getNodes()) {
        const int id = node->getID();
        // A decal mesh is keyed by surface 0 whatever its list holds. Any other node adds one key
        // per listed surface, and a node without an index list adds none.
        if (Korvane::DecalMesh::convertible(node.get())) {
            pairs.append({id, 0});
        } else if (const KorvaneEditor::IndexList *list = selector->getIndexList(node)) {
            for (int surface : list->getSubObjectIndexes(SurfacesIndexType))
                pairs.append({id, surface});
        }
    }
    selectInTree(pairs);
    profiler_->treemap()->selectPairs(pairs);
}

void SelectionSync::onTreemapSelectionChanged()
{
    if (syncing_)
        return;
    const Pause running(*this);
    const Pairs pairs = profiler_->treemap()->selectedPairs();
    applyToEditor(pairs);
    selectInTree(pairs);
}

void SelectionSync::selectInTree(const Pairs &pairs)
{
    const core::TreeModel *model = profiler_->treeModel();
    const SortModel *sort_model = profiler_->sortModel();
    QItemSelection selection;
    for (const Pair &pair : pairs) {
        const auto found = row_index_.find(pair);
        if (found == row_index_.end())
            continue;
        // The source index is mapped through the sort proxy. An index the proxy cannot map comes
        // back invalid and is left out.
        const QModelIndex index = core::mapFromSource(sort_model, model->indexForItem(*found));
        if (index.isValid())
            selection.select(index, index);
    }
    QTreeView *view = profiler_->treeView();
    // ClearAndSelect with an empty selection deselects every row, so an empty or fully unknown
    // list clears the tree.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The first range is the first matched key in the given order, which is not always the topmost
    // row.
    if (!selection.isEmpty())
        view->scrollTo(selection.first().topLeft(), QAbstractItemView::EnsureVisible);
}

void SelectionSync::applyToEditor(const Pairs &pairs)
{
    // The selector starts empty, so the editor's whole selection is replaced, even when no pair
    // resolves to a node.
    std::unique_ptr<KorvaneEditor::SelectorNodes> selector = KorvaneEditor::SelectorNodes::createObjectsSelector({});
    for (const Pair &pair : pairs) {
        const Korvane::Ptr<Korvane::Node> node = Korvane::World::getNodeByID(pair.first);
        // A node id the world no longer resolves is skipped.
        if (!node)
            continue;
        // A node inside a node reference selects the outermost reference as a whole, with no
        // surface index list.
        if (const Korvane::Ptr<Korvane::Node> reference = outermostNodeReference(node)) {
            selector->extend(reference);
            continue;
        }
        selector->extend(node);
        // The list made for an earlier pair of the same node is reused, so several surfaces of one
        // node gather in one list.
        KorvaneEditor::IndexList *list = selector->getIndexList(node);
        if (!list) {
            auto created = std::make_unique<KorvaneEditor::IndexList>();
            list = created.get();
            selector->extend(node, std::move(created));
        }
        list->extend(SurfacesIndexType, pair.second);
    }
    // The selector's ownership passes to the selection action.
    KorvaneEditor::SelectionAction::applySelection(std::move(selector));
}

Korvane::Ptr<Korvane::Node> outermostNodeReference(const Korvane::Ptr<Korvane::Node> &node)
{
    // Climbs through parents, or through the possessor where there is no parent. Each reference
    // met overwrites result, so the last one, the outermost, is returned. Example: a mesh inside
    // reference B inside reference A visits mesh, then B (result B), then A (result A), then null,
    // and returns A.
    Korvane::Ptr<Korvane::Node> result;
    Korvane::Ptr<Korvane::Node> current = node;
    while (current) {
        if (current->getType() == Korvane::Node::NODE_REFERENCE)
            result = current;
        Korvane::Ptr<Korvane::Node> parent = current->getParent();
        current = parent ? parent : current->getPossessor();
    }
    return result;
}

} // namespace prof
