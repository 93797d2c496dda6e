#include <presenter/Presenter.h>

#include <app/BuildInfo.h>
#include <splash/SplashWidget.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/windows/Workspace.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneTime.h>

#include <QEventLoop>
#include <QIcon>
#include <QLabel>

namespace KorvaneEditor {

namespace {

// Milliseconds since `start` on the engine clock, truncated.
int elapsedMs(uint64_t start)
{
    return int((Korvane::Time::get() - start) * 1000 / 1000000);
}

} // namespace

Presenter::Presenter(QObject *app, View *main_window, EditorSettings *editor_settings)
    : QObject(app)
    , main_window_(main_window)
    , editor_settings_(*editor_settings)
{
    depr::gui.main_window = main_window_;
}

Presenter::~Presenter() = default;

void Presenter::init(int argc, char **argv)
{
    const uint64_t start = Korvane::Time::get();
    init_splash(main_window_->windowTitle());

    Korvane::Log::message("---- KorvaneEditor ----\n");
    Korvane::Log::message("Version: %s %s-%s %s (%s SDK)\n", APPLICATION_VERSION, VERSION_TAG, BUILD_REVISION, BUILD_DATE,
                          SDK_VERSION);
    Korvane::Log::message("Binary: %s %s\n\n", "Linux", COMPILER_IDENTIFICATION);

    init_gui();
    post_init();
    main_window_->show();
    close_splash();
    Korvane::Log::message("KorvaneEditor initialization: %dms\n\n", elapsedMs(start));
}

bool Presenter::can_close()
{
    // Nothing can be modified yet: no world is open.
    return true;
}

void Presenter::save_windows_state()
{
    WindowsSection &windows = editor_settings_.windows();
    windows.layout.set(depr::gui.window_manager->saveState());
    windows.mainWindowGeometry.set(main_window_->saveGeometry());
}

void Presenter::shutdown()
{
    delete main_menu_;
    // Its widget is the main window's central widget, so it goes before the main window does.
    delete WindowManager::instance();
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
    KORVANE_ASSERT_MSG(g_splash, "SplashWidget isn't initialized.");
    g_splash->finish(main_window_);
    g_splash->deleteLater();
    g_splash = nullptr;
}

void Presenter::init_gui()
{
    Korvane::Log::message("\n---- KorvaneEditor GUI Components ----\n");
    const uint64_t start = Korvane::Time::get();
    init_window_manager();
    main_menu_ = new MainMenu(main_window_);
    main_menu_->init();
    main_window_->setMenuBar(main_menu_);
    Korvane::Log::message("KorvaneEditor GUI Components initialization: %dms\n\n", elapsedMs(start));
}

void Presenter::init_window_manager()
{
    new WindowManager(this);
    main_window_->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    main_window_->setCentralWidget(depr::gui.window_manager);
}

void Presenter::post_init()
{
    WindowsSection &windows = editor_settings_.windows();
    main_window_->restoreGeometry(windows.mainWindowGeometry.exists() ? windows.mainWindowGeometry.getBytes()
                                                                      : workspace::getDefaultMainWindowGeometry());
    depr::gui.window_manager->restoreState(windows.layout.exists() ? windows.layout.getVariant()
                                                                   : workspace::getDefaultMainWindowLayout());
    depr::gui.window_manager->setApplicationInitialized();
}

} // namespace KorvaneEditor
