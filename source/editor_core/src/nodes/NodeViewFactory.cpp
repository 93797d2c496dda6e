/*
 * Stores the custom UI registry and the advanced-view function and asserts both are set. The other
 * constructor arguments are not kept.
 */
#include <editor_core/nodes/NodeViewFactory.h>

#include <korvane/Assert.h>

#include <utility>

NodeViewFactory::NodeViewFactory(CustomUiRegistry *registry, EditorLogic *, AdvancedViewFunction is_advanced_view,
                                 nodes::NodeIconProvider *, NodeReferenceControls *)
    : registry_(registry)
    , is_advanced_view_(std::move(is_advanced_view))
{
    KORVANE_ASSERT(registry_ && is_advanced_view_);
}
