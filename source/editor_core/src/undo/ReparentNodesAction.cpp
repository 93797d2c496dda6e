/*
 * Moves nodes under parent_, or among the world roots when parent_ is null, starting at index_,
 * while keeping each node's world transform. Null nodes are skipped. undo puts every node back
 * where NodePlacements recorded it.
 */
#include <editor_core/undo/ReparentNodesAction.h>

#include <korvane/KorvaneWorld.h>

namespace KorvaneEditor {

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

ReparentNodesAction::ReparentNodesAction(const Korvane::Vector<Ptr<Node>> &nodes, const Ptr<Node> &parent, int index)
    : nodes_(nodes)
    , parent_(parent)
    , index_(index)
{
}

void ReparentNodesAction::apply()
{
    places_.clear();
    int index = index_;
    for (const Ptr<Node> &node : nodes_) {
        if (!node)
            continue;
        places_.record(node);
        // Captured before the move and set again after it, so the node stays where it was in the
        // world.
        const Korvane::Math::dmat4 world = node->getWorldTransform();
        if (parent_)
            parent_->insertChild(node, index);
        else
            World::addNode(node, index);
        node->setWorldTransform(world);
        // Keeps the moved nodes consecutive: with index 2 they land at 2, 3 and 4 in list order. A
        // negative index is passed unchanged for every node.
        if (index >= 0)
            ++index;
    }
}

void ReparentNodesAction::undo()
{
    places_.restore();
}

} // namespace KorvaneEditor
