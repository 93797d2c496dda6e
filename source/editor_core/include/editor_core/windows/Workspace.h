#pragma once

#include <QByteArray>
#include <QVariant>

// The main window's layout before the user has changed anything, for the first start and for
// resetting the layout.
namespace workspace {

// Three quarters of the primary screen's available area, centred; for QWidget::restoreGeometry.
// Empty without a screen.
QByteArray getDefaultMainWindowGeometry();
// For wm::WindowManagerPrivate::restoreState: every window in the area it was added to, docks
// and tabs shown, floating windows hidden.
QVariant getDefaultMainWindowLayout();

} // namespace workspace
