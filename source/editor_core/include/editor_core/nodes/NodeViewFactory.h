#pragma once

#include <functional>

class CustomUiRegistry;
class EditorLogic;
class NodeReferenceControls;

namespace nodes {
class NodeIconProvider;
}

// Makes the views of a node's parameters for the inspector, with the custom widgets of the
// registry. Whether the expert rows show is asked anew for every view, so a changed setting
// applies to the next view made.
class NodeViewFactory
{
public:
    using AdvancedViewFunction = std::function<bool()>;

    NodeViewFactory(CustomUiRegistry *registry, EditorLogic *editor, AdvancedViewFunction is_advanced_view,
                    nodes::NodeIconProvider *node_icon_provider, NodeReferenceControls *node_refs_controls);

    CustomUiRegistry *registry() const { return registry_; }
    bool isAdvancedView() const { return is_advanced_view_(); }

private:
    CustomUiRegistry *registry_;
    AdvancedViewFunction is_advanced_view_;
};
