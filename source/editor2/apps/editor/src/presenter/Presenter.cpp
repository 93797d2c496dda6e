/*
 * Brings the editor up phase by phase, times each phase on the engine clock and logs the figures,
 * and registers the meta-types the editor's signals carry. The constructor makes the presenter the
 * application's event filter and publishes the main window through the global GUI state; the
 * destructor undoes both. init runs the splash, engine, settings and assets, auxiliary systems,
 * GUI, plug-ins, frame timer and a first frame in that order. If the engine or the assets fail,
 * init takes the splash down, shows a critical message and returns false. The frame timer starts
 * ticking only after the main window shows and the splash closes.
 */
#include <presenter/Presenter.h>

#include <app/BuildInfo.h>
#include <build_tool/Presenter.h>
#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/Window.h>
#include <help/AboutWindow.h>
#include <help/HelpWindow.h>
#include <platform/WindowsDefenderDisabler.h>
#include <presenter/EngineLoopImpl.h>
#include <presenter/PhaseClock.h>
#include <presenter/Splash.h>
#include <splash/SplashWidget.h>
#include <tools/randomizer/RandomizerWidget.h>
#include <tools/watchers/PrecompileAllShadersWatcher.h>
#include <tools/watchers/ShadersCompilationWatcher.h>
#include <tools/watchers/ThumbnailsGenerationWatcher.h>
#include <tracker/Tracker.h>
#include <video_grabber/ProjectPreviewGrabber.h>
#include <video_grabber/VideoGrabberController.h>
#include <video_grabber/VideoGrabberForm.h>
#include <video_grabber/VideoGrabberState.h>

#include <apps_utils/DependenciesPresenterSettings.h>
#include <packages/addon/Presenter.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetOperationCheckers.h>
#include <editor_core/assets/ImportSystem.h>
#include <editor_core/assets/ImportSystemInterface.h>
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/core/MetaTypes.h>
#include <editor_core/curves/CurveEditorManager.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/files/AsyncEngineFileLoader.h>
#include <editor_core/files/FileCacher.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/inspector/InspectorPrivate.h>
#include <editor_core/light_baking/LightBakingWatcher.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/nodes/Creators.h>
#include <editor_core/nodes/CustomUiRegistry.h>
#include <editor_core/nodes/NodeControls.h>
#include <editor_core/nodes/NodeIconProvider.h>
#include <editor_core/nodes/NodeIconStorage.h>
#include <editor_core/nodes/NodeParametersResetter.h>
#include <editor_core/nodes/NodeViewFactory.h>
#include <editor_core/plugins/PluginManager.h>
#include <editor_core/plugins/PluginPresenter.h>
#include <editor_core/preview/PreviewManager.h>
#include <editor_core/preview/PreviewSettingsInterface.h>
#include <editor_core/properties/Presenter.h>
#include <editor_core/properties/PropertyNotifier.h>
#include <editor_core/renamer/Presenter.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/splines/SplinesControls.h>
#include <editor_core/timers/Timer.h>
#include <editor_core/tools/Presenter.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/viewports/ViewportsOverlays.h>
#include <editor_core/vr/VRPresenter.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/IWorldSettings.h>
#include <editor_core/world/WorldControls.h>
#include <editor_core/world_presenter/NodeExtensions.h>
#include <editor_core/world_presenter/Presenter.h>

#include <os/Process.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneTime.h>

#include <QAction>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>

namespace KorvaneEditor {

namespace {

// The types that the editor's queued signals and variants carry.
void registerMetaTypes()
{
    // The engine's and core's own registrations come first, then the pointer and enum types the
    // editor passes.
    Korvane::registerQtMetaTypes();
    core::registerQtMetaTypes();
    qRegisterMetaType<PluginInfo *>("KorvaneEditor::PluginInfo*");
    qRegisterMetaType<QAction *>("QAction*");
    qRegisterMetaType<QMenu *>("QMenu*");
    qRegisterMetaType<ViewportWindowScene *>("ViewportWindowScene*");
    qRegisterMetaType<as::ActionType>("as::ActionType");
    qRegisterMetaType<Qt::ApplicationState>("Qt::ApplicationState");
}

} // namespace

// app is both the Qt parent and the filtered object. editor_settings must not be null, because it
// is dereferenced and kept as a reference.
Presenter::Presenter(QObject *app, View *main_window, EditorSettings *editor_settings)
    : QObject(app)
    , app_(app)
    , main_window_(main_window)
    , editor_settings_(*editor_settings)
{
    // Registered before anything can queue a signal carrying these types.
    registerMetaTypes();
    // From here until destruction, every event the application dispatches passes eventFilter
    // first.
    app_->installEventFilter(this);
    // Windows created later find the main window through this global.
    depr::gui.main_window = main_window_;
}

Presenter::~Presenter()
{
    // Removed first, so no further event is routed to eventFilter while the presenter is being
    // torn down.
    app_->removeEventFilter(this);
    // The main window outlives no presenter: windows made later must not find it.
    if (depr::gui.main_window == main_window_)
        depr::gui.main_window = nullptr;
}

bool Presenter::init(int argc, char **argv)
{
    // What the process did before (loading its libraries, the application's set-up).
    const int process_ms = os::processAgeMs();
    // start spans the whole of init and feeds the total in the last timing line.
    const uint64_t start = Korvane::Time::get();
    init_splash(main_window_->windowTitle());
    // elapsedMs truncates. For example, a delta of 2,999 clock units gives 2,999,000 / 1,000,000 =
    // 2 ms.
    const int splash_ms = elapsedMs(start);
    // A fresh start point, so engine_ms leaves out the splash's wait for its first paint.
    const uint64_t engine_start = Korvane::Time::get();
    if (!init_engine(argc, argv)) {
        // Nothing of the editor can run without the engine. The splash goes first, at once: the
        // start is over, the main window never comes, and the message is all there is to see.
        finishSplash(nullptr);
        core::MessageBox::critical(nullptr, tr("KorvaneEditor"),
                                   tr("The engine could not start, so the editor has to close. Check that the "
                                      "project's data folder exists and can be read; the engine log tells more."));
        // Returned before the banner, so a failed start logs no editor timing lines.
        return false;
    }
    const int engine_ms = elapsedMs(engine_start);

    // Reached only after a successful engine start.
    Korvane::Log::message("---- KorvaneEditor ----\n");
    Korvane::Log::message("Version: %s %s-%s %s (%s SDK)\n", APPLICATION_VERSION, VERSION_TAG, BUILD_REVISION, BUILD_DATE,
                          SDK_VERSION);
    Korvane::Log::message("Binary: %s %s\n\n", "Linux", COMPILER_IDENTIFICATION);
    // The steps before the banner, timed as the phases below are, so the lines add up to the
    // whole start.
    Korvane::Log::message("KorvaneEditor Process start: %dms\n", process_ms);
    Korvane::Log::message("KorvaneEditor Splash initialization: %dms\n", splash_ms);
    Korvane::Log::message("KorvaneEditor Engine initialization: %dms\n", engine_ms);

    {
        // Filled by the asset phase with the C# assets that failed, then handed to the auxiliary
        // systems. The block scope ends it before the GUI phase.
        Korvane::Vector<Korvane::KGUID> failed_csharp_assets;
        // On failure the splash goes first, as with the engine, so the message is the only thing
        // on screen.
        if (!init_settings_and_assets(failed_csharp_assets)) {
            finishSplash(nullptr);
            core::MessageBox::critical(nullptr, tr("KorvaneEditor"),
                                       tr("The project's assets could not be read, so the editor has to close. The "
                                          "system may be short of memory: close programs you don't need and start "
                                          "the editor again; the log tells more."));
            // Nothing after this point has run, so no GUI, plug-ins or frame timer exist yet.
            return false;
        }
        init_auxiliary_systems(failed_csharp_assets);
    }
    init_gui();
    init_plugins();
    // Timed from before the timer is created, so the timer set-up and the first frame count
    // towards the post-initialisation line.
    const uint64_t post_start = Korvane::Time::get();
    init_main_loop_timer();
    // This first frame is run directly. The timer exists by now but does not tick yet.
    main_loop();
    post_init();
    Korvane::Log::message("KorvaneEditor Post-initialization: %dms\n", elapsedMs(post_start));
    const uint64_t show_start = Korvane::Time::get();
    // The window is shown first, and close_splash then hands it to finishSplash.
    main_window_->show();
    close_splash();
    // An interval of 0 makes the frame tick run on every pass of the event loop, which begins
    // turning only after init returns.
    main_loop_timer_->callEach(0);
    Korvane::Log::message("KorvaneEditor Main window initialization: %dms\n", elapsedMs(show_start));
    // Measured from start, so it includes the splash but not the process age logged earlier.
    Korvane::Log::message("KorvaneEditor initialization: %dms\n\n", elapsedMs(start));
    // The help window is no part of what the editor needs to be ready. Made before the main
    // window's first frame, it would be polished and painted ahead of that frame; made now, it
    // opens over the main window.
    help_window_ = new HelpWindow(editor_settings_, main_window_);
    help_window_->showAtStartup();
    return true;
}

bool Presenter::can_close()
{
    // A node placement in progress is finished before the save check runs.
    if (NodeControls *node_controls = depr::g.node_controls; node_controls && node_controls->isPlacingNodes())
        node_controls->finishPlaceNodes();
    WorldControls *world_controls = depr::g.world_controls;
    // With no world controls, closing is allowed; otherwise checkSave's answer is returned as it
    // is.
    return !world_controls || world_controls->checkSave(true);
}

void Presenter::init_splash(const QString &window_title)
{
    // The splash lives in the global g_splash, and a second call would replace it, hence the
    // assertion.
    KORVANE_ASSERT_MSG(!g_splash, "SplashWidget initialized twice.");
    g_splash = new SplashWidget();
    g_splash->setWindowTitle(window_title);
    g_splash->setWindowIcon(QIcon(QStringLiteral(":/images/editor_icon.png")));
    // Shows the SDK version, not the application version that the banner also logs.
    g_splash->version_->setText(tr("Version %1").arg(QLatin1String(SDK_VERSION)));
    g_splash->notice_->setText(tr("%1 Korvane Technologies. All rights reserved.").arg(QChar(0x00A9)));

    // The engine start blocks the GUI thread: the splash must be on screen before it. The queued
    // connection also ends the wait for a paint that happens while the splash is shown.
    QEventLoop painted;
    connect(g_splash, &SplashWidget::exposed, &painted, &QEventLoop::quit, Qt::QueuedConnection);
    g_splash->show();
    // Runs a nested event loop until the splash reports its first exposure. Other pending events
    // are dispatched here as well.
    painted.exec();
}

void Presenter::close_splash()
{
    // The main window is given as the splash's successor; the failure paths in init pass nullptr
    // instead.
    finishSplash(main_window_);
}

void Presenter::init_main_loop_timer()
{
    // Created but not started; init sets its interval only after the first frame and the window's
    // show.
    main_loop_timer_ = std::make_unique<core::Timer>();
    // The callback captures only this. The presenter owns the timer, so the timer cannot outlive
    // what it calls.
    main_loop_timer_->setCallback([this] { engine_loop_iteration_from_timer(); });
    // Connected only after the timer is created, so state changes arrive only once
    // main_loop_timer_ holds a timer.
    application_state_connection_ = connect(qobject_cast<QGuiApplication *>(app_), &QGuiApplication::applicationStateChanged,
                                            this, &Presenter::on_application_state_changed);
}

} // namespace KorvaneEditor
