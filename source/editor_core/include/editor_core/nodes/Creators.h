#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QObject>

class QMenu;

namespace nodes {
class NodeIconProvider;
}

// The node-creation menus: one item per node class the editor makes, each creating a node in
// the open world as one undo step.
class Creators : public QObject
{
    Q_OBJECT

public:
    explicit Creators(nodes::NodeIconProvider *icon_provider, QObject *parent = nullptr);
    ~Creators() override;

    // Appends the items to `menu`; with `under_selection` a new node becomes a child of the
    // first selected node (a root when none is selected).
    void createMenu(QMenu *menu, bool under_selection);

private:
    void create(Korvane::Ptr<Korvane::Node> (*make)(), bool under_selection);

    nodes::NodeIconProvider *icon_provider_;
};
