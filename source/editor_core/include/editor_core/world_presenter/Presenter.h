#pragma once

#include <editor_core/tool_windows/ToolWindow.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QSet>

#include <cstdint>
#include <functional>

class EditorLogic;
class QMainWindow;
class QMenu;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace as {
class AssetManager;
}

namespace nodes {
class NodeIconProvider;
}

namespace sh {
class ShortcutManager;
}

namespace tbb {
class Queue;
}

namespace world {

class IEngineLoop;
class IWorldSettings;

// The "Nodes" window: the open world's node tree, kept in step with the world's loading and
// closing, with node changes and with the steps of the undo history, and selected in step with
// the editor's selection both ways.
class Presenter : public QObject, public KorvaneEditor::ToolWindowOwner
{
    Q_OBJECT

public:
    // Item data: the node's id.
    static constexpr int NodeIdRole = Qt::UserRole + 1;

    // The queue, engine loop, asset manager, node icons and shortcuts may be null; the
    // settings keep the tree's header state.
    Presenter(IWorldSettings &settings, QMainWindow *main_window, tbb::Queue *queue, IEngineLoop &engine_loop,
              EditorLogic *editor_logic, as::AssetManager *asset_manager, nodes::NodeIconProvider *node_icons,
              sh::ShortcutManager *shortcuts, QObject *parent = nullptr);
    ~Presenter() override;

    QTreeView *view() const { return view_; }
    QStandardItemModel *model() const { return model_; }

    // Selects the nodes the editor's selection holds, without echoing it back.
    void syncViewSelection();
    // Renames the selected nodes with the batch renamer's name function, as one step of the
    // undo history (none when no name changes).
    void batchRenameTriggered(const std::function<Korvane::String(const char *)> &name);
    // The window's context menu: the node creation submenu and the batch renamer; a child of
    // the view that the caller deletes.
    QMenu *createContextMenu();

signals:
    // `in_world_window`: the menu is the Nodes window's (true) and not the main menu's.
    void fillNodeCreationMenu(QMenu *menu, bool in_world_window);
    void batchRenameRequest();

private:
    // Keeps the expanded nodes expanded.
    void rebuild();
    void appendNode(const Korvane::Ptr<Korvane::Node> &node, QStandardItem *parent, const QSet<int> &expanded);
    QSet<int> expandedIds() const;
    QStandardItem *itemOf(int id) const;
    void updateNode(int id);
    void onViewSelectionChanged();
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> selectedNodes() const;

    IWorldSettings &settings_;
    EditorLogic *editor_logic_;
    nodes::NodeIconProvider *node_icons_;
    QStandardItemModel *model_;
    QTreeView *view_;
    // Set while the view follows the editor's selection, so the change is not sent back.
    bool syncing_ = false;
    // The world's revision the tree was built from.
    uint64_t built_revision_ = 0;
};

} // namespace world
