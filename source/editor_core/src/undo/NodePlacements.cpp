/*
 * Records where nodes sit and puts them back: the parent, the index under it or among the roots,
 * whether the node is in the world, and its local transform. Records are made in call order and
 * restored in reverse.
 */
#include <editor_core/undo/NodePlacements.h>

#include <korvane/KorvaneWorld.h>

namespace KorvaneEditor {

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

void NodePlacements::record(const Ptr<Node> &node)
{
    if (!node)
        return;
    const Ptr<Node> parent = node->getParent();
    places_.push_back({node, parent, parent ? parent->findChild(node) : World::findRootNode(node), node->isInWorld(),
                       node->getTransform()});
}

void NodePlacements::restore() const
{
    // Reverse order undoes removals made one after another. Say A and B are removed in turn: A is
    // recorded at index 0, and B, after A has gone, also at index 0. Inserting B at 0 and then A
    // at 0 gives back A, B.
    for (auto place = places_.rbegin(); place != places_.rend(); ++place) {
        // A node that went with the closing world is gone: nothing to put back.
        if (!place->node)
            continue;
        if (place->parent)
            place->parent->insertChild(place->node, place->index);
        else if (place->in_world)
            World::addNode(place->node, place->index);
        else
            World::removeNode(place->node);
        place->node->setTransform(place->transform);
    }
}

} // namespace KorvaneEditor
