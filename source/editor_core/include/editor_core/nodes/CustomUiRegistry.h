#pragma once

#include <QObject>

class EditorLogic;
class SplinesControls;
class ViewportManager;

namespace nodes {
class NodeIconProvider;
}

// Where the node views find the custom editing widgets of node types. Its factory needs the
// viewports, which come later than the registry, so it is completed by initFactory.
class CustomUiRegistry : public QObject
{
    Q_OBJECT

public:
    explicit CustomUiRegistry(QObject *parent = nullptr);

    // Once, when the viewports exist.
    void initFactory(EditorLogic *editor, SplinesControls *spline_controls, ViewportManager *viewports,
                     nodes::NodeIconProvider *node_icon_provider);
    bool isFactoryInitialized() const { return factory_initialized_; }

private:
    bool factory_initialized_ = false;
};
