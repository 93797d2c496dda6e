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
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/core/MetaTypes.h>
#include <editor_core/curves/CurveEditorManager.h>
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

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneTime.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>

namespace KorvaneEditor {

Presenter::Presenter(QObject *app, View *main_window, EditorSettings *editor_settings)
    : QObject(app)
    , app_(app)
    , main_window_(main_window)
    , editor_settings_(*editor_settings)
{
    app_->installEventFilter(this);
    depr::gui.main_window = main_window_;
}

Presenter::~Presenter()
{
    app_->removeEventFilter(this);
    // The main window outlives no presenter: windows made later must not find it.
    if (depr::gui.main_window == main_window_)
        depr::gui.main_window = nullptr;
}

bool Presenter::init(int argc, char **argv)
{
    const uint64_t start = Korvane::Time::get();
    init_splash(main_window_->windowTitle());
    if (!init_engine(argc, argv)) {
        close_splash();
        return false;
    }

    Korvane::Log::message("---- KorvaneEditor ----\n");
    Korvane::Log::message("Version: %s %s-%s %s (%s SDK)\n", APPLICATION_VERSION, VERSION_TAG, BUILD_REVISION, BUILD_DATE,
                          SDK_VERSION);
    Korvane::Log::message("Binary: %s %s\n\n", "Linux", COMPILER_IDENTIFICATION);

    {
        Korvane::Vector<Korvane::KGUID> failed_csharp_assets;
        init_settings_and_assets(failed_csharp_assets);
        init_auxiliary_systems(failed_csharp_assets);
    }
    init_gui();
    init_plugins();
    init_main_loop_timer();
    main_loop();
    post_init();
    main_window_->show();
    close_splash();
    main_loop_timer_->callEach(0);
    Korvane::Log::message("KorvaneEditor initialization: %dms\n\n", elapsedMs(start));
    return true;
}

bool Presenter::can_close()
{
    if (NodeControls *node_controls = depr::g.node_controls; node_controls && node_controls->isPlacingNodes())
        node_controls->finishPlaceNodes();
    WorldControls *world_controls = depr::g.world_controls;
    return !world_controls || world_controls->checkSave(true);
}

void Presenter::init_splash(const QString &window_title)
{
    KORVANE_ASSERT_MSG(!g_splash, "SplashWidget initialized twice.");
    g_splash = new SplashWidget();
    g_splash->setWindowTitle(window_title);
    g_splash->setWindowIcon(QIcon(QStringLiteral(":/images/editor_icon.png")));
    g_splash->version_->setText(tr("Version %1").arg(QLatin1String(SDK_VERSION)));
    g_splash->notice_->setText(tr("%1 Korvane Technologies. All rights reserved.").arg(QChar(0x00A9)));

    // The engine start blocks the GUI thread: the splash must be on screen before it. The queued
    // connection also ends the wait for a paint that happens while the splash is shown.
    QEventLoop painted;
    connect(g_splash, &SplashWidget::exposed, &painted, &QEventLoop::quit, Qt::QueuedConnection);
    g_splash->show();
    painted.exec();
}

void Presenter::close_splash()
{
    finishSplash(main_window_);
}

void Presenter::init_main_loop_timer()
{
    main_loop_timer_ = std::make_unique<core::Timer>();
    main_loop_timer_->setCallback([this] { engine_loop_iteration_from_timer(); });
    application_state_connection_ = connect(qobject_cast<QGuiApplication *>(app_), &QGuiApplication::applicationStateChanged,
                                            this, &Presenter::on_application_state_changed);
}

} // namespace KorvaneEditor
