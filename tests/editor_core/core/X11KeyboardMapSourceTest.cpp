// On a real X server only (the ctest entry editor_core_x11 runs these under xvfb-run with
// QT_QPA_PLATFORM=xcb); elsewhere they skip.

#include <editor_core/core/X11KeyboardMapSource.h>

#include <editor_core/core/XcbXkb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QX11Info>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

bool onX11()
{
    return QGuiApplication::platformName() == "xcb";
}

// Sets the keyboard layouts of the X server `display` names, as a user's setxkbmap does.
bool setLayouts(const QString &display, const QString &layouts)
{
    return QProcess::execute("setxkbmap", {"-display", display, layouts}) == 0;
}

// A second X server of the test's own, for the time of a test; its name is known once it is
// ready to take connections. It keeps the map set on it when its last client leaves.
class SecondServer
{
public:
    SecondServer()
    {
        server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
        if (server_.waitForStarted(-1) && server_.waitForReadyRead(-1))
            name_ = ":" + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~SecondServer()
    {
        server_.terminate();
        server_.waitForFinished(-1);
    }
    SecondServer(const SecondServer &) = delete;
    SecondServer &operator=(const SecondServer &) = delete;

    // ":2" and the like; empty when the server did not start.
    const QString &name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

// $DISPLAY naming another server for the time of a test.
class DisplayScope
{
public:
    explicit DisplayScope(const QString &display)
        : saved_(qgetenv("DISPLAY"))
    {
        qputenv("DISPLAY", display.toLatin1());
    }
    ~DisplayScope() { qputenv("DISPLAY", saved_); }
    DisplayScope(const DisplayScope &) = delete;
    DisplayScope &operator=(const DisplayScope &) = delete;

private:
    QByteArray saved_;
};

// An editor shown on one server while $DISPLAY names another with a German map (`-display`)
// names its keys from the server it shows on.
TEST(X11KeyboardMapSource, TheMapOfTheServerTheEditorShowsOn_NotTheOneDisplayNames)
{
    if (!onX11())
        GTEST_SKIP() << "needs an X server (xvfb-run, QT_QPA_PLATFORM=xcb)";
    const QString shown_on = qEnvironmentVariable("DISPLAY");
    ASSERT_TRUE(setLayouts(shown_on, "us"));
    SecondServer second;
    ASSERT_FALSE(second.name().isEmpty());
    ASSERT_TRUE(setLayouts(second.name(), "de"));
    const DisplayScope display(second.name());

    core::X11KeyboardMapSource source;
    const core::KeyboardMap *map = source.current();

    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->layoutNames(), Names{"English (US)"});
}

// Another map set on the server, and a switch of the typing layout, reach the map as the server
// announces them.
TEST(X11KeyboardMapSource, AnotherMapAndALayoutSwitch_Followed)
{
    if (!onX11())
        GTEST_SKIP() << "needs an X server (xvfb-run, QT_QPA_PLATFORM=xcb)";
    const QString shown_on = qEnvironmentVariable("DISPLAY");
    ASSERT_TRUE(setLayouts(shown_on, "us"));
    core::X11KeyboardMapSource source;
    ASSERT_NE(source.current(), nullptr);
    ASSERT_EQ(source.current()->layoutNames(), Names{"English (US)"});

    ASSERT_TRUE(setLayouts(shown_on, "us,ru"));
    // Waits for the announcement, however long the server takes; the test's time limit ends a wait
    // for one that never comes.
    while (source.current()->layoutNames().size() != 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(source.current()->activeLayout(), 0u);

    xcb_connection_t *connection = QX11Info::connection();
    xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, 1, 0, 0, 0);
    xcb_flush(connection);
    while (source.current()->activeLayout() != 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(source.current()->layoutNames(), (Names{"English (US)", "Russian"}));

    EXPECT_TRUE(setLayouts(shown_on, "us"));
}

} // namespace
