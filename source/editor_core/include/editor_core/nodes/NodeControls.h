#pragma once

#include <editor_core/core/ServiceLifecycle.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneVector.h>

class ViewportWindowScene;

namespace nodes {
class NodeIconProvider;
}

// The editor's node operations in the viewports, among them placing new nodes: they follow
// the cursor in the current viewport until the placement is finished.
class NodeControls : public ServiceLifecycle
{
    Q_OBJECT

public:
    explicit NodeControls(nodes::NodeIconProvider *icon_provider, QObject *parent = nullptr);
    ~NodeControls() override;

    // Finishes a placement in progress first.
    void shutdown() override;

    void startPlaceNodes(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes);
    bool isPlacingNodes() const { return !placed_nodes_.empty(); }
    // Leaves the nodes where they are; nothing when no placement runs.
    void finishPlaceNodes();

    // The viewport the placement follows the cursor in; may be null.
    void setCurrentViewport(ViewportWindowScene *viewport) { current_viewport_ = viewport; }
    ViewportWindowScene *getCurrentViewport() const { return current_viewport_; }

signals:
    void placeNodesFinished();

private:
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> placed_nodes_;
    ViewportWindowScene *current_viewport_ = nullptr;
};
