#include <editor_core/nodes/CustomUiRegistry.h>

#include <korvane/Assert.h>

// Registry whose factory setup only checks that a viewport manager is given and records that it
// ran, asserting it runs once.
CustomUiRegistry::CustomUiRegistry(QObject *parent)
    : QObject(parent)
{
}

void CustomUiRegistry::initFactory(EditorLogic *, SplinesControls *, ViewportManager *viewports,
                                   nodes::NodeIconProvider *)
{
    KORVANE_ASSERT(viewports && !factory_initialized_);
    factory_initialized_ = true;
}
