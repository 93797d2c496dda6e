/*
 * Holds the nodes being placed. Starting a placement first ends any open one, and ending an open
 * placement clears the list and emits placeNodesFinished.
 */
#include <editor_core/nodes/NodeControls.h>

NodeControls::NodeControls(nodes::NodeIconProvider * /*icon_provider*/, QObject *parent)
    : ServiceLifecycle(parent)
{
}

NodeControls::~NodeControls() = default;

void NodeControls::shutdown()
{
    // Ends an open placement before the base shutdown, so listeners still hear placeNodesFinished.
    finishPlaceNodes();
    ServiceLifecycle::shutdown();
}

void NodeControls::startPlaceNodes(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes)
{
    finishPlaceNodes();
    placed_nodes_ = nodes;
}

void NodeControls::finishPlaceNodes()
{
    if (!isPlacingNodes())
        return;
    placed_nodes_.clear();
    emit placeNodesFinished();
}
