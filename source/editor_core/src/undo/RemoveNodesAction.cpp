/*
 * Undoable removal of nodes. Each apply, including a redo, records every node's place just before
 * removing it, so later records see the earlier removals. undo puts them back through
 * NodePlacements.
 */
#include <editor_core/undo/RemoveNodesAction.h>

#include <korvane/KorvaneWorld.h>

namespace KorvaneEditor {

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

RemoveNodesAction::RemoveNodesAction(const Korvane::Vector<Ptr<Node>> &nodes)
    : nodes_(nodes)
{
}

void RemoveNodesAction::apply()
{
    // Recorded anew on each apply, because the places may have changed since the last one.
    places_.clear();
    for (const Ptr<Node> &node : nodes_) {
        places_.record(node);
        if (node)
            World::removeNode(node);
    }
}

void RemoveNodesAction::undo()
{
    places_.restore();
}

} // namespace KorvaneEditor
