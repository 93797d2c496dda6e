/*
 * Slots behind the editor's menu entries and shortcuts: each one toggles, shows or hides a tool
 * window, or adds or hides a viewport, inspector or asset browser. A toggle asks either the window
 * manager, the widget's own visibility or the presenter that owns the window, and always acts
 * through the manager or the owner. The slots use the members and globals set up at start and
 * cleared by shutdown_ui. Also here are resetting the layout to the workspace defaults, saving the
 * window state to settings and building the main window title.
 */
#include <presenter/Presenter.h>

#include <app/BuildInfo.h>
#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/Window.h>
#include <content_profiler/texture/Window.h>
#include <help/AboutWindow.h>
#include <help/HelpWindow.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>
#include <tools/randomizer/RandomizerWidget.h>
#include <tracker/Tracker.h>
#include <video_grabber/VideoGrabberForm.h>

#include <editor_core/asset_browser/Browser.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/inspector/InspectorPrivate.h>
#include <editor_core/light_baking/LightBakingWidget.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/properties/Presenter.h>
#include <editor_core/renamer/Presenter.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingsWindow.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/tools/Presenter.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/widgets/OverrideCursor.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/windows/Workspace.h>
#include <editor_core/world/WorldControls.h>
#include <editor_core/world_presenter/Presenter.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>

#include <QTabWidget>

namespace KorvaneEditor {

namespace {

// Hides a shown window and shows a hidden one, through the window manager.
void toggleWindow(QWidget *window)
{
    // Visibility as the window manager sees it decides which way to go.
    if (WindowManager::isVisible(window))
        WindowManager::hide(window);
    else
        WindowManager::show(window);
}

// The same, for windows whose own visibility is the test.
void toggleWidget(QWidget *window)
{
    // Here the widget's own isVisible decides, yet showing and hiding still go through the
    // manager.
    if (window->isVisible())
        WindowManager::hide(window);
    else
        WindowManager::show(window);
}

// The presenters that own their window and show and hide it themselves.
template <typename Owner>
void toggleOwnedWindow(Owner &owner)
{
    // Owner must provide isWindowVisible, hideWindow and showWindow.
    if (owner.isWindowVisible())
        owner.hideWindow();
    else
        owner.showWindow();
}

// A viewport window being made moves the focus about: the engine must not take that for the
// user's doing.
class FocusUntracked
{
public:
    // Focus tracking is off for the guard's lifetime. The destructor sets it to true rather than
    // to the earlier value, so a nested guard re-enables tracking when the inner one ends.
    explicit FocusUntracked(SystemProxyQt &proxy)
        : proxy_(proxy)
    {
        proxy_.track_focus = false;
    }
    ~FocusUntracked() { proxy_.track_focus = true; }
    FocusUntracked(const FocusUntracked &) = delete;
    FocusUntracked &operator=(const FocusUntracked &) = delete;

private:
    SystemProxyQt &proxy_;
};

// Showing alone may leave the window behind others; raise and activate bring it to the front with
// focus.
void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// The renderer's part of the title, by the engine's render API code.
const char *renderApiName(int api)
{
    // Codes 1 to 3 are mapped; any other code gives an empty string, so the title has no renderer
    // part.
    switch (api) {
    case 1:
        return " (DX11)";
    case 2:
        return " (DX12)";
    case 3:
        return " (Vulkan)";
    default:
        return "";
    }
}

} // namespace

void Presenter::addParameters()
{
    inspector_->add();
}

void Presenter::showParameters()
{
    inspector_->showLast();
}

void Presenter::hideParameters()
{
    inspector_->hideLast();
}

void Presenter::addAssetBrowser()
{
    depr::g.asset_presenter->addAssetBrowser();
}

void Presenter::toggleSettings()
{
    toggleWidget(depr::gui.settings_window);
}

void Presenter::toggleNodes()
{
    toggleOwnedWindow(*world_presenter_);
}

void Presenter::toggleMaterials()
{
    toggleOwnedWindow(*mat_presenter_);
}

void Presenter::toggleProperties()
{
    toggleOwnedWindow(*prop_presenter_);
}

void Presenter::toggleConsole()
{
    toggleWindow(console_widget_);
}

void Presenter::toggleImpostorGrabber()
{
    toggleWidget(depr::gui.impostor_grabber);
}

void Presenter::toggleRandomizer()
{
    toggleWindow(randomizer_);
}

void Presenter::toggleBatchRename()
{
    // The renamer presenter keeps its own visibility, so it is asked directly.
    if (renamer_presenter_->isBatchRenamerVisible())
        renamer_presenter_->hideBatchRenamer();
    else
        renamer_presenter_->showBatchRenamer();
}

void Presenter::toggleLightBaking()
{
    toggleWidget(depr::gui.light_baking);
}

void Presenter::toggleAbout()
{
    // The about window bypasses the window manager: it is hidden directly or shown in front.
    if (about_window_->isVisible())
        about_window_->hide();
    else
        showInFront(about_window_);
}

void Presenter::toggleEngineViewport()
{
    // The guard spans only the toggle, while the viewport window is created or hidden.
    const FocusUntracked untracked(*system_proxy_);
    system_proxy_->toggleEngineViewportWindow();
}

void Presenter::addEditorViewport()
{
    const FocusUntracked untracked(*system_proxy_);
    // An empty scene name with true, as resetWindowsLayout also uses for its fresh viewport.
    depr::gui.viewports->showScene(QString(), true);
}

void Presenter::showEditorViewport()
{
    depr::gui.viewports->showLastHiddenScene();
}

void Presenter::hideEditorViewport()
{
    depr::gui.viewports->hideLastScene();
}

void Presenter::showTracker()
{
    WindowManager::show(tracker_);
}

void Presenter::closeTracker()
{
    WindowManager::hide(tracker_);
}

void Presenter::toggleTracker()
{
    toggleWindow(tracker_);
}

void Presenter::toggleCleaner()
{
    toggleWindow(cleaner_window_);
}

void Presenter::toggleTerravok()
{
}

void Presenter::toggleVideoGrabber()
{
    toggleWindow(video_grabber_form_);
}

void Presenter::toggleContentProfiler()
{
    toggleWindow(content_profiler_);
}

void Presenter::toggleTextureProfiler()
{
    // A QTabWidget holds its pages inside an internal stacked widget, so the loop walks up the
    // parents to the first tab widget.
    QWidget *textures = content_profiler_->texturesTab();
    QTabWidget *tabs = nullptr;
    for (QWidget *widget = textures->parentWidget(); widget && !tabs; widget = widget->parentWidget())
        tabs = qobject_cast<QTabWidget *>(widget);
    // Without an enclosing tab widget the slot does nothing.
    if (!tabs)
        return;
    // Hides only when the profiler is visible and already on the textures tab; from any other tab
    // it switches to textures instead of hiding.
    if (WindowManager::isVisible(content_profiler_) && tabs->currentWidget() == textures) {
        WindowManager::hide(content_profiler_);
        return;
    }
    WindowManager::show(content_profiler_);
    tabs->setCurrentWidget(textures);
}

void Presenter::openHelp()
{
    if (help_window_)
        showInFront(help_window_);
}

void Presenter::resetWindowsLayout()
{
    // The wait cursor stays for the whole reset and is restored when busy goes out of scope.
    const core::OverrideCursor busy{QCursor(Qt::WaitCursor)};
    ViewportManager *viewports = depr::gui.viewports;
    // Every scene is closed, then one fresh viewport is opened.
    for (const QString &name : viewports->getSceneNames())
        viewports->closeScene(name);
    viewports->showScene(QString(), true);

    as::Presenter *assets = depr::g.asset_presenter;
    // All browsers are removed and exactly one is added, as the assertions check.
    assets->removeAllAssetBrowsers();
    KORVANE_ASSERT(assets->getAssetBrowsersIds().empty());
    as::Browser *browser = assets->addAssetBrowser();
    KORVANE_ASSERT(browser);

    // Default geometry and layout come first; the browser, the light-baking window and the tools
    // mode reset after them.
    main_window_->restoreGeometry(workspace::getDefaultMainWindowGeometry());
    depr::gui.window_manager->restoreState(workspace::getDefaultMainWindowLayout());
    browser->restoreStateToDefault();
    depr::gui.light_baking->resetLayout();
    tools_presenter_->resetMode();
}

void Presenter::save_windows_state()
{
    // The viewports have no full-screen mode to leave: the docked layout is the one saved.
    depr::g.asset_presenter->saveViewState();
    // The window manager's layout and the main window's geometry go to the editor settings; the
    // material editor windows go to the project settings.
    WindowsSection &windows = editor_settings_.windows();
    windows.layout.set(depr::gui.window_manager->saveState());
    windows.mainWindowGeometry.set(main_window_->saveGeometry());
    MaterialEditor::UIMatGraphManager::get()->saveWindows(user_project_settings_.get());
}

void Presenter::update_window_title(bool with_world)
{
    QString title;
    // With a loaded world, the title starts with its path, then " *" when it is dirty, then " - ".
    // For a dirty world at worlds/city.world under API code 3 it reads "worlds/city.world * -
    // KorvaneEditor - " followed by SDK_VERSION, " (Vulkan)" and " (BUILD_REVISION |
    // VERSION_TAG)".
    if (with_world && Korvane::World::isLoaded()) {
        title += QString::fromUtf8(Korvane::World::getPath());
        if (depr::g.world_controls->isWorldDirty())
            title += QLatin1String(" *");
        title += QLatin1String(" - ");
    }
    title += QLatin1String("KorvaneEditor - ") + QLatin1String(SDK_VERSION);
    // An unknown API code adds nothing here.
    title += QLatin1String(renderApiName(Korvane::Render::getAPI()));
    title += QStringLiteral(" (%1 | %2)").arg(QLatin1String(BUILD_REVISION), QLatin1String(VERSION_TAG));
    main_window_->setWindowTitle(title);
}

} // namespace KorvaneEditor
