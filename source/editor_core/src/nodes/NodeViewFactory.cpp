#include <editor_core/nodes/NodeViewFactory.h>

#include <korvane/Assert.h>

#include <utility>

NodeViewFactory::NodeViewFactory(CustomUiRegistry *registry, EditorLogic *editor,
                                 AdvancedViewFunction is_advanced_view, nodes::NodeIconProvider *node_icon_provider,
                                 NodeReferenceControls *node_refs_controls)
    : registry_(registry)
    , editor_(editor)
    , is_advanced_view_(std::move(is_advanced_view))
    , node_icon_provider_(node_icon_provider)
    , node_refs_controls_(node_refs_controls)
{
    KORVANE_ASSERT(registry_ && is_advanced_view_);
}
