/*
 * Builds the editor's Qt interface once the engine is running. init_gui creates the window
 * manager, asset browser, inspector, world, materials and properties presenters, console,
 * viewports, menus, tool windows and toolbar. Each part is created after the parts it takes, and
 * KORVANE_ASSERT checks those parts just before use. Many parts are published through the depr::g
 * and depr::gui globals, which later steps and lambdas read. Requests from the window manager go
 * to Presenter's toggle and show slots. Dependency and replace requests from the asset browser,
 * materials, properties and cleaner windows all reach show_asset_dependencies and replace_assets
 * through connectDependencyRequests. The window title follows world dirty state, world init and
 * shutdown, and moves of world assets.
 */
#include <presenter/Presenter.h>

#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/Window.h>
#include <help/AboutWindow.h>
#include <presenter/EngineLoopImpl.h>
#include <presenter/PhaseClock.h>
#include <presenter/SettingsAdapters.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>
#include <tools/randomizer/RandomizerWidget.h>
#include <tracker/Tracker.h>
#include <video_grabber/VideoGrabberForm.h>
#include <video_grabber/VideoGrabberState.h>

#include <apps_utils/DependenciesPresenterSettings.h>
#include <packages/PackageActions.h>
#include <packages/addon/Presenter.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/curves/CurveEditorManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/inspector/InspectorPrivate.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/light_baking/LightBakingWatcher.h>
#include <editor_core/light_baking/LightBakingWidget.h>
#include <editor_core/manipulators/EditorManipulators.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/nodes/Creators.h>
#include <editor_core/nodes/CustomUiRegistry.h>
#include <editor_core/nodes/NodeReferenceControls.h>
#include <editor_core/nodes/NodeViewFactory.h>
#include <editor_core/plugins/PluginPresenter.h>
#include <editor_core/properties/Presenter.h>
#include <editor_core/properties/PropertyNotifier.h>
#include <editor_core/renamer/Presenter.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingsWindow.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/splines/SplinesControls.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/tools/LightBakingToolWidget.h>
#include <editor_core/tools/Presenter.h>
#include <editor_core/tools/ToolBarManager.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/vr/VRPresenter.h>
#include <editor_core/widgets/GroupWrapperWidget.h>
#include <editor_core/windows/Constants.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/MainMenuInterface.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/WorldControls.h>
#include <editor_core/world_presenter/NodeExtensions.h>
#include <editor_core/world_presenter/Presenter.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace KorvaneEditor {

namespace {

// The asset type code of worlds.
constexpr int ASSET_TYPE_WORLD = 18;

// The parameters windows' hold on the selection, for the asset browsers. The inspector is made
// after the asset browsers, so until then there is nothing to lock.
class InspectorInterfaceImpl : public as::Presenter::InspectorInterface
{
public:
    // The class stores a reference to the owner's unique_ptr rather than its pointer. That way the
    // inspector created later in init_gui is seen once it exists, but the owning Presenter must
    // outlive this object.
    explicit InspectorInterfaceImpl(const std::unique_ptr<depr::InspectorPrivate> &inspector)
        : inspector_(inspector)
    {
    }

    Korvane::Vector<QWidget *> lockSelection() override
    {
        // Before the inspector exists, the result is an empty list and nothing is locked.
        return inspector_ ? inspector_->lockSelection() : Korvane::Vector<QWidget *>();
    }

    void unlockSelection(const Korvane::Vector<QWidget *> &locked) override
    {
        // A null inspector makes the unlock a no-op, which matches the empty list returned by
        // lockSelection.
        if (inspector_)
            inspector_->unlockSelection(locked);
    }

private:
    const std::unique_ptr<depr::InspectorPrivate> &inspector_;
};

QString engineDataPath()
{
    // This needs an initialized engine; init_gui runs after init_engine has succeeded.
    return QString::fromUtf8(Korvane::Engine::get()->getDataPath());
}

// The material graph windows' hold on the GPU: every picture the editor draws stops, the
// headset's too.
using GuidList = Korvane::Vector<Korvane::KGUID>;

// Hands a window's three dependency requests and its replace request to the presenter.
template <class Sender>
void connectDependencyRequests(Presenter *presenter, Sender *sender, void (Sender::*who_uses)(const GuidList &),
                               void (Sender::*nodes_use)(const GuidList &), void (Sender::*used)(const GuidList &),
                               void (Sender::*replace)(const GuidList &))
{
    // Each lambda captures the raw presenter. Using presenter as the context object drops the
    // connection when the presenter is destroyed.
    QObject::connect(sender, who_uses, presenter,
                     [presenter](const GuidList &guids) { presenter->show_asset_dependencies(Presenter::UsingThisOne, guids); });
    QObject::connect(sender, nodes_use, presenter, [presenter](const GuidList &guids) {
        presenter->show_asset_dependencies(Presenter::NodesUsingThisOne, guids);
    });
    QObject::connect(sender, used, presenter,
                     [presenter](const GuidList &guids) { presenter->show_asset_dependencies(Presenter::Used, guids); });
    // Replace requests need no mode, so they go straight to the slot.
    QObject::connect(sender, replace, presenter, &Presenter::replace_assets);
}

// The same requests of the materials and properties windows, and their package export, made
// direct with the sending window as context.
void connectAssetRequests(Presenter *presenter, prop::AssetRequests *requests)
{
    using R = prop::AssetRequests;
    connectDependencyRequests(presenter, requests, &R::showAssetsUsingThisOneRequest, &R::showNodesUsingThisOneRequest,
                              &R::showAssetsUsedRequest, &R::replaceAssetLinksRequest);
    // The requests object itself is the context. With DirectConnection, the export runs
    // immediately in the emitting thread, and the connection dies along with the window. The
    // second argument to export_package is left empty.
    QObject::connect(
        requests, &R::exportAsPackageRequest, requests,
        [presenter](const GuidList &guids) { presenter->export_package(guids, {}); }, Qt::DirectConnection);
}

// This pauses or resumes every editor viewport together with the VR presenter. vr is null when VR
// was not initialized.
void pauseRendering(bool paused, vr::VRPresenter *vr)
{
    if (paused) {
        depr::gui.viewports->pauseAllViewports();
        if (vr)
            vr->pauseRender();
    } else {
        depr::gui.viewports->startAllViewports();
        if (vr)
            vr->startRender();
    }
}

} // namespace

void Presenter::init_gui()
{
    Korvane::Log::message("\n---- KorvaneEditor GUI Components ----\n");
    // The start time is used for the duration logged at the end.
    const uint64_t start = Korvane::Time::get();
    console_widget_->init(editor_settings_);
    // This must come before init_gui_asset_browser, which asserts depr::gui.window_manager and
    // passes it on.
    init_window_manager();
    // dir_icons_ must exist before the asset browser, which asserts it.
    dir_icons_ = std::make_unique<as::DirIconStorage>();
    init_gui_asset_browser();
    custom_ui_registry_ = std::make_unique<CustomUiRegistry>();
    // The parameter is copied into the lambda, and its current value is read on each call, falling
    // back to false.
    ConfigParameter advanced_view = editor_settings_.editor().advancedNodeView;
    node_view_factory_ = std::make_unique<NodeViewFactory>(
        custom_ui_registry_.get(), editor_logic_.get(), [advanced_view] { return advanced_view.getBool(false); },
        node_icon_provider_.get(), depr::g.node_refs_controls);

    // These are the inspector's constructor inputs. Most were made earlier in startup;
    // as_presenter_ was made just above.
    KORVANE_ASSERT(depr::g.cs_manager);
    KORVANE_ASSERT(as_manager_);
    KORVANE_ASSERT(as_presenter_);
    KORVANE_ASSERT(depr::g.shortcut_manager);
    KORVANE_ASSERT(user_project_settings_);
    KORVANE_ASSERT(async_file_loader_);
    KORVANE_ASSERT(node_view_factory_);
    KORVANE_ASSERT(preview_manager_);
    inspector_ = std::make_unique<depr::InspectorPrivate>(
        depr::g.cs_manager, as_manager_, as_presenter_.get(), &editor_settings_, depr::g.shortcut_manager,
        user_project_settings_.get(), async_file_loader_.get(), node_view_factory_.get(), node_icon_provider_.get(),
        preview_manager_.get());
    // The engine loop adapter is created here because the world presenter takes it by reference.
    engine_loop_ = std::make_unique<EngineLoopImpl>(this);
    world_settings_ = std::make_unique<WorldSettingsImpl>(*user_project_settings_, editor_settings_);
    world_presenter_ = std::make_unique<world::Presenter>(*world_settings_, main_window_, tbb::Queue::instance(),
                                                          *engine_loop_, editor_logic_.get(), as_manager_,
                                                          node_icon_provider_.get(), depr::g.shortcut_manager);
    // creators_ is dereferenced only when a menu is filled, not while the connection is made.
    connect(world_presenter_.get(), &world::Presenter::fillNodeCreationMenu, this,
            [this](QMenu *menu, bool in_world_window) { creators_->createMenu(menu, in_world_window); });
    // The world presenter is published for code that reaches it through depr::gui.
    depr::gui.world_presenter = world_presenter_.get();
    node_extensions_ = std::make_unique<world::NodeExtensions>(editor_logic_.get());
    node_extensions_->init();
    // Materials and properties both assert as_presenter_, so they come after
    // init_gui_asset_browser.
    init_gui_materials();
    init_gui_properties();

    console_widget_->setWindowTitle(tr("Console"));
    console_widget_->setObjectName(QStringLiteral("console_w"));
    WindowManager::add(console_widget_, WindowManager::BottomDockArea);
    // tracker_ was created in init_engine, and its init needs as_manager_ and the editor logic.
    tracker_->init(as_manager_, editor_logic_.get());

    // The viewports must exist before initFactory, which asserts depr::gui.viewports.
    init_gui_viewports();
    init_gui_viewports_overlays();
    KORVANE_ASSERT(editor_logic_);
    KORVANE_ASSERT(spline_controls_);
    KORVANE_ASSERT(depr::gui.viewports);
    custom_ui_registry_->initFactory(editor_logic_.get(), spline_controls_.get(), depr::gui.viewports,
                                     node_icon_provider_.get());
    init_gui_precompile_all_shaders_watcher();
    init_gui_shaders_compilation_watcher();
    init_gui_thumbnails_generation_watcher();
    init_gui_light_baking_watcher();
    init_gui_light_meter_overlay();
    init_gui_texture_screen_density_overlay();

    // The manipulators are published globally before init_gui_tools, which asserts
    // depr::g.manipulators.
    depr::g.manipulators = new manipulators::EditorManipulators(main_window_);
    depr::g.manipulators->initComponent();

    // The addon presenter must exist before init_gui_packages_menu, which connects a menu action
    // to it.
    addon_presenter_ = std::make_unique<pkg::addon::Presenter>(depr::g.asset_manager, depr::g.thumbnails,
                                                               depr::gui.main_window, console_widget_, editor_settings_);
    // The plug-in presenter is made by the later plug-in phase: read when the request comes.
    connect(addon_presenter_.get(), &pkg::addon::Presenter::showPlugin, this, [this] {
        if (plugin_presenter_)
            plugin_presenter_->showPluginsDialog();
    });

    // creators_ is read when the menu asks to be filled, so it is not dereferenced during setup.
    main_menu_ = new MainMenu(main_window_);
    connect(main_menu_, &MainMenu::fillNodeCreationMenu, this,
            [this](QMenu *menu) { creators_->createMenu(menu, false); });
    main_menu_->init();
    main_window_->setMenuBar(main_menu_);
    // The global menu interface is parented to main_menu_.
    depr::gui.main_menu = new MainMenuInterface(main_menu_, user_project_settings_.get(), main_menu_);
    // This needs main_menu_ to have been initialized and set as the menu bar, since it looks up
    // the packages menu there.
    init_gui_packages_menu();

    about_window_ = new AboutWindow(main_window_);

    KORVANE_ASSERT(depr::g.asset_manager);
    KORVANE_ASSERT(depr::g.asset_presenter);
    KORVANE_ASSERT(user_project_settings_);
    KORVANE_ASSERT(preview_manager_);
    // The settings window takes the global asset manager and presenter that init_gui_asset_browser
    // has just published.
    SettingsWindow *settings_window = new SettingsWindow(depr::g.asset_manager, depr::g.asset_presenter,
                                                         user_project_settings_.get(), main_window_);
    depr::gui.settings_window = settings_window;
    WindowManager::add(settings_window, WindowManager::FloatingToolWindow);
    settings_window->init(depr::g.shortcut_manager, &editor_settings_, dependencies_settings_.get(),
                          depr::g.world_controls, editor_logic_.get(), async_file_loader_.get(), preview_manager_.get());

    curve_editor_manager_->init(depr::g.shortcut_manager);
    CurveEditor::Manager *curves = curve_editor_manager_.get();
    // Removals of nodes, materials and properties are passed to the curve editor manager.
    connect(editor_logic_.get(), &EditorLogic::onNodeRemoved, curves, &CurveEditor::Manager::removedNode);
    connect(editor_logic_.get(), &EditorLogic::onMaterialRemoved, curves, &CurveEditor::Manager::removedMaterial);
    connect(editor_logic_.get(), &EditorLogic::onPropertyRemoved, curves, &CurveEditor::Manager::removedProperty);

    auto *impostor_grabber = new ImpostorGrabberWindow(main_window_);
    depr::gui.impostor_grabber = impostor_grabber;
    impostor_grabber->restoreSettings(editor_settings_);
    WindowManager::add(impostor_grabber, WindowManager::FloatingToolWindow);

    randomizer_ = new RandomizerWidget(main_window_);
    WindowManager::add(randomizer_, WindowManager::FloatingToolWindow);

    init_gui_renamer();
    init_gui_light_baking();
    init_gui_tools();

    // The data path is read from the engine again here. The cleaner's dependency requests are
    // routed like the asset browser's.
    cleaner_window_ = new cleaner::CleanerWindow(as_manager_, depr::g.thumbnails, dir_icons_.get(),
                                                  dependencies_presenter_.get(), main_window_, depr::g.world_controls,
                                                  Korvane::Engine::get()->getDataPath(), main_window_);
    WindowManager::add(cleaner_window_, WindowManager::FloatingToolWindow);
    connectDependencyRequests(this, cleaner_window_.data(), &cleaner::CleanerWindow::showWhoUsesAssets,
                              &cleaner::CleanerWindow::showWhatNodesUseAssets, &cleaner::CleanerWindow::showWhatAssetsUsed,
                              &cleaner::CleanerWindow::replaceAssets);

    video_grabber_form_ = new VideoGrabberForm(video_grabber_state_, as_manager_, depr::gui.viewports, main_window_);
    WindowManager::add(video_grabber_form_, WindowManager::FloatingToolWindow);
    video_grabber_form_->init();

    content_profiler_ = new prof::Window(as_manager_, depr::g.thumbnails, main_window_);
    content_profiler_->init(this, editor_settings_);
    WindowManager::add(content_profiler_, WindowManager::FloatingToolWindow);
    // The action is parented to the content profiler. It is registered by name so a shortcut can
    // trigger it.
    auto *texture_profiler = new QAction(content_profiler_);
    connect(texture_profiler, &QAction::triggered, this, [this] { toggleTextureProfiler(); });
    depr::g.shortcut_manager->registerAction(QStringLiteral("toggle_texture_profiler_window"), texture_profiler);

    init_build_tool();

    init_gui_window_title();
    init_gui_add_menu_creators();

    // The VR presenter is created only when VR is initialized; otherwise it stays null and
    // pauseRendering skips it.
    if (vr::VRPresenter::isVRInitialized())
        vr_presenter_ = std::make_unique<vr::VRPresenter>(editor_logic_.get());
    // The material graph manager gets a callback that pauses or resumes all rendering. The lambda
    // reads vr_presenter_ at call time.
    MaterialEditor::UIMatGraphManager::get()->init(
        [this](bool paused) { pauseRendering(paused, vr_presenter_.get()); });
    // When the C# manager is initialized, the showEngineViewport menu item is removed.
    if (depr::g.cs_manager->initialized())
        main_menu_->removeItem(QStringLiteral("showEngineViewport"));
    Korvane::Log::message("KorvaneEditor GUI Components initialization: %dms\n\n", elapsedMs(start));
}

void Presenter::init_window_manager()
{
    // The window manager is not stored. It has this as its owner, and the rest of the code reaches
    // it through depr::gui.window_manager.
    new WindowManager(this);
    main_window_->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    // depr::gui.window_manager is read right after construction, both for the central widget and
    // for the connections below.
    main_window_->setCentralWidget(depr::gui.window_manager);

    using W = wm::WindowManagerPrivate;
    W *window_manager = depr::gui.window_manager;
    // Each window-manager request goes to the Presenter slot of the same name.
    connect(window_manager, &W::addParameters, this, &Presenter::addParameters);
    connect(window_manager, &W::showParameters, this, &Presenter::showParameters);
    connect(window_manager, &W::hideParameters, this, &Presenter::hideParameters);
    connect(window_manager, &W::addAssetBrowser, this, &Presenter::addAssetBrowser);
    connect(window_manager, &W::toggleSettings, this, &Presenter::toggleSettings);
    connect(window_manager, &W::toggleNodes, this, &Presenter::toggleNodes);
    connect(window_manager, &W::toggleMaterials, this, &Presenter::toggleMaterials);
    connect(window_manager, &W::toggleProperties, this, &Presenter::toggleProperties);
    connect(window_manager, &W::toggleConsole, this, &Presenter::toggleConsole);
    connect(window_manager, &W::toggleImpostorGrabber, this, &Presenter::toggleImpostorGrabber);
    connect(window_manager, &W::toggleRandomizer, this, &Presenter::toggleRandomizer);
    connect(window_manager, &W::toggleBatchRename, this, &Presenter::toggleBatchRename);
    connect(window_manager, &W::toggleLightBaking, this, &Presenter::toggleLightBaking);
    connect(window_manager, &W::toggleAbout, this, &Presenter::toggleAbout);
    connect(window_manager, &W::toggleEngineViewport, this, &Presenter::toggleEngineViewport);
    connect(window_manager, &W::showEditorViewport, this, &Presenter::showEditorViewport);
    connect(window_manager, &W::hideEditorViewport, this, &Presenter::hideEditorViewport);
    connect(window_manager, &W::addEditorViewport, this, &Presenter::addEditorViewport);
    connect(window_manager, &W::toggleTracker, this, &Presenter::toggleTracker);
    connect(window_manager, &W::toggleCleaner, this, &Presenter::toggleCleaner);
    connect(window_manager, &W::toggleTerravok, this, &Presenter::toggleTerravok);
    connect(window_manager, &W::toggleVideoGrabber, this, &Presenter::toggleVideoGrabber);
    connect(window_manager, &W::toggleContentProfiler, this, &Presenter::toggleContentProfiler);
    connect(window_manager, &W::openHelp, this, &Presenter::openHelp);
    connect(window_manager, &W::resetWindowsLayout, this, &Presenter::resetWindowsLayout);
}

void Presenter::init_gui_asset_browser()
{
    // The wrapper is released into the as::Presenter constructor, so this unique_ptr no longer
    // owns it afterwards.
    auto inspector = std::make_unique<InspectorInterfaceImpl>(inspector_);
    KORVANE_ASSERT(as_manager_);
    KORVANE_ASSERT(depr::g.thumbnails);
    KORVANE_ASSERT(depr::g.shortcut_manager);
    KORVANE_ASSERT(depr::g.node_controls);
    KORVANE_ASSERT(depr::g.node_refs_controls);
    KORVANE_ASSERT(depr::gui.window_manager);
    as_presenter_ = std::make_unique<as::Presenter>(as_manager_, depr::g.thumbnails, depr::g.shortcut_manager,
                                                    depr::g.node_controls, depr::g.node_refs_controls,
                                                    editor_settings_.assets(), inspector.release(),
                                                    depr::gui.window_manager, engineDataPath());
    KORVANE_ASSERT(user_project_settings_);
    KORVANE_ASSERT(dir_icons_);
    as_presenter_->init(main_window_, user_project_settings_.get(), dir_icons_.get());
    // The asset browser's replace request maps to replaceAssetsAndRuntimes.
    connectDependencyRequests(this, as_presenter_.get(), &as::Presenter::showWhoUsesAssets,
                              &as::Presenter::showWhatNodesUseAssets, &as::Presenter::showWhatAssetsUsed,
                              &as::Presenter::replaceAssetsAndRuntimes);
    connect(as_presenter_.get(), &as::Presenter::activateAsset, this, &Presenter::activate_asset);
    connect(as_presenter_.get(), &as::Presenter::exportPackage, this, &Presenter::export_package);
    // Names for C# component assets are checked by rename_asset_handle.
    as_presenter_->addAssetNameValidator(as::CSHARP_COMPONENT, [this](const as::Asset &asset, const QString &name) {
        return rename_asset_handle(asset, name);
    });
    // mat_presenter_'s save-path lambda and later tools read this global.
    depr::g.asset_presenter = as_presenter_.get();
}

void Presenter::init_gui_materials()
{
    // This must be called only once, and only after the asset browser exists.
    KORVANE_ASSERT(as_presenter_ && !mat_presenter_);
    KORVANE_ASSERT(depr::g.thumbnails && editor_logic_ && as_manager_ && depr::g.shortcut_manager &&
                   user_project_settings_);
    // A fresh ThumbnailProvider wraps the global thumbnails and is passed to the materials
    // presenter.
    auto *thumbnails = new ThumbnailProvider();
    thumbnails->init(depr::g.thumbnails);
    mat_presenter_ = std::make_unique<mat::Presenter>(
        editor_logic_.get(), as_manager_, as_presenter_.get(), depr::g.shortcut_manager, main_window_,
        user_project_settings_.get(), thumbnails, [] { return depr::g.asset_presenter->getCurrentSavePath(); });
    connectAssetRequests(this, mat_presenter_.get());
    connect(mat_presenter_.get(), &mat::Presenter::activateMaterialRequest, this,
            &Presenter::open_base_material_graph);
}

void Presenter::init_gui_properties()
{
    // This must be called only once, and only after the asset browser exists.
    KORVANE_ASSERT(as_manager_ && as_presenter_ && depr::g.shortcut_manager && !prop_presenter_);
    prop_presenter_ = std::make_unique<prop::Presenter>(as_manager_, as_presenter_.get(), depr::g.shortcut_manager);
    prop::PropertyNotifier *notifier = prop_notifier_.get();
    prop::Presenter *properties = prop_presenter_.get();
    // Every notifier signal is forwarded before the presenter is initialized, so no change is
    // missed once init runs.
    connect(notifier, &prop::PropertyNotifier::added, properties, &prop::Presenter::added);
    connect(notifier, &prop::PropertyNotifier::removed, properties, &prop::Presenter::removed);
    connect(notifier, &prop::PropertyNotifier::moved, properties, &prop::Presenter::moved);
    connect(notifier, &prop::PropertyNotifier::changed, properties, &prop::Presenter::changed);
    connect(notifier, &prop::PropertyNotifier::reloaded, properties, &prop::Presenter::reloaded);
    connect(notifier, &prop::PropertyNotifier::replaced, properties, &prop::Presenter::replaced);
    connect(notifier, &prop::PropertyNotifier::reparented, properties, &prop::Presenter::reparented);
    prop_presenter_->init(main_window_);
    // The properties presenter shares the materials presenter's request routing.
    connectAssetRequests(this, prop_presenter_.get());
}

void Presenter::init_gui_packages_menu()
{
    QMenu *menu = main_menu_->findMenu(QString::fromLatin1(Constants::MM_PACKAGES));
    SOFT_ASSERT(menu);
    connect(menu->addAction(tr("Import Package")), &QAction::triggered, this,
            [] { pkg::importPackages(depr::gui.main_window, depr::g.asset_presenter); });
    connect(menu->addAction(tr("Export Package")), &QAction::triggered, this, [this] {
        // Export from the menu starts with empty lists.
        pkg::exportPackage(as_manager_, depr::g.thumbnails, dependencies_presenter_.get(), main_window_, {}, {});
    });
    connect(menu->addAction(tr("Cratehold Package History")), &QAction::triggered, addon_presenter_.get(),
            &pkg::addon::Presenter::showWindow);
}

void Presenter::init_gui_renamer()
{
    // All four presenters' batch rename requests open the same renamer.
    renamer_presenter_ = std::make_unique<renamer::Presenter>(main_window_);
    connect(world_presenter_.get(), &world::Presenter::batchRenameRequest, this, &Presenter::toggleBatchRename);
    connect(mat_presenter_.get(), &mat::Presenter::batchRenameRequest, this, &Presenter::toggleBatchRename);
    connect(prop_presenter_.get(), &prop::Presenter::batchRenameRequest, this, &Presenter::toggleBatchRename);
    connect(as_presenter_.get(), &as::Presenter::batchRenameRequest, this, &Presenter::toggleBatchRename);

    using Name = renamer::Presenter::NameFunction;
    // The renamer's kinds: 0 world nodes, 1 materials, 2 properties, 3 assets.
    world::Presenter *nodes = world_presenter_.get();
    // A node's name is no file's: any name it takes.
    renamer_presenter_->registerSelection(SelectorType(0), [nodes](const Name &name) {
        nodes->batchRenameTriggered(name);
        return QStringList();
    });
    prop::Presenter *properties = prop_presenter_.get();
    renamer_presenter_->registerSelection(
        SelectorType(2), [properties](const Name &name) { return properties->batchRenameTriggered(name); });
    mat::Presenter *materials = mat_presenter_.get();
    renamer_presenter_->registerSelection(
        SelectorType(1), [materials](const Name &name) { return materials->batchRenameTriggered(name); });
    as::Presenter *assets = as_presenter_.get();
    renamer_presenter_->registerSelection(
        SelectorType(3), [assets](const Name &name) { return assets->batchRenameTriggered(name); });
    // The renamer's saved parameters come from the user project settings.
    renamer_presenter_->loadParams(user_project_settings_->editor().batchRename.getVariantHash());
}

void Presenter::init_gui_light_baking()
{
    const EditorSection &editor = editor_settings_.editor();
    NodeReferenceControls *references = depr::g.node_refs_controls;
    auto *light_baking = new LightBakingWidget(
        [&editor] { return Korvane::String(editor.getEditorCacheDir().toUtf8().constData()); },
        [references](const Korvane::Ptr<Korvane::Node> &node) { return references->isEditedReferenceFromHierarchy(node); },
        main_window_);
    depr::gui.light_baking = light_baking;

    // The light baking widget is updated on each editor update.
    connect(editor_logic_.get(), &EditorLogic::onUpdate, light_baking, &LightBakingWidget::update);
    LightBakingTool::Watcher *watcher = light_baking_watcher_.get();
    connect(watcher, &LightBakingTool::Watcher::onProgressChanged, light_baking, &LightBakingWidget::updateProgress);
    WorldControls *world_controls = depr::g.world_controls;
    connect(watcher, &LightBakingTool::Watcher::onStatusChanged, world_controls, [world_controls](bool baking) {
        // When a bake stops and the widget holds a result, the world is marked dirty so the result
        // can be saved.
        if (!baking && depr::gui.light_baking && depr::gui.light_baking->hasResult())
            world_controls->setWorldDirty();
    });
    // A bake over a world that changes under it would bake the old world: stop it.
    connect(Undo::instance(), &Undo::worldModified, light_baking, [world_controls, light_baking] {
        // This only acts when a world is loaded and a bake is running.
        if (world_controls->isWorldLoaded() && Korvane::BakeLighting::isBaking())
            light_baking->start_stop_clicked(LightBakingWidget::BakeAll);
    });
    WindowManager::add(light_baking, WindowManager::FloatingToolWindow);
}

void Presenter::init_gui_tools()
{
    // These are the tools presenter's inputs. Most were published earlier in init_gui or before
    // it.
    KORVANE_ASSERT(user_project_settings_ && depr::g.editor && depr::g.thumbnails && depr::g.asset_presenter &&
                   depr::g.asset_manager && depr::g.node_refs_controls && depr::g.manipulators && depr::gui.viewports &&
                   depr::g.cs_manager && depr::gui.main_window && depr::g.world_controls && depr::g.shortcut_manager &&
                   async_file_loader_ && file_cacher_ && preview_manager_);
    tools_presenter_ = std::make_unique<tools::Presenter>(
        &editor_settings_, user_project_settings_.get(), depr::g.editor, depr::g.thumbnails, depr::g.asset_presenter,
        depr::g.asset_manager, depr::g.node_refs_controls, depr::g.manipulators, depr::gui.viewports,
        depr::g.cs_manager, depr::gui.main_window, depr::g.world_controls, depr::g.shortcut_manager,
        async_file_loader_.get(), file_cacher_.get(), node_icon_provider_.get(), preview_manager_.get(),
        depr::g.node_controls, this);
    tools_presenter_->init();

    QToolBar *tool_bar = tools::ToolBarManager::getToolBar();
    // The toolbar must not have a name yet; after this call it does, so init_gui_tools runs once
    // per toolbar.
    KORVANE_ASSERT(tool_bar->objectName().isEmpty());
    tool_bar->setObjectName(QString::fromLatin1(Constants::MT_TOOLS));
    main_window_->addToolBar(tool_bar);

    auto *light_baking_tool = new tools::LightBakingToolWidget();
    tools::ToolBarManager::addWidget(2, QStringLiteral("light_backing_tool_widget"), light_baking_tool, QString());
    connect(light_baking_watcher_.get(), &LightBakingTool::Watcher::onStatusChanged, light_baking_tool,
            &tools::LightBakingToolWidget::update);
    // The build button drives the widget published by init_gui_light_baking, which must therefore
    // run first.
    connect(light_baking_tool, &tools::LightBakingToolWidget::onPressedBuild, depr::gui.light_baking,
            &LightBakingWidget::toggleBaking);
    connect(light_baking_tool, &tools::LightBakingToolWidget::onPressedOptions, this, &Presenter::toggleLightBaking);

    auto *precompile_wrapper = new GroupWrapperWidget();
    auto *precompile = new QToolButton();
    precompile->setText(tr("Precompile All Shaders"));
    precompile->setObjectName(QStringLiteral("ToolbarButton"));
    precompile->setToolTip(tr(
        "<p>Toggles forced compilation of all shaders in your project on and off.</p><p><font color=\"#ff887f\">"
        "<b>WARNING!</b></font> <b>Shader cache is required for optimum and stable performance. Disabling cache "
        "generation, results in a large number of spikes at run time!</b></p><p>Performance measurement without "
        "the completely generated shaders cache makes no sense!</p><p>You can temporarily disable this option, but "
        "be sure to enable it again before handing over the final build to your customers. Remember, shaders cache "
        "is generated only once, a shader already cached won't be re-compiled again.</p><p>You can also enable "
        "additional shader cache generation when creating the final build via the <b>Create Build</b> tool.</p>"));
    precompile->setCheckable(true);
    precompile_wrapper->addWidget(precompile);
    tools::ToolBarManager::addWidget(2, QStringLiteral("precompile_wrapper"), precompile_wrapper, QString());

    // The parameter is copied into both lambdas below.
    const ConfigParameter flag = editor_settings_.editor().precompileAllShaders;
    // Toggling the button writes the setting.
    connect(precompile, &QToolButton::toggled, this, [flag](bool checked) { flag.set(checked); });
    // The flag changes elsewhere too (the pop-up, the settings window): follow it without
    // writing it back.
    connect(editor_logic_.get(), &EditorLogic::onUpdate, precompile, [flag, precompile] {
        // On each editor update the button is synced to the setting, which defaults to true when
        // unset.
        const bool precompile_all = flag.getBool(true);
        if (precompile->isChecked() != precompile_all) {
            // The blocker stops toggled from firing, so the sync does not write the value back
            // into the setting.
            const QSignalBlocker blocker(precompile);
            precompile->setChecked(precompile_all);
        }
    });
}

void Presenter::init_gui_window_title()
{
    // Dirty-state changes, engine init and world init refresh the title with true; world shutdown
    // passes false.
    connect(depr::g.world_controls, &WorldControls::dirtyStateChanged, main_window_,
            [this] { update_window_title(true); });
    connect(editor_logic_.get(), &EditorLogic::onInit, main_window_, [this] { update_window_title(true); });
    connect(editor_logic_.get(), &EditorLogic::onWorldInit, main_window_, [this] { update_window_title(true); });
    connect(editor_logic_.get(), &EditorLogic::onWorldShutdown, main_window_, [this] { update_window_title(false); });
    connect(as_manager_, &as::AssetManager::moved, main_window_, [this](const Korvane::KGUID &guid) {
        // Only moves of world assets (type 18) update the title.
        if (as_manager_->asset(guid).getType() == ASSET_TYPE_WORLD)
            update_window_title(true);
    });
    // The title is set once at startup with false, before any world events arrive.
    update_window_title(false);
}

} // namespace KorvaneEditor
