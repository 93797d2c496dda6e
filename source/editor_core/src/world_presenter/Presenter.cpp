/*
 * Shows the loaded world's node hierarchy as a tree in a left dock, one item per node, with its id
 * under NodeIdRole. The tree is rebuilt whole on world start, node add or remove, and any undo
 * step that changes the world revision, keeping expanded nodes open. Renames and updates only
 * change an item's text. Selection flows both ways between the view and the editor selection, with
 * syncing_ stopping the echo.
 */
#include <editor_core/world_presenter/Presenter.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/nodes/NodeIconProvider.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/RenameNodesAction.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/world/IWorldSettings.h>

#include <korvane/KorvaneWorld.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <memory>

namespace world {

namespace {

// The view's object name, which the window manager uses as the window's registration and layout
// key.
const char windowName[] = "nodes_w";

} // namespace

Presenter::Presenter(IWorldSettings &settings, QMainWindow *main_window, tbb::Queue * /*queue*/,
                     IEngineLoop & /*engine_loop*/, EditorLogic *editor_logic, as::AssetManager * /*asset_manager*/,
                     nodes::NodeIconProvider *node_icons, sh::ShortcutManager * /*shortcuts*/, QObject *parent)
    : QObject(parent)
    , settings_(settings)
    , editor_logic_(editor_logic)
    , node_icons_(node_icons)
    , model_(new QStandardItemModel(this))
    , view_(new QTreeView(main_window))
{
    view_->setObjectName(QLatin1String(windowName));
    view_->setWindowTitle(tr("Nodes"));
    view_->setModel(model_);
    view_->setHeaderHidden(true);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The header's state comes from the settings and is written back in the destructor.
    view_->header()->restoreState(settings_.getState());
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = createContextMenu();
        // The menu deletes itself when closed, since each request builds a new one.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(pos));
    });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Presenter::onViewSelectionChanged);

    // The view is a child of the main window, which may go first: it bounds the connections.
    if (editor_logic_) {
        connect(editor_logic_, &EditorLogic::onWorldInit, view_, [this] { rebuild(); });
        connect(editor_logic_, &EditorLogic::onWorldShutdown, model_, &QStandardItemModel::clear);
        connect(editor_logic_, &EditorLogic::onNodeAdded, view_, [this] { rebuild(); });
        connect(editor_logic_, &EditorLogic::onNodeRemoved, view_, [this] { rebuild(); });
        connect(editor_logic_, &EditorLogic::onNodeRenamed, view_, [this](int id) { updateNode(id); });
        connect(editor_logic_, &EditorLogic::onNodeUpdated, view_, [this](int id) { updateNode(id); });
    }
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, view_, [this] { syncViewSelection(); });
    // Steps made, undone and redone add, take out, move and rename nodes without telling it
    // node by node; a step that left the world as it was (a selection) costs nothing.
    if (KorvaneEditor::Undo *undo = KorvaneEditor::Undo::instance()) {
        connect(undo, &KorvaneEditor::Undo::changed, view_, [this] {
            if (Korvane::World::getRevision() != built_revision_)
                rebuild();
        });
    }

    // Registering makes the view a dock of the main window; the first rebuild fills it from any
    // world that is already loaded.
    window_.add(view_, KorvaneEditor::WindowManager::LeftDockArea);
    rebuild();
}

Presenter::~Presenter()
{
    // The header state is saved only while the window wrapper still holds its widget.
    if (window_.widget())
        settings_.setState(view_->header()->saveState());
}

// Selects the items of the editor's selected nodes and expands their parents; nodes without an
// item are skipped. syncing_ keeps the resulting selection change from being sent back to the
// editor selection.
void Presenter::syncViewSelection()
{
    QItemSelection selection;
    if (const KorvaneEditor::SelectorNodes *nodes = KorvaneEditor::Selection::getSelectorNodes()) {
        for (const Korvane::Ptr<Korvane::Node> &node : nodes->getNodes()) {
            if (QStandardItem *item = node ? itemOf(node->getID()) : nullptr) {
                selection.select(item->index(), item->index());
                view_->expand(item->index().parent());
            }
        }
    }
    const QScopedValueRollback<bool> syncing(syncing_, true);
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// name maps an old name to a new one. Nodes it leaves unchanged are skipped, and the remaining
// renames go into one undo action, or none when nothing changes.
void Presenter::batchRenameTriggered(const std::function<Korvane::String(const char *)> &name)
{
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    Korvane::Vector<Korvane::String> names;
    for (const Korvane::Ptr<Korvane::Node> &node : selectedNodes()) {
        Korvane::String new_name = name(node->getName());
        if (std::strcmp(new_name.get(), node->getName()) == 0)
            continue;
        nodes.append(node);
        names.append(std::move(new_name));
    }
    if (!nodes.empty())
        KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::RenameNodesAction>(nodes, names));
}

QMenu *Presenter::createContextMenu()
{
    auto *menu = new QMenu(view_);
    emit fillNodeCreationMenu(menu->addMenu(tr("Create")), true);
    menu->addSeparator();
    connect(menu->addAction(tr("Batch Rename")), &QAction::triggered, this, &Presenter::batchRenameRequest);
    return menu;
}

// Expanded ids are read before clearing, since clearing the model loses the view's expansion.
// built_revision_ records the revision the tree now shows, so the undo handler can skip steps that
// left the world unchanged.
void Presenter::rebuild()
{
    const QSet<int> expanded = expandedIds();
    {
        const QScopedValueRollback<bool> syncing(syncing_, true);
        model_->clear();
        if (Korvane::World::isLoaded()) {
            Korvane::Vector<Korvane::Ptr<Korvane::Node>> roots;
            Korvane::World::getRootNodes(roots);
            for (const Korvane::Ptr<Korvane::Node> &root : roots)
                appendNode(root, model_->invisibleRootItem(), expanded);
        }
        built_revision_ = Korvane::World::getRevision();
    }
    // Called outside the scope, since it sets syncing_ on its own.
    syncViewSelection();
}

// Builds depth first, with children under their parent's item. An item is expanded only after it
// is in the model, because only then does it have an index.
void Presenter::appendNode(const Korvane::Ptr<Korvane::Node> &node, QStandardItem *parent, const QSet<int> &expanded)
{
    auto *item = new QStandardItem(QString::fromUtf8(node->getName()));
    if (node_icons_)
        item->setIcon(node_icons_->nodeIcon(node));
    item->setData(node->getID(), NodeIdRole);
    item->setToolTip(QString::fromLatin1(node->getTypeName()));
    parent->appendRow(item);
    for (int i = 0; i < node->getNumChildren(); ++i)
        appendNode(node->getChild(i), item, expanded);
    if (expanded.contains(node->getID()))
        view_->expand(item->index());
}

// Walks only into expanded items, so an expanded node under a collapsed parent is not recorded.
QSet<int> Presenter::expandedIds() const
{
    QSet<int> ids;
    QModelIndexList pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int row = 0; row < model_->rowCount(parent); ++row) {
            const QModelIndex index = model_->index(row, 0, parent);
            if (view_->isExpanded(index)) {
                ids.insert(index.data(NodeIdRole).toInt());
                pending.append(index);
            }
        }
    }
    return ids;
}

QStandardItem *Presenter::itemOf(int id) const
{
    // Returns the first item, searched recursively through the whole tree, whose id matches
    // exactly.
    const QModelIndexList found = model_->match(model_->index(0, 0), NodeIdRole, id, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model_->itemFromIndex(found.first());
}

void Presenter::updateNode(int id)
{
    const Korvane::Ptr<Korvane::Node> node = Korvane::World::getNodeByID(id);
    if (QStandardItem *item = itemOf(id); item && node)
        item->setText(QString::fromUtf8(node->getName()));
}

// Ignores changes made by rebuild or syncViewSelection. An empty view selection clears the editor
// selection only when that selection holds nodes, so other kinds of selection stay.
void Presenter::onViewSelectionChanged()
{
    if (syncing_)
        return;
    const Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes = selectedNodes();
    if (!nodes.empty())
        KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector(nodes));
    else if (KorvaneEditor::Selection::getSelectorNodes())
        KorvaneEditor::Selection::clear();
}

// Sorting gives a result order that does not depend on the order of clicks; ids that no longer
// have a live node are dropped.
Korvane::Vector<Korvane::Ptr<Korvane::Node>> Presenter::selectedNodes() const
{
    QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end());
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    for (const QModelIndex &index : indexes) {
        if (const Korvane::Ptr<Korvane::Node> node = Korvane::World::getNodeByID(index.data(NodeIdRole).toInt()))
            nodes.append(node);
    }
    return nodes;
}

} // namespace world
