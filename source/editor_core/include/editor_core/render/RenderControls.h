#pragma once

#include <editor_core/core/ServiceLifecycle.h>

// The controls of the render settings the editor switches from its menus and shortcuts.
class RenderControls : public ServiceLifecycle
{
    Q_OBJECT

public:
    explicit RenderControls(QObject *parent = nullptr);
    ~RenderControls() override;
};
