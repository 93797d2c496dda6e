// The slow-start notification over a window in the editor's style, on a real display server
// (xvfb-run, ctest label xvfb), with the OS layer reporting a malware scanner as Windows does.

#include <platform/WindowsDefenderDisabler.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/widgets/NotifyWidget.h>

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneLog.h>

#include <testsupport/ElevatedRecorder.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DefenderPromptScreenshots, SlowStartNotification)
{
    // Unlike the other screenshot tests, this one reads the folder variable directly and checks
    // for the xcb platform itself.
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    QTemporaryDir dir;
    // Editor configuration goes to the temporary folder. The variable is unset at the end.
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    EditorSettings editor;
    // The settings file sits inside the temporary folder. At the end, project.shutdown and
    // settings::shutdown undo these steps in reverse order.
    settings::initialize(editor.config(), dir.filePath(QStringLiteral("settings")).toUtf8().constData());
    UserProjectSettings project;
    project.init(editor);

    // The style sheet comes from the Qt resource system. The test fails here if that resource
    // isn't built in.
    QFile sheet(":/qdarkstyle/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    QMainWindow window;
    window.setObjectName("EditorWindow");
    window.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    for (const char *title : {"File", "Edit", "Create", "Windows", "Tools", "Packages", "Help"})
        window.menuBar()->addMenu(title);
    window.setCentralWidget(new QLabel("Viewport"));
    window.statusBar()->showMessage("Ready");
    window.resize(1200, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    testsupport::ElevatedRecorder recorder(true);
    {
        WindowsDefenderDisabler disabler(&project);
        // A filesystem start-up line with a 45.2 s time is logged and flushed, so it is already
        // written out when checkStartupTime runs.
        Korvane::Log::message("Filesystem initialization (Time: 45.2s, Files: 100000, Mounts: 2)\n");
        Korvane::Console::flush();
        // The third folder has spaces, angle brackets and an ampersand, characters that are
        // special in HTML text.
        disabler.checkStartupTime(&window, {QStringLiteral("C:/Korvane/bin/"), QStringLiteral("D:/projects/city/data/"),
                                            QStringLiteral("E:/shared <library> & more/")});
    }
    // The disabler is gone by now, but the notification was created under the window and is still
    // found there.
    auto *notification = window.findChild<NotifyWidget *>();
    ASSERT_TRUE(notification);
    ASSERT_TRUE(notification->isVisible());
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();

    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    // mkpath creates the output folder if it is missing. The file is named <suite>_<test>.png,
    // like the other screenshot tests' files.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath("DefenderPromptScreenshots_SlowStartNotification.png")));

    project.shutdown(editor);
    settings::shutdown();
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

} // namespace
