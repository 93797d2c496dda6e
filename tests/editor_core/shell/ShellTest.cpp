/*
 * Tests how shell requests are routed through a replaceable handler. While a ShellRecorder is in
 * scope, requests to show a folder, open a file or open a URL are recorded with their action and
 * report success instead of being carried out. Recorders nest, and ending one brings back the
 * handler that was active before it. setShellHandler returns the handler it replaces.
 */
#include <editor_core/shell/Shell.h>

#include <testsupport/ShellRecorder.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using core::ShellAction;
using testsupport::ShellRecorder;

// Outside any recorder, the test main's strict handler fails on the request. This helper exists so
// EXPECT_NONFATAL_FAILURE can wrap it.
void showWithoutRecorder()
{
    EXPECT_FALSE(fs::showInGraphicalShell("/p/build/"));
}

TEST(Shell_Recorder, Requests_RecordedWithTheirActionInsteadOfOpened)
{
    ShellRecorder shell;

    EXPECT_TRUE(fs::showInGraphicalShell("/p/build/"));
    EXPECT_TRUE(fs::openByGraphicalShell("/p/data/readme.txt"));
    EXPECT_TRUE(core::openUrl("https://docs.korvane.com/latest/editor2/cleaner/"));

    ASSERT_EQ(shell.requests().size(), 3);
    EXPECT_EQ(shell.targets(ShellAction::ShowInFileBrowser), QStringList({"/p/build/"}));
    EXPECT_EQ(shell.targets(ShellAction::OpenFile), QStringList({"/p/data/readme.txt"}));
    EXPECT_EQ(shell.targets(ShellAction::OpenUrl), QStringList({"https://docs.korvane.com/latest/editor2/cleaner/"}));
}

TEST(Shell_Recorder, Ended_TheHandlerBeforeComesBack)
{
    {
        ShellRecorder outer;
        {
            // While inner exists, it receives the requests and outer gets none of them.
            ShellRecorder inner;
            fs::openByGraphicalShell("/a");
            EXPECT_EQ(inner.requests().size(), 1);
        }
        // After inner ends, outer records again, so its targets hold only "/b".
        fs::openByGraphicalShell("/b");
        EXPECT_EQ(outer.targets(ShellAction::OpenFile), QStringList({"/b"}));
    }
    // Back to the test main's strict shell, which fails on anything not recorded.
    EXPECT_NONFATAL_FAILURE(showWithoutRecorder(), "Unrecorded shell request (action 1): /p/build/");
}

TEST(Shell_Handler, SetShellHandler_ReturnsTheOneItReplaces)
{
    int calls = 0;
    // A handler that returns false makes openUrl report false.
    core::ShellHandler previous = core::setShellHandler([&calls](const core::ShellRequest &) {
        ++calls;
        return false;
    });
    EXPECT_FALSE(core::openUrl("https://example.org"));
    EXPECT_EQ(calls, 1);
    // Putting the previous handler back returns the lambda installed above, which is non-empty.
    core::ShellHandler mine = core::setShellHandler(previous);
    EXPECT_TRUE(bool(mine));
}

} // namespace
