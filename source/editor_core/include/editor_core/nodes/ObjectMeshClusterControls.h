#pragma once

#include <editor_core/core/ServiceLifecycle.h>

// The controls of painting and editing of mesh cluster instances.
class ObjectMeshClusterControls : public ServiceLifecycle
{
    Q_OBJECT

public:
    explicit ObjectMeshClusterControls(QObject *parent = nullptr);
    ~ObjectMeshClusterControls() override;
};
