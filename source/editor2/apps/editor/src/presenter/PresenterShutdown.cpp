/*
 * Tears the editor down in a fixed order. It records the last world, lets a frame with pending
 * render read-backs finish, stops the loop timer, clears undo and selection, and unloads plug-ins;
 * then it shuts down the UI, the editor components, the asset and settings systems and, last, the
 * engine. Many services live both in Presenter members and in the depr::g and depr::gui globals.
 * Each step calls the service's shutdown where there is one, deletes it and nulls the global, and
 * most steps test for null first, so teardown copes with a partial start. Later steps rely on
 * earlier ones: each checker is removed from the asset manager before it is freed, and the job
 * queue stops before the services it uses go.
 */
#include <presenter/Presenter.h>

#include <build_tool/Presenter.h>
#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/Window.h>
#include <help/AboutWindow.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>
#include <tools/randomizer/RandomizerWidget.h>
#include <tools/watchers/PrecompileAllShadersWatcher.h>
#include <tools/watchers/ThumbnailsGenerationWatcher.h>
#include <tracker/Tracker.h>
#include <video_grabber/ProjectPreviewGrabber.h>
#include <video_grabber/VideoGrabberController.h>
#include <video_grabber/VideoGrabberForm.h>
#include <video_grabber/VideoGrabberState.h>

#include <apps_utils/DependenciesPresenterSettings.h>
#include <apps_utils/EditorSystemsInitializer.h>
#include <packages/addon/Presenter.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetOperationCheckers.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/RuntimeModel.h>
#include <editor_core/clipboard/RuntimeClipboard.h>
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/cursor/UnderCursorCache.h>
#include <editor_core/curves/CurveEditorManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/files/AsyncEngineFileLoader.h>
#include <editor_core/files/FileCacher.h>
#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/inspector/InspectorPrivate.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/light_baking/LightBakingWatcher.h>
#include <editor_core/light_baking/LightBakingWidget.h>
#include <editor_core/manipulators/EditorManipulators.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/nodes/Creators.h>
#include <editor_core/nodes/CustomUiRegistry.h>
#include <editor_core/nodes/NodeControls.h>
#include <editor_core/nodes/NodeIconProvider.h>
#include <editor_core/nodes/NodeParametersResetter.h>
#include <editor_core/nodes/NodeViewFactory.h>
#include <editor_core/nodes/NodeReferenceControls.h>
#include <editor_core/nodes/ObjectMeshClusterControls.h>
#include <editor_core/plugins/PluginManager.h>
#include <editor_core/plugins/PluginPresenter.h>
#include <editor_core/preview/PreviewManager.h>
#include <editor_core/preview/PreviewSettingsInterface.h>
#include <editor_core/properties/Presenter.h>
#include <editor_core/properties/PropertyNotifier.h>
#include <editor_core/reflection/ReflectedType.h>
#include <editor_core/render/RenderControls.h>
#include <editor_core/renamer/Presenter.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingsWindow.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/shortcuts/EditorShortcuts.h>
#include <editor_core/splines/SplinesControls.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/timers/Timer.h>
#include <editor_core/tools/Presenter.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/undo/UndoPrivate.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportsOverlays.h>
#include <editor_core/vr/VRPresenter.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/IEngineLoop.h>
#include <editor_core/world/WorldControls.h>
#include <editor_core/world_presenter/Presenter.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneRender.h>

#include <utility>

namespace KorvaneEditor {

namespace {

// Deletes what a global entry holds and clears the entry.
template <typename T>
void release(T *&entry)
{
    // The entry is nulled before the delete, and deleting null does nothing, so a second call on
    // the same entry is harmless.
    delete std::exchange(entry, nullptr);
}

// Shuts a global service down, when there is one, then deletes it and clears its entry.
template <typename T>
void shutdownAndRelease(T *&entry, void (T::*shutdown)())
{
    // Shutdown runs only for an existing entry; release follows either way.
    if (entry)
        (entry->*shutdown)();
    release(entry);
}

// Takes a window out of the window manager and deletes it, when there is one.
void removeWindow(QWidget *window)
{
    if (!window)
        return;
    // Removed from the window manager before the delete, so the manager keeps no pointer to a
    // freed window.
    WindowManager::remove(window);
    delete window;
}

} // namespace

void Presenter::shutdown()
{
    // The user cache directory goes first, while the settings that name it still exist.
    apps_utils::removeUserCacheDir(editor_settings_);
    // Must run before shutdown_components releases world_controls, which it reads.
    remember_last_world();
    // A read-back asked for in the last frame arrives with the next one: the preview of a world
    // that the close question saved, say. That frame runs before the loop stops.
    if (engine_ && Korvane::Render::hasPendingAsyncTransfers())
        main_loop();
    // From here on no tick or activation can restart the loop.
    stop_main_loop();
    // The same clearing the plug-in unload handler does; that handler is disconnected just below,
    // so it does not run again.
    Undo::reset();
    Selection::clear();
    if (depr::g.undo)
        depr::g.undo->shutdown();
    if (PluginManager *plugins = PluginManager::instance()) {
        disconnect(plugins, nullptr, this, nullptr);
        plugin_presenter_.reset();
        PluginManager::unloadPlugins();
    }
    // The UI goes before the components and asset systems it uses, and the engine goes last.
    shutdown_ui();
    shutdown_components();
    shutdown_asset_systems();
    shutdown_engine();
}

void Presenter::remember_last_world()
{
    WorldControls *world_controls = depr::g.world_controls;
    // Either service may be missing after a partial start; then nothing is recorded.
    if (!world_controls || !user_project_settings_)
        return;
    const Korvane::KGUID guid = world_controls->getWorldAssetGUID();
    // The empty GUID stores an empty path, and post_init's empty check then skips reopening.
    const QString path =
        guid == Korvane::KGUID::empty ? QString() : QString::fromUtf8(Korvane::FileSystem::guidToPath(guid).get());
    user_project_settings_->editor().lastWorld.set(path);
}

void Presenter::stop_main_loop()
{
    // Cut first, so on_application_state_changed cannot call callEach on the timer that is reset
    // below.
    disconnect(application_state_connection_);
    if (main_loop_timer_)
        main_loop_timer_->cancel();
    // With the timer gone, eventFilter ignores non-tooltip events and isFrameTimerActive reports
    // false.
    main_loop_timer_.reset();
}

void Presenter::shutdown_ui()
{
    Selection::clear();
    if (MaterialEditor::UIMatGraphManager::hasInstance()) {
        MaterialEditor::UIMatGraphManager::get()->shutdown();
        MaterialEditor::UIMatGraphManager::destroySingleton();
    }
    vr_presenter_.reset();
    // Each handle is taken out of the registry before the container holding them is destroyed.
    for (const AssetCreatorRegistry::Handle handle : menu_extenders_)
        AssetCreatorRegistry::removeAssetCreateMenuExtender(handle);
    menu_extenders_.destroy();
    addon_presenter_.reset();
    // Its destructor takes its window out of the window manager.
    build_presenter_.reset();
    // Settings are saved while the window still exists; removeWindow deletes it next.
    if (content_profiler_)
        content_profiler_->saveSettings(editor_settings_);
    removeWindow(content_profiler_);
    removeWindow(video_grabber_form_);
    removeWindow(cleaner_window_);
    // std::exchange clears the global before the window is deleted, so nothing reads a freed
    // pointer through it.
    removeWindow(std::exchange(depr::gui.light_baking, nullptr));
    removeWindow(randomizer_);
    // Must come before the world, material, property and asset presenters are reset below, since
    // it disconnects from each of them.
    shutdown_renamer();
    if (depr::gui.impostor_grabber)
        depr::gui.impostor_grabber->saveSettings(editor_settings_);
    removeWindow(std::exchange(depr::gui.impostor_grabber, nullptr));
    if (tools_presenter_)
        tools_presenter_->shutdown();
    tools_presenter_.reset();
    if (depr::gui.settings_window)
        depr::gui.settings_window->shutdown(editor_settings_);
    removeWindow(std::exchange(depr::gui.settings_window, nullptr));
    // The about window is deleted directly; it is not taken out of the window manager.
    delete about_window_;
    // The main menu's interface is its child.
    delete main_menu_;
    // The global would otherwise keep the freed menu.
    depr::gui.main_menu = nullptr;
    light_baking_watcher_.reset();
    precompile_all_shaders_watcher_.reset();
    thumbnails_gen_watcher_.reset();
    viewports_overlays_.reset();
    // The global is cleared before the manager is shut down and destroyed.
    if (ViewportManager *viewports = std::exchange(depr::gui.viewports, nullptr)) {
        viewports->shutdown();
        destroyViewportManager(viewports);
    }
    disconnect(light_meter_connection_);
    if (tracker_)
        tracker_->shutdown();
    delete tracker_;
    inspector_.reset();
    if (prop_presenter_)
        prop_presenter_->shutdown();
    prop_presenter_.reset();
    mat_presenter_.reset();
    world_presenter_.reset();
    depr::gui.world_presenter = nullptr;
    // user_project_settings_ is still valid here; shutdown_asset_systems resets it later.
    if (as_presenter_)
        as_presenter_->shutdown(user_project_settings_.get());
    as_presenter_.reset();
    depr::g.asset_presenter = nullptr;
    node_view_factory_.reset();
    custom_ui_registry_.reset();
    engine_loop_.reset();
    // The console saves its settings and leaves the window manager before it is deleted.
    if (console_widget_) {
        console_widget_->shutdown(editor_settings_);
        WindowManager::remove(console_widget_);
        delete console_widget_;
    }
    // Its widget is the main window's central widget, so it goes before the main window does.
    delete WindowManager::instance();
}

// Does nothing when the renamer was never built.
void Presenter::shutdown_renamer()
{
    if (!renamer_presenter_)
        return;
    // Kept per project, for the next run.
    user_project_settings_->editor().batchRename.set(renamer_presenter_->saveParams());
    // Each presenter's rename request is cut from this object before the renamer goes, so a late
    // request finds no slot.
    disconnect(world_presenter_.get(), &world::Presenter::batchRenameRequest, this, nullptr);
    disconnect(mat_presenter_.get(), &mat::Presenter::batchRenameRequest, this, nullptr);
    disconnect(prop_presenter_.get(), &prop::Presenter::batchRenameRequest, this, nullptr);
    disconnect(as_presenter_.get(), &as::Presenter::batchRenameRequest, this, nullptr);
    renamer_presenter_.reset();
}

void Presenter::shutdown_components()
{
    if (depr::g.thumbnails)
        depr::g.thumbnails->shutdown();
    // Queued and running jobs use the services below.
    tbb::Queue::instance()->shutdown();
    dependencies_presenter_.reset();
    dependencies_settings_.reset();
    node_parameters_resetter_.reset();
    // Each checker is taken out of the asset manager before it is freed; the manager itself is
    // destroyed later in shutdown_asset_systems.
    if (as_manager_) {
        as_manager_->removeOperationChecker(cleanup_checker_.get());
        as_manager_->removeOperationChecker(landscape_checker_.get());
        as_manager_->removeOperationChecker(property_checker_.get());
    }
    cleanup_checker_.reset();
    landscape_checker_.reset();
    property_checker_.reset();
    curve_editor_manager_.reset();
    depr::gui.curve_editor = nullptr;
    // Services that have a shutdown call go through shutdownAndRelease; the others are only
    // deleted and cleared.
    shutdownAndRelease(depr::g.cs_manager, &cs::Manager::shutdown);
    shutdownAndRelease(depr::g.runtime_model, &as::RuntimeModel::shutdown);
    shutdownAndRelease(depr::g.manipulators, &manipulators::EditorManipulators::shutdownComponent);
    release(depr::g.node_refs_controls);
    release(depr::g.cluster_controls);
    if (spline_controls_)
        spline_controls_->shutdown();
    spline_controls_.reset();
    shutdownAndRelease(depr::g.node_controls, &NodeControls::shutdown);
    release(depr::g.render_controls);
    release(depr::g.editor_shortcuts);
    release(depr::g.world_controls);
    release(depr::g.thumbnails);
    // The selection object is deleted only here, after the earlier clears in shutdown and
    // shutdown_ui.
    delete Selection::instance();
    creators_.reset();
    file_cacher_.reset();
    shutdown_shortcut_manager();
    if (under_cursor_cache_)
        UnderCursorCache::destroy(std::exchange(under_cursor_cache_, nullptr));
    node_icon_provider_.reset();
    if (video_grabber_)
        video_grabber_->shutdown();
    video_grabber_.reset();
    // Deleted after the grabber it belongs with has been shut down and reset.
    delete video_grabber_state_;
    shutdownAndRelease(depr::g.frame_thread_manager, &FrameThreadManager::shutdown);
    preview_manager_.reset();
    preview_settings_.reset();
    async_file_loader_.reset();
    release(depr::g.clipboard);
    project_preview_grabber_.reset();
    // Reflection is shut down after every component above is gone.
    ReflectedType::shutdown();
}

void Presenter::shutdown_asset_systems()
{
    if (MaterialGraph::MatGraphManager::hasInstance()) {
        MaterialGraph::MatGraphManager::get()->shutdown();
        MaterialGraph::MatGraphManager::destroySingleton();
    }
    prop_notifier_.reset();
    depr::g.property_notifier = nullptr;
    // The migration and the settings storage exist once the settings phase ran.
    if (depr::g.settings)
        apps_utils::shutdownMigration();
    if (user_project_settings_) {
        // Project settings are handed the editor settings at shutdown, and go before the asset
        // manager.
        user_project_settings_->shutdown(editor_settings_);
        user_project_settings_.reset();
    }
    if (as_manager_) {
        // The watcher is stopped first, so no file event reaches a manager that is shutting down.
        as_manager_->deactivateFileSystemWatcher();
        as_manager_->shutdown();
        as::destroyAssetManager(as_manager_);
        as_manager_ = nullptr;
    }
    // Nulled even when as_manager_ was already null, so the global never keeps a stale value.
    depr::g.asset_manager = nullptr;
    engine_file_system_.reset();
    import_system_.reset();
    // Settings storage goes last among these systems, after the migration and the project settings
    // are gone.
    if (depr::g.settings) {
        apps_utils::shutdownSettings();
        depr::g.settings = nullptr;
    }
}

void Presenter::shutdown_engine()
{
    // Editor logic is detached from the engine before the engine shuts down; the object itself is
    // freed only afterwards.
    if (engine_ && editor_logic_)
        engine_->removeEditorLogic(editor_logic_.get());
    Korvane::Engine::shutdown();
    engine_ = nullptr;
    depr::g.editor = nullptr;
    editor_logic_.reset();
    // The system proxy goes after the engine that used it.
    system_proxy_.reset();
}

} // namespace KorvaneEditor
