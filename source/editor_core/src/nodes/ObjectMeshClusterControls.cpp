/*
 * A service with no behaviour beyond its ServiceLifecycle base.
 */
#include <editor_core/nodes/ObjectMeshClusterControls.h>

ObjectMeshClusterControls::ObjectMeshClusterControls(QObject *parent)
    : ServiceLifecycle(parent)
{
}

ObjectMeshClusterControls::~ObjectMeshClusterControls() = default;
