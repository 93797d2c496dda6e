#pragma once

#include <QVariant>
#include <QWidget>

class QTabWidget;

namespace KorvaneEditor {
class WindowManager;
}

namespace wm {

// The window manager's widget: the central tab area of the main window, the layout's saving
// and restoring, and one signal per window command. Main-menu items and shortcuts raise the
// commands; the presenter connects them to whatever shows, hides or adds that window.
class WindowManagerPrivate : public QWidget
{
    Q_OBJECT

public:
    // Made by the manager; the main window adopts it as its central widget.
    explicit WindowManagerPrivate(KorvaneEditor::WindowManager &manager);

    QTabWidget *tabArea() const { return tab_area_; }

    // The whole layout as one value; an empty or unknown value restores the default layout.
    QVariant saveState() const;
    void restoreState(const QVariant &state);

    // Called once the editor has started and the saved layout is in place.
    void setApplicationInitialized() { application_initialized_ = true; }
    bool isApplicationInitialized() const { return application_initialized_; }

signals:
    void addParameters();
    void showParameters();
    void hideParameters();
    void addAssetBrowser();
    void toggleSettings();
    void toggleNodes();
    void toggleMaterials();
    void toggleProperties();
    void toggleConsole();
    void toggleImpostorGrabber();
    void toggleRandomizer();
    void toggleBatchRename();
    void toggleLightBaking();
    void toggleAbout();
    void toggleEngineViewport();
    void showEditorViewport();
    void hideEditorViewport();
    void addEditorViewport();
    void toggleTracker();
    void toggleCleaner();
    void toggleTerravok();
    void toggleVideoGrabber();
    void toggleContentProfiler();
    void openHelp();
    void resetWindowsLayout();
    void toggleAssembly();

private:
    KorvaneEditor::WindowManager &manager_;
    QTabWidget *tab_area_;
    bool application_initialized_ = false;
};

} // namespace wm
