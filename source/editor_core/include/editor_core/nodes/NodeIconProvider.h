#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QIcon>

class NodeReferenceControls;

namespace nodes {

class NodeIconStorage;

// The icon a node shows in lists and menus: its type's picture, or the editable one for a
// node reference the user opened in place.
class NodeIconProvider
{
public:
    NodeIconProvider(NodeIconStorage *storage, NodeReferenceControls *reference_controls);
    NodeIconProvider(const NodeIconProvider &) = delete;
    NodeIconProvider &operator=(const NodeIconProvider &) = delete;

    QIcon typeIcon(int type) const;
    QIcon nodeIcon(const Korvane::Ptr<Korvane::Node> &node) const;

private:
    NodeIconStorage *storage_;
    NodeReferenceControls *reference_controls_;
};

} // namespace nodes
