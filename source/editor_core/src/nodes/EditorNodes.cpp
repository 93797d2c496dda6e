/*
 * Fills the list with the world's nodes, leaving it empty when no world is loaded.
 */
#include <editor_core/nodes/EditorNodes.h>

#include <korvane/KorvaneWorld.h>

namespace Common {

void getEditorNodes(Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes)
{
    nodes.clear();
    if (Korvane::World::isLoaded())
        Korvane::World::getNodes(nodes);
}

} // namespace Common
