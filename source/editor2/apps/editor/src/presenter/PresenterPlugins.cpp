/*
 * Startup steps that run once the engine and the editor services exist. Plug-in loading adds a
 * Windows-menu entry for the plug-in manager and clears undo and selection before any plug-in
 * unloads. post_init restores the main window and the dock layout from settings, honours a
 * one-shot request to reopen the last world, and falls back to the default terrain cache directory
 * when the configured one is not writable. It then lets the remaining services finish their setup.
 * Last, it passes startup_folders to the Windows Defender check and releases that helper, after
 * which defender_disabler_ is empty.
 */
#include <presenter/Presenter.h>

#include <help/HelpWindow.h>
#include <platform/WindowsDefenderDisabler.h>
#include <presenter/PhaseClock.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetPaths.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/plugins/PluginManager.h>
#include <editor_core/plugins/PluginPresenter.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingsWindow.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/tools/Presenter.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/undo/UndoPrivate.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/windows/Constants.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/MainMenuInterface.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/windows/Workspace.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWorld.h>

#include <QAction>
#include <QMenu>

namespace KorvaneEditor {

namespace {

// Compared with the type the asset manager reports in post_init; a GUID of any other type is not
// opened as a world.
constexpr int ASSET_TYPE_WORLD = 18;

} // namespace

// The application directory comes first. The data path is added only when it is not nested inside
// it, so for app dir C:/Ed and data C:/Ed/data only C:/Ed is listed. The data path of each
// file-system mount follows, and duplicates are not removed.
Korvane::Vector<QString> Presenter::startup_folders()
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    const QString app_dir = core::getDirectoryPath(QString::fromUtf8(engine->getAppPath()));
    const QString data_path = QString::fromUtf8(engine->getDataPath());
    Korvane::Vector<QString> folders;
    folders.append(app_dir);
    if (!core::isNestedPath(app_dir, data_path))
        folders.append(data_path);
    Korvane::Vector<Korvane::Ptr<Korvane::FileSystemMount>> mounts;
    Korvane::FileSystem::getMounts(mounts);
    for (const Korvane::Ptr<Korvane::FileSystemMount> &mount : mounts)
        folders.append(QString::fromUtf8(mount->getDataPath()));
    return folders;
}

void Presenter::init_plugins()
{
    Korvane::Log::message("\n---- KorvaneEditor Plugins ----\n");
    // Start time for the elapsed milliseconds logged at the end.
    const uint64_t start = Korvane::Time::get();
    // Specs from the default plug-ins directory are read before loadPlugins loads anything.
    PluginManager::loadPluginSpecs({core::getDefaultPluginsDir()});
    PluginManager::loadPlugins();
    // The plug-in presenter is built after loading, with the main window as its parent.
    plugin_presenter_ = std::make_unique<plugins::PluginPresenter>(main_window_);

    auto *main_menu = qobject_cast<MainMenu *>(main_window_->menuBar());
    QMenu *menu = main_menu ? main_menu->findMenu(QString::fromLatin1(Constants::MM_WINDOWS)) : nullptr;
    SOFT_ASSERT(menu);
    auto *plugin_manager = new QAction(tr("Editor Plugin Manager"), this);
    // The action lives on after plugin_presenter_, which shutdown resets, so the lambda checks it
    // first.
    connect(plugin_manager, &QAction::triggered, this, [this] {
        if (plugin_presenter_)
            plugin_presenter_->showPluginsDialog();
    });
    menu->addAction(plugin_manager);
    // Undo steps and selections may point into the plug-in: they go before it does.
    if (PluginManager *plugins = PluginManager::instance()) {
        // shutdown removes this connection with a disconnect before it unloads plug-ins itself, so
        // the handler never runs during teardown.
        connect(plugins, &PluginManager::aboutToBeUnloadedPlugin, this, [] {
            Undo::reset();
            Selection::clear();
        });
    }
    // Elapsed time from start, in milliseconds.
    Korvane::Log::message("KorvaneEditor Plugins initialization: %dms\n\n", elapsedMs(start));
}

void Presenter::post_init()
{
    depr::gui.viewports->postInit();

    WindowsSection &windows = editor_settings_.windows();
    // Stored geometry and layout are used when present; otherwise the workspace defaults apply, as
    // on a first start.
    main_window_->restoreGeometry(windows.mainWindowGeometry.exists() ? windows.mainWindowGeometry.getBytes()
                                                                      : workspace::getDefaultMainWindowGeometry());
    depr::gui.window_manager->restoreState(windows.layout.exists() ? windows.layout.getVariant()
                                                                   : workspace::getDefaultMainWindowLayout());
    depr::gui.main_menu->postInit();

    EditorSection &editor = editor_settings_.editor();
    // A one-shot request (a project switch, say): honoured by this start only.
    const bool reopen_last_world = editor.reopenLastWorld.getBool(false);
    if (reopen_last_world) {
        // Flushed at once, so the cleared flag reaches the file even if this run ends before the
        // settings are saved again.
        editor.reopenLastWorld.set(false);
        editor.reopenLastWorld.file->flush();
    }
    const QString last_world = user_project_settings_->editor().lastWorld.getString();
    // Reopens only when asked, when a path is remembered and when no world is loaded yet.
    if (reopen_last_world && !last_world.isEmpty() && !Korvane::World::isLoaded()) {
        const Korvane::KGUID guid = core::toGUID(last_world);
        // A path that maps to the empty GUID, or to an asset that is not a world, is skipped
        // silently.
        if (guid != Korvane::KGUID::empty && as_manager_->assetType(guid) == ASSET_TYPE_WORLD)
            depr::g.world_controls->openWorld(guid);
    }

    const QString cache_dir = editor.getEditorTerrainCacheDir();
    // The default directory is stored as the user's choice only when it can be written; if that
    // also fails, a second warning follows and the setting is left as it was.
    if (!core::ensureDirWritable(cache_dir)) {
        const QString default_dir = EditorSection::getDefaultCacheDirectory();
        qWarning("%s", qUtf8Printable(tr("Cache directory is not writable: \"%1\". Will use the default cache "
                                         "directory: \"%2\".")
                                          .arg(cache_dir, default_dir)));
        if (core::ensureDirWritable(default_dir))
            editor.setUserTerrainCacheDir(default_dir);
        else
            qWarning("%s", qUtf8Printable(tr("Cache directory is not writable: \"%1\".").arg(default_dir)));
    }
    // Built before the lines above changed what it shows, and perhaps shown already by the layout.
    if (depr::gui.settings_window)
        depr::gui.settings_window->showStoredValues();

    // The remaining services finish in this order; the window manager is marked initialized only
    // after the material editor windows are restored.
    depr::g.cs_manager->postInit();
    tools_presenter_->postInit();
    MaterialGraph::MatGraphManager::get()->postInit();
    MaterialEditor::UIMatGraphManager::get()->restoreWindows(user_project_settings_.get());
    depr::gui.window_manager->setApplicationInitialized();
    depr::g.undo->init();
    depr::g.shortcut_manager->loadPresets();

    // The check runs last, with the folders gathered above, and its helper is freed right after.
    defender_disabler_->checkStartupTime(depr::gui.window_manager, startup_folders());
    defender_disabler_.reset();
}

} // namespace KorvaneEditor
