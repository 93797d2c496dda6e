/*
 * A tree widget that shows the fields of the first selected node, or else the first selected
 * asset, and follows the selection unless locked. It keeps only the node ID or asset GUID, and
 * refresh rebuilds every row from them, so renames and asset changes appear on the next refresh.
 */
#include <editor_core/properties/FieldsView.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/properties/Fields.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>

#include <korvane/KorvaneWorld.h>

#include <QHeaderView>

#include <functional>

namespace prop {

namespace {

void addItems(const QVector<Field> &fields, const std::function<QTreeWidgetItem *()> &make)
{
    for (const Field &field : fields) {
        QTreeWidgetItem *item = make();
        item->setText(0, field.name);
        item->setText(1, field.value);
        item->setToolTip(1, field.value);
        // Children are built the same way beneath their own item, so the tree is as deep as the
        // fields nest.
        addItems(field.children, [item] { return new QTreeWidgetItem(item); });
    }
}

} // namespace

FieldsView::FieldsView(const as::AssetManager &manager, QWidget *parent)
    : QTreeWidget(parent)
    , manager_(manager)
{
    setColumnCount(2);
    setHeaderLabels({tr("Field"), tr("Value")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance()) {
        connect(selection, &KorvaneEditor::Selection::changed, this, [this] {
            if (!locked_)
                showSelection();
        });
    }
    // Renames, and their undo and redo, change no selection: the names shown follow them here.
    if (EditorLogic *logic = depr::g.editor)
        connect(logic, &EditorLogic::onNodeRenamed, this, &FieldsView::onNodeRenamed);
    showSelection();
}

void FieldsView::setLocked(bool locked)
{
    locked_ = locked;
    // Unlocking catches up with any selection change made while locked.
    if (!locked_)
        showSelection();
}

void FieldsView::showSelection()
{
    // Both are reset first, so a selection with neither nodes nor assets shows an empty view.
    node_id_ = 0;
    asset_ = Korvane::KGUID();
    if (const KorvaneEditor::SelectorNodes *nodes = KorvaneEditor::Selection::getSelectorNodes()) {
        // Nodes take priority: when a node selector exists, assets are not looked at, even if it
        // holds no usable node.
        if (!nodes->getNodes().empty() && nodes->getNodes().first())
            node_id_ = nodes->getNodes().first()->getID();
    } else if (const KorvaneEditor::SelectorGUIDs *assets = KorvaneEditor::Selection::getSelectorAssets()) {
        if (!assets->getGUIDs().empty())
            asset_ = assets->getGUIDs().first();
    }
    refresh();
}

void FieldsView::refresh()
{
    // An ID of 0 stands for no node.
    if (node_id_ != 0)
        showFields(Fields::ofNode(Korvane::World::getNodeByID(node_id_), manager_));
    else if (asset_.isValid())
        showFields(Fields::ofAsset(asset_, manager_));
    else
        showFields({});
}

void FieldsView::onNodeRenamed(int id)
{
    if (node_id_ == 0)
        return;
    const Korvane::Ptr<Korvane::Node> node = Korvane::World::getNodeByID(node_id_);
    const Korvane::Ptr<Korvane::Node> parent = node ? node->getParent() : Korvane::Ptr<Korvane::Node>();
    // The parent's name is one of the shown fields, so renaming the parent needs a refresh too.
    if (id == node_id_ || (parent && parent->getID() == id))
        refresh();
}

void FieldsView::showFields(const QVector<Field> &fields)
{
    // clear removes the previous items before the new ones are built.
    clear();
    addItems(fields, [this] { return new QTreeWidgetItem(this); });
    expandAll();
}

} // namespace prop
