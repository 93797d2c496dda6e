#pragma once

#include <QWidget>

class EditorSettings;

// The help and start window: where to read about the editor, and whether it opens by itself at
// the start (the windows section's show-at-startup setting, which its check box edits).
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(EditorSettings &settings, QWidget *parent);

    // Asks the window manager to open the window when the setting wants it and it is not shown;
    // only the first call checks, later ones do nothing.
    void showAtStartup();

protected:
    // The first time it opens, the window is centred over its parent's window; later it opens
    // where the user left it.
    void showEvent(QShowEvent *event) override;

private:
    EditorSettings &settings_;
    bool startup_checked_ = false;
    bool placed_ = false;
};
