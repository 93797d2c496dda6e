// The help window and the About window on a real display server (xvfb-run, ctest label xvfb), in
// the editor's dark style, saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <help/AboutWindow.h>
#include <help/HelpWindow.h>

#include "ScreenshotSupport.h"

#include <editor_core/settings/EditorSettings.h>

#include <korvane/KorvaneConsole.h>

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

namespace {

using screenshots::applyEditorStyle;
using screenshots::save;
using screenshots::showAndWait;

// The picture is taken from the display server: the window is painted and its pixels sent first,
// or a window shown again may still be blank there.
QImage grab(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

TEST(HelpScreenshots, HelpWindowWithHoveredButtonAndRestartNotice)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    {
        EditorSettings settings;
        // Chosen in this run: the window asks for a restart.
        settings.editor().setLanguageName(QStringLiteral("de"));
        HelpWindow window(settings, nullptr);
        applyEditorStyle(window);
        showAndWait(window);
        QCursor::setPos(window.mapToGlobal(QPoint(2, 2)));
        save(grab(window), folder, "HelpScreenshots_HelpWindow");

        // The cursor rests on the third button: its picture turns green.
        const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
        ASSERT_EQ(buttons.size(), 5);
        QCursor::setPos(buttons[2]->mapToGlobal(buttons[2]->rect().center()));
        QTest::qWait(100);
        buttons[2]->repaint();
        save(grab(window), folder, "HelpScreenshots_HelpWindowHoveredButton");
    }
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

// Made at the start with "Show this at startup" ticked; the user then turns "Show help at startup"
// off in Settings and opens Help again: the box is clear.
TEST(HelpScreenshots, HelpWindowAfterTheStartupFlagWasTurnedOffInSettings)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    {
        EditorSettings settings;
        HelpWindow window(settings, nullptr);
        applyEditorStyle(window);
        showAndWait(window);
        // Shown again only once the display server has taken it down: a window still counted as
        // exposed is not waited for, and its pixels would be sent before it is mapped again.
        window.hide();
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.windowHandle()->isExposed(); }));
        settings.windows().showHelpAtStartup.set(false);
        showAndWait(window);
        auto *box = window.findChild<QCheckBox *>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        save(grab(window), folder, "HelpScreenshots_HelpWindowStartupFlagOff");
    }
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

TEST(HelpScreenshots, AboutWindow)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    ASSERT_TRUE(Korvane::Console::addVariable("engine_version_info", "", "2.19.0.3 Release Jan 30 2025"));
    {
        AboutWindow window(nullptr);
        applyEditorStyle(window);
        showAndWait(window);
        const QImage image = grab(window);
        EXPECT_EQ(image.size(), QSize(700, 600));
        save(image, folder, "HelpScreenshots_AboutWindow");

        // The end of the credits: the third-party notice and its link.
        auto *credits = window.findChild<QScrollArea *>();
        ASSERT_NE(credits, nullptr);
        credits->verticalScrollBar()->setValue(credits->verticalScrollBar()->maximum());
        save(grab(window), folder, "HelpScreenshots_AboutWindowCreditsEnd");
    }
    Korvane::Console::removeVariable("engine_version_info");
}

} // namespace
