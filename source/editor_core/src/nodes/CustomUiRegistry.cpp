#include <editor_core/nodes/CustomUiRegistry.h>

#include <korvane/Assert.h>

CustomUiRegistry::CustomUiRegistry(QObject *parent)
    : QObject(parent)
{
}

void CustomUiRegistry::initFactory(EditorLogic *editor, SplineControls *spline_controls, ViewportManager *viewports,
                                   nodes::NodeIconProvider *node_icon_provider)
{
    KORVANE_ASSERT(viewports && !viewports_);
    editor_ = editor;
    spline_controls_ = spline_controls;
    viewports_ = viewports;
    node_icon_provider_ = node_icon_provider;
}
