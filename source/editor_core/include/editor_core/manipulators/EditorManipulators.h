#pragma once

#include <QObject>

class QWidget;

namespace manipulators {

// The viewports' transform handles (move, rotate, scale) as one component: started once the
// viewports exist and stopped before they go.
class EditorManipulators : public QObject
{
    Q_OBJECT

public:
    explicit EditorManipulators(QWidget *parent);

    void initComponent();
    void shutdownComponent();
    bool isInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace manipulators
