/*
 * Undoable creation of nodes. The first apply adds each node not already in the world. undo
 * records each node's place and then removes it. Any later apply restores those recorded places,
 * so parents and sibling indices come back.
 */
#include <editor_core/undo/CreateNodesAction.h>

#include <korvane/KorvaneWorld.h>

namespace KorvaneEditor {

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

CreateNodesAction::CreateNodesAction(const Korvane::Vector<Ptr<Node>> &nodes)
    : nodes_(nodes)
{
}

void CreateNodesAction::apply()
{
    if (undone_) {
        places_.restore();
        return;
    }
    // A node the caller already put into the world is left as it is.
    for (const Ptr<Node> &node : nodes_)
        if (node && !node->isInWorld())
            World::addNode(node);
}

void CreateNodesAction::undo()
{
    // Cleared, so each undo records only the current places.
    places_.clear();
    for (const Ptr<Node> &node : nodes_) {
        places_.record(node);
        if (node)
            World::removeNode(node);
    }
    undone_ = true;
}

} // namespace KorvaneEditor
