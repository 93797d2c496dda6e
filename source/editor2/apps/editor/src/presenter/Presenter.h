#pragma once

#include <editor_core/asset_creation/AssetCreatorRegistry.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class AboutWindow;
class AsyncEngineFileLoader;
class ConsoleWidget;
class Creators;
class CustomUiRegistry;
class EditorLogic;
class EditorSettings;
class HelpWindow;
class MainMenu;
class NodeParametersResetter;
class NodeViewFactory;
class PrecompileAllShadersWatcher;
class PreviewManager;
class PreviewSettingsInterface;
class ProjectPreviewGrabber;
class QEventLoop;
class ShadersCompilationWatcher;
class SplinesControls;
class QHelpEvent;
class RandomizerWidget;
class SystemProxyQt;
class ThumbnailsGenerationWatcher;
class Tracker;
class UnderCursorCache;
class UserProjectSettings;
class VideoGrabberController;
class VideoGrabberForm;
class VideoGrabberState;
class View;
class ViewportsOverlays;
class WindowsDefenderDisabler;

namespace Korvane {
class Engine;
}

namespace apps_utils {
class DependenciesPresenterSettings;
}

namespace build {
class Presenter;
class UserOptions;
}

namespace cleaner {
class CleanerWindow;
}

namespace as {
class Asset;
class AssetManager;
class AssetOperationCheckerCleanupDeletedLater;
class AssetOperationCheckerLandscape;
class AssetOperationCheckerProperty;
class DirIconStorage;
class ImportSystem;
class Presenter;
} // namespace as

namespace as_deps {
class DependenciesPresenter;
class DependencyWindow;
} // namespace as_deps

namespace core {
class FileCacher;
class ProgressDialog;
class TimerInterface;
} // namespace core

namespace cs {
class Manager;
}

namespace CurveEditor {
class Manager;
}

namespace engine {
class EngineFileSystem;
}

namespace depr {
class InspectorPrivate;
}

namespace LightBakingTool {
class Watcher;
}

namespace mat {
class Presenter;
}

namespace nodes {
class NodeIconProvider;
class NodeIconStorage;
} // namespace nodes

namespace pkg::addon {
class Presenter;
}

namespace plugins {
class PluginPresenter;
}

namespace prof {
class Window;
}

namespace prop {
class Presenter;
class PropertyNotifier;
} // namespace prop

namespace renamer {
class Presenter;
}

namespace tbb {
class ProgressiveJob;
}

namespace tools {
class Presenter;
}

namespace vr {
class VRPresenter;
}

namespace world {
class IEngineLoop;
class IWorldSettings;
class NodeExtensions;
class Presenter;
} // namespace world

namespace KorvaneEditor {

// The editor's composition root. The application makes it in the first event-loop pass with the
// main window and the settings; init brings the editor up in a fixed order of phases (splash,
// engine, version banner, settings and assets, auxiliary systems, GUI, plug-ins, frame timer,
// first frame, post-initialisation), owns what they create, runs the engine frame on every pass
// of the event loop and takes everything down again in reverse on quitting.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // The application is the presenter's Qt parent and the host of its event filter.
    Presenter(QObject *app, View *main_window, EditorSettings *editor_settings);
    ~Presenter() override;
    Q_DISABLE_COPY_MOVE(Presenter)

    // The whole start-up, with the arguments as Qt left them; returns once the main window shows
    // and the frame timer runs. False when the engine could not start: the user was told, and
    // the caller ends the program (shutdown still runs and takes down what was built).
    bool init(int argc, char **argv);
    // Whether the editor may close now: a node placement is finished and a modified world saved.
    bool can_close();
    // Stores the window layout and the main window's geometry in the editor settings.
    void save_windows_state();
    // Opens what the user activated in an asset browser the way its type wants: a world loads,
    // settings apply to the open world, a graph opens its window, a package its import, an
    // animation its preview, other files their default application.
    void activate_asset(const Korvane::KGUID &guid);
    // Opens the graph window of the material graph a material derives from in the end; false
    // (nothing opened) when that is no editable graph with a material.
    bool open_base_material_graph(const Korvane::KGUID &guid);
    // A preview of the animation file of that GUID, closed with the main window; nothing for a
    // file that is no animation or has no frames.
    void show_mesh_animation(const Korvane::KGUID &guid);
    // The main window's close sequence, for those who end the editor on the user's behalf.
    void close_editor();
    // Takes down what the start-up built, on the application's aboutToQuit.
    void shutdown();
    // The folders whose scanning slows the start-up down, for the Defender check: the program's,
    // the project's data (when it is not inside the program's) and every mount's data.
    static Korvane::Vector<QString> startup_folders();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The frame tick the timer calls on every event-loop pass.
    void engine_loop_iteration_from_timer();
    // One engine frame with the "auto_quit" guard.
    void main_loop();
    void on_application_state_changed(Qt::ApplicationState state);
    // The presenter's single background-update claim, taken while the pointer is over an editor
    // window of an inactive editor.
    void claim_update_in_background();
    void disclaim_update_in_background();
    // True when no frame tick runs and the loop state stops frames.
    bool is_engine_loop_stopped() const;
    bool isFrameTimerActive() const;

    // The engine's argument vector, as the engine received it.
    const Korvane::Vector<Korvane::String> &engineArguments() const { return engine_arguments_; }
    // The engine's loading-screen callback: the engine's current message on the splash.
    static void on_loading_screen_render();

    // What a dependency search looks for, and so which result window it opens.
    enum AssetDependenciesType
    {
        UsingThisOne = 0,      // the assets using the given ones: all the project is searched
        NodesUsingThisOne = 1, // the open world's nodes using them: all the project is searched
        Used = 2,              // what the given assets use: only their files are searched
    };
    // Searches the project's dependencies in the background behind a progress dialog, then
    // opens a new result window. The list may mix asset and runtime GUIDs.
    void show_asset_dependencies(AssetDependenciesType type, const Korvane::Vector<Korvane::KGUID> &asset_or_rt_guids);
    // Points every reference to the listed assets (or runtimes) at one the user picks, with the
    // open world closed meanwhile and reopened afterwards.
    void replace_assets(const Korvane::Vector<Korvane::KGUID> &asset_and_rt_guids_to_replace);
    // Shows a job's progress in the dialog, lets the dialog cancel it and takes the dialog
    // away when the job is done.
    static void connect_progress_dialog(core::ProgressDialog *dialog, tbb::ProgressiveJob *job);

    // Records the build options' start world, banner and icon with the cleaner under "Build
    // Tool", so that it never offers them as unused; a runtime is recorded as its asset.
    void register_build_tool_assets();
    // Runs before every build: the C# component manager may refuse it (its title and text
    // filled in), the build folder is created, a folder that holds anything but a build's mark
    // needs the user's consent, and a modified world may be saved. False stops the build.
    bool pre_build_check(const build::UserOptions &options, QString &title, QString &text);
    // Offers to save a modified world, then opens the export window with the assets and paths
    // chosen.
    void export_package(const Korvane::Vector<Korvane::KGUID> &guids, const Korvane::Vector<QString> &paths);
    // A five-second notice of how the C# compilation went; a click on it shows the console.
    void on_csharp_compilation_finished(bool success);
    // The asset browser's check of a C# source's new name: a component's name must be a free
    // and valid class name; other sources take any name.
    bool rename_asset_handle(const as::Asset &asset, const QString &new_name);

private slots:
    // One slot per window command of the window manager; each shows or hides one window.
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
    void addEditorViewport();
    void showEditorViewport();
    void hideEditorViewport();
    // No window command reaches these two; they are there for the meta-object.
    void showTracker();
    void closeTracker();
    void toggleTracker();
    void toggleCleaner();
    void toggleTerravok();
    void toggleVideoGrabber();
    void toggleContentProfiler();
    void openHelp();
    // One editor viewport and one asset browser in the default geometry and layout.
    void resetWindowsLayout();

private:
    // The user's consent to emptying the build folder, which exists: none needed when it holds
    // nothing; asked when it holds an earlier build; asked by name, with No as the default, when
    // it holds files that no build made, and the folder marked as a build's on yes.
    bool may_clear_build_folder(const QString &folder);
    void init_splash(const QString &window_title);
    bool init_engine(int argc, char **argv);
    void init_engine_arguments(int argc, char **argv);
    // False when the project could not be indexed: the editor cannot work without it.
    bool init_settings_and_assets(Korvane::Vector<Korvane::KGUID> &failed_csharp_assets);
    void init_property_notifier();
    void init_material_editor();
    bool init_asset_manager(Korvane::Vector<Korvane::KGUID> &failed_csharp_assets);
    void init_auxiliary_systems(const Korvane::Vector<Korvane::KGUID> &failed_csharp_assets);
    void init_csharp(cs::Manager *cs_manager, as::AssetManager *as_manager,
                     const Korvane::Vector<Korvane::KGUID> &failed_csharp_assets);
    void init_shortcut_manager();
    void init_gui();
    void init_window_manager();
    void init_gui_asset_browser();
    void init_gui_materials();
    void init_gui_properties();
    // The package actions of the Packages menu.
    void init_gui_packages_menu();
    void init_gui_renamer();
    // The light-baking window and what follows the baker.
    void init_gui_light_baking();
    void init_gui_tools();
    void init_gui_window_title();
    void init_gui_viewports();
    void init_gui_viewports_overlays();
    void init_gui_precompile_all_shaders_watcher();
    void init_gui_shaders_compilation_watcher();
    void init_gui_thumbnails_generation_watcher();
    void init_gui_light_baking_watcher();
    void init_gui_light_meter_overlay();
    void init_gui_texture_screen_density_overlay();
    void init_gui_add_menu_creators();
    // The build tool's presenter with its factories, its check and its hooks.
    void init_build_tool();
    // The asset browser's Create-menu extenders.
    void create_material_menu_extender(MenuBase *menu, AssetCreateMenuContext *context);
    void create_code_menu_extender(MenuBase *menu, AssetCreateMenuContext *context);
    void create_landscape_layer_map_menu_extender(MenuBase *menu, AssetCreateMenuContext *context);
    void create_world_menu_extender(MenuBase *menu, AssetCreateMenuContext *context);
    void init_main_loop_timer();
    void init_plugins();
    void post_init();
    void close_splash();
    // The main window's title; `with_world` puts the open world's path and modified mark first.
    void update_window_title(bool with_world);
    // The content profiler's textures tab, shown and hidden by its shortcut as a window of its
    // own: hidden when the profiler shows it, else the profiler is shown on it.
    void toggleTextureProfiler();

    // A dependency search in flight, as its done handler gets it.
    struct DependenciesSearch
    {
        std::shared_ptr<tbb::ProgressiveJob> job;
        Korvane::Vector<Korvane::KGUID> asset_or_rt_guids;
        AssetDependenciesType type;
        Presenter *presenter;
    };
    // A replacement in flight; `world` is the world open when it began (empty for none).
    struct AssetReplacement
    {
        std::shared_ptr<tbb::ProgressiveJob> job;
        Presenter *presenter;
        Korvane::KGUID world;
    };
    void on_dependencies_search_done(const DependenciesSearch &search);
    // Shows the replacement's progress, waits for the world's shutdown when `world` was open,
    // and queues the job; false when no progress dialog could show, and nothing runs.
    bool queue_asset_replacement(const std::shared_ptr<tbb::ProgressiveJob> &job, const Korvane::KGUID &world,
                                 QEventLoop &world_shutdown);
    void on_asset_replace_done(const AssetReplacement &replacement);
    // Shows a result window over the main window, following the asset manager and asking for
    // further searches itself.
    void open_dependency_window(as_deps::DependencyWindow *window);

    void update_components();
    bool show_shortcut_tooltip(QObject *watched, QHelpEvent *event);

    void remember_last_world();
    void stop_main_loop();
    void shutdown_ui();
    // Keeps the batch renamer's parameters for the next run and deletes it.
    void shutdown_renamer();
    void shutdown_components();
    void shutdown_shortcut_manager();
    void shutdown_asset_systems();
    void shutdown_engine();

    QObject *app_;
    View *main_window_;
    EditorSettings &editor_settings_;
    Korvane::Engine *engine_ = nullptr;
    std::unique_ptr<EditorLogic> editor_logic_;
    std::unique_ptr<SystemProxyQt> system_proxy_;
    Korvane::Vector<Korvane::String> engine_arguments_;
    std::unique_ptr<core::TimerInterface> main_loop_timer_;
    int main_loop_in_process_ = 0;
    std::unique_ptr<engine::EngineFileSystem> engine_file_system_;
    std::unique_ptr<as::ImportSystem> import_system_;
    as::AssetManager *as_manager_ = nullptr;
    std::unique_ptr<as::Presenter> as_presenter_;
    std::unique_ptr<as::AssetOperationCheckerCleanupDeletedLater> cleanup_checker_;
    std::unique_ptr<as::AssetOperationCheckerLandscape> landscape_checker_;
    std::unique_ptr<as::AssetOperationCheckerProperty> property_checker_;
    std::unique_ptr<AsyncEngineFileLoader> async_file_loader_;
    std::unique_ptr<Creators> creators_;
    // Widgets parented to the main window: guarded, as the main window may go first.
    QPointer<Tracker> tracker_;
    std::unique_ptr<mat::Presenter> mat_presenter_;
    std::unique_ptr<prop::PropertyNotifier> prop_notifier_;
    std::unique_ptr<prop::Presenter> prop_presenter_;
    std::unique_ptr<world::Presenter> world_presenter_;
    std::unique_ptr<world::NodeExtensions> node_extensions_;
    QPointer<VideoGrabberForm> video_grabber_form_;
    // A Qt child of the main window, like the widgets above.
    QPointer<VideoGrabberState> video_grabber_state_;
    std::unique_ptr<VideoGrabberController> video_grabber_;
    std::unique_ptr<depr::InspectorPrivate> inspector_;
    std::unique_ptr<CustomUiRegistry> custom_ui_registry_;
    QPointer<ConsoleWidget> console_widget_;
    std::unique_ptr<world::IEngineLoop> engine_loop_;
    std::unique_ptr<world::IWorldSettings> world_settings_;
    std::unique_ptr<ViewportsOverlays> viewports_overlays_;
    std::unique_ptr<PrecompileAllShadersWatcher> precompile_all_shaders_watcher_;
    std::unique_ptr<ShadersCompilationWatcher> shaders_compilation_watcher_;
    std::unique_ptr<ThumbnailsGenerationWatcher> thumbnails_gen_watcher_;
    std::unique_ptr<nodes::NodeIconProvider> node_icon_provider_;
    std::unique_ptr<nodes::NodeIconStorage> node_icon_storage_;
    std::unique_ptr<as::DirIconStorage> dir_icons_;
    QPointer<RandomizerWidget> randomizer_;
    QPointer<AboutWindow> about_window_;
    QPointer<HelpWindow> help_window_;
    QPointer<prof::Window> content_profiler_;
    std::unique_ptr<build::Presenter> build_presenter_;
    std::unique_ptr<LightBakingTool::Watcher> light_baking_watcher_;
    std::unique_ptr<pkg::addon::Presenter> addon_presenter_;
    std::unique_ptr<core::FileCacher> file_cacher_;
    std::unique_ptr<PreviewSettingsInterface> preview_settings_;
    std::unique_ptr<PreviewManager> preview_manager_;
    QMetaObject::Connection light_meter_connection_;
    QPointer<cleaner::CleanerWindow> cleaner_window_;
    std::unique_ptr<renamer::Presenter> renamer_presenter_;
    Korvane::Vector<AssetCreatorRegistry::Handle> menu_extenders_;
    std::unique_ptr<NodeParametersResetter> node_parameters_resetter_;
    std::unique_ptr<WindowsDefenderDisabler> defender_disabler_;
    std::unique_ptr<apps_utils::DependenciesPresenterSettings> dependencies_settings_;
    std::unique_ptr<as_deps::DependenciesPresenter> dependencies_presenter_;
    std::unique_ptr<SplinesControls> spline_controls_;
    std::unique_ptr<NodeViewFactory> node_view_factory_;
    std::unique_ptr<vr::VRPresenter> vr_presenter_;
    bool background_update_claimed_ = false;
    std::unique_ptr<plugins::PluginPresenter> plugin_presenter_;
    std::unique_ptr<ProjectPreviewGrabber> project_preview_grabber_;
    std::unique_ptr<CurveEditor::Manager> curve_editor_manager_;
    std::unique_ptr<UserProjectSettings> user_project_settings_;
    std::unique_ptr<tools::Presenter> tools_presenter_;
    // Made by UnderCursorCache::create, released by the shutdown with UnderCursorCache::destroy.
    UnderCursorCache *under_cursor_cache_ = nullptr;
    // The menu bar belongs to the main window; the shutdown deletes it first.
    QPointer<MainMenu> main_menu_;
    QMetaObject::Connection application_state_connection_;
};

} // namespace KorvaneEditor
