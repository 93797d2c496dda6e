#pragma once

#include <editor_core/core/ServiceLifecycle.h>

// The controls of editing of spline graphs in the viewports.
class SplinesControls : public ServiceLifecycle
{
    Q_OBJECT

public:
    explicit SplinesControls(QObject *parent = nullptr);
    ~SplinesControls() override;
};
