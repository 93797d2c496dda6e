/*
 * Returns the nodes of the current node selection in the order the selector holds them, skipping
 * null entries; any other selection, or none, gives an empty list.
 */
#include <editor_core/selection/SelectionUtils.h>

#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>

namespace utils {

Korvane::Vector<Korvane::Ptr<Korvane::Node>> getNodesInSelectOrder()
{
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    if (const KorvaneEditor::SelectorNodes *selector = KorvaneEditor::Selection::getSelectorNodes()) {
        for (const Korvane::Ptr<Korvane::Node> &node : selector->getNodes()) {
            if (!node.isNull())
                nodes.append(node);
        }
    }
    return nodes;
}

} // namespace utils
