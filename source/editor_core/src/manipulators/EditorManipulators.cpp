/*
 * Holds a Qt object named "editor_manipulators" whose init and shutdown calls only set or clear an
 * initialized flag. A second init without a shutdown in between trips a soft assert.
 */
#include <editor_core/manipulators/EditorManipulators.h>

#include <korvane/Assert.h>

#include <QWidget>

namespace manipulators {

EditorManipulators::EditorManipulators(QWidget *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("editor_manipulators"));
}

void EditorManipulators::initComponent()
{
    SOFT_ASSERT(!initialized_);
    initialized_ = true;
}

void EditorManipulators::shutdownComponent()
{
    initialized_ = false;
}

} // namespace manipulators
