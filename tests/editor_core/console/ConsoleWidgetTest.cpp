/*
 * Tests ConsoleWidget against the engine console. Log output appears in the widget only after
 * update(). A command typed in the command line and confirmed with Return is run, the line is
 * cleared, and the command is echoed after "> ".
 */
#include <editor_core/console/ConsoleWidget.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneLog.h>

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Incremented by each call of the registered command; reset once the widget is built, so only the
// typed command is counted.
int echoCount = 0;

void echo(int, char **)
{
    ++echoCount;
}

TEST(ConsoleWidgetTest, Output_ShownOnlyAfterUpdate)
{
    ConsoleWidget console;
    Korvane::Log::warning("console line one\n");
    // Flushing the console first shows that the text is still missing until update() is called.
    Korvane::Console::flush();
    EXPECT_FALSE(console.text().contains(QStringLiteral("console line one")));

    console.update();
    EXPECT_TRUE(console.text().contains(QStringLiteral("console line one")));
}

TEST(ConsoleWidgetTest, CommandLine_RunsTheTypedCommand)
{
    ASSERT_TRUE(Korvane::Console::addCommand("console_widget_echo", "test", Korvane::MakeCallback(&echo)));
    ConsoleWidget console;
    echoCount = 0;
    QTest::keyClicks(console.commandLine(), QStringLiteral("console_widget_echo"));
    QTest::keyClick(console.commandLine(), Qt::Key_Return);
    Korvane::Console::flush();

    EXPECT_EQ(echoCount, 1);
    EXPECT_TRUE(console.commandLine()->text().isEmpty());
    EXPECT_TRUE(console.text().contains(QStringLiteral("> console_widget_echo")));
    // Unregisters the command so it does not stay registered for later tests.
    Korvane::Console::removeCommand("console_widget_echo");
}

} // namespace
