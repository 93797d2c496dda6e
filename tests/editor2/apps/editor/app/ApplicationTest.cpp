#include <app/Application.h>

#include <editor_core/windows/View.h>

#include <korvane/testing/LogCapture.h>

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Korvane::Log;
using Korvane::testing::LogCapture;

TEST(MainWindowSize, ThreeQuartersOfTheAvailableArea_Truncated)
{
    EXPECT_EQ(KorvaneEditor::mainWindowSize(QSize(1920, 1040)), QSize(1440, 780));
    EXPECT_EQ(KorvaneEditor::mainWindowSize(QSize(1001, 603)), QSize(750, 452));
}

TEST(MainWindow, Create_TitledSizedAndHidden)
{
    const std::unique_ptr<View> view = KorvaneEditor::createMainWindow();
    EXPECT_EQ(view->windowTitle(), "KorvaneEditor");
    EXPECT_EQ(view->size(), KorvaneEditor::mainWindowSize(QGuiApplication::primaryScreen()->availableGeometry().size()));
    EXPECT_FALSE(view->isVisible());
}

TEST(QtMessageHandler, EachTypeReachesItsLogLevel)
{
    const QtMessageHandler previous = qInstallMessageHandler(KorvaneEditor::qtMessageHandler);
    LogCapture log;

    qDebug("plain %d", 1);
    qInfo("info");
    qWarning() << "a" << 2;
    qCritical("bad");
    qInstallMessageHandler(previous);

    const std::vector<LogCapture::Line> lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, Log::Message);
    EXPECT_EQ(lines[0].text, "plain 1\n");
    EXPECT_EQ(lines[1].level, Log::Message);
    EXPECT_EQ(lines[1].text, "info\n");
    EXPECT_EQ(lines[2].level, Log::Warning);
    EXPECT_EQ(lines[2].text, "a 2\n");
    EXPECT_EQ(lines[3].level, Log::Error);
    EXPECT_EQ(lines[3].text, "bad\n");
}

// A modal dialog closing under the pointer while the window manager takes its frame down: Qt's
// look-up of the gone frame is left out; other X errors and other lines of the plug-in stay.
TEST(QtMessageHandler, XcbLookupOfAClosedFrame_LeftOut)
{
    const QByteArray category = "qt.qpa.xcb";
    QMessageLogContext xcb(nullptr, 0, nullptr, category.constData());
    const QString lookup = QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow), sequence: 3571, resource id: "
                                          "2097206, major code: 40 (TranslateCoords), minor code: 0");
    const QString other_error = QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow), sequence: 12, resource id: "
                                               "2097206, major code: 12 (ConfigureWindow), minor code: 0");
    LogCapture log;
    KorvaneEditor::qtMessageHandler(QtWarningMsg, xcb, lookup);
    KorvaneEditor::qtMessageHandler(QtWarningMsg, xcb, other_error);
    KorvaneEditor::qtMessageHandler(QtWarningMsg, QMessageLogContext(), lookup);
    EXPECT_EQ(log.texts(Log::Warning),
              std::vector<std::string>({"qt.qpa.xcb: " + other_error.toStdString() + "\n", lookup.toStdString() + "\n"}));
}

TEST(QtMessageHandler, Fatal_FatalLine)
{
    LogCapture log;
    KorvaneEditor::qtMessageHandler(QtFatalMsg, QMessageLogContext(), "gone");
    EXPECT_EQ(log.texts(Log::Fatal), std::vector<std::string>({"gone\n"}));
}

// Running out of memory while an event is handled drops that event and nothing else; any other
// exception is no concern of this guard.
TEST(DeliverRefusingOutOfMemory, OutOfMemory_EventDroppedWithOneLine)
{
    LogCapture log;

    EXPECT_TRUE(KorvaneEditor::deliverRefusingOutOfMemory([] { return true; }));
    EXPECT_FALSE(KorvaneEditor::deliverRefusingOutOfMemory([]() -> bool { throw std::bad_alloc(); }));
    EXPECT_THROW(KorvaneEditor::deliverRefusingOutOfMemory([]() -> bool { throw std::runtime_error("other"); }),
                 std::runtime_error);

    EXPECT_EQ(log.texts(Log::Error),
              std::vector<std::string>({"KorvaneEditor: out of memory while handling an event, the event was dropped\n"}));
}

} // namespace
