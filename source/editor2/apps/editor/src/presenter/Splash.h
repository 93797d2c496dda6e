#pragma once

#include <QString>

class QWidget;

namespace as {
class ProgressFormatter;
}

namespace KorvaneEditor {

// The splash screen's texts while the editor starts. Each needs the splash (g_splash).

// Sets both lines and repaints at once: the GUI thread may be busy until the next step.
void setSplashMessage(const QString &stage, const QString &detail);
// The asset pipeline's percentage and current work, painted at once (the start may index on
// the GUI thread).
void setSplashAssetProgress(const as::ProgressFormatter &formatter);
// Closes the splash once the main window shows.
void finishSplash(QWidget *main_window);

// The engine's loading message without its markup tags and progress marker.
QString filterLoadingMessage(const QString &message);

} // namespace KorvaneEditor
