#include <presenter/Presenter.h>

#include <tracker/Tracker.h>

#include <apps_utils/EditorSystemsInitializer.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/properties/PropertyNotifier.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/timers/Timer.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/IEngineLoop.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>

namespace KorvaneEditor {

void Presenter::shutdown()
{
    apps_utils::removeUserCacheDir(editor_settings_);
    remember_last_world();
    stop_main_loop();
    Undo::reset();
    Selection::clear();
    shutdown_ui();
    shutdown_components();
    shutdown_asset_systems();
    shutdown_engine();
}

void Presenter::remember_last_world()
{
    WorldControls *world_controls = depr::g.world_controls;
    if (!world_controls || !user_project_settings_)
        return;
    const Korvane::KGUID guid = world_controls->getWorldAssetGUID();
    const QString path =
        guid == Korvane::KGUID::empty ? QString() : QString::fromUtf8(Korvane::FileSystem::guidToPath(guid).get());
    user_project_settings_->editor().lastWorld.set(path);
}

void Presenter::stop_main_loop()
{
    disconnect(application_state_connection_);
    if (main_loop_timer_)
        main_loop_timer_->cancel();
    main_loop_timer_.reset();
}

void Presenter::shutdown_ui()
{
    Selection::clear();
    if (MaterialEditor::UIMatGraphManager::hasInstance()) {
        MaterialEditor::UIMatGraphManager::get()->shutdown();
        MaterialEditor::UIMatGraphManager::destroySingleton();
    }
    delete main_menu_;
    delete tracker_;
    engine_loop_.reset();
    if (console_widget_) {
        console_widget_->shutdown(editor_settings_);
        WindowManager::remove(console_widget_);
        delete console_widget_;
    }
    // Its widget is the main window's central widget, so it goes before the main window does.
    delete WindowManager::instance();
}

void Presenter::shutdown_components()
{
    if (Selection *selection = Selection::instance())
        delete selection;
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
        user_project_settings_->shutdown(editor_settings_);
        user_project_settings_.reset();
    }
    if (as_manager_) {
        as_manager_->deactivateFileSystemWatcher();
        as_manager_->shutdown();
        as::destroyAssetManager(as_manager_);
        as_manager_ = nullptr;
    }
    depr::g.asset_manager = nullptr;
    engine_file_system_.reset();
    import_system_.reset();
    if (depr::g.settings) {
        apps_utils::shutdownSettings();
        depr::g.settings = nullptr;
    }
}

void Presenter::shutdown_engine()
{
    if (engine_ && editor_logic_)
        engine_->removeEditorLogic(editor_logic_.get());
    Korvane::Engine::shutdown();
    engine_ = nullptr;
    depr::g.editor = nullptr;
    editor_logic_.reset();
    system_proxy_.reset();
}

} // namespace KorvaneEditor
