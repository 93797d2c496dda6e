/*
 * Checks that when the shell handler refuses the forum page, openForumsUrl asks for it once and
 * logs a warning naming the URL. A refusing handler is installed for the call, and the previous
 * one is restored before the checks run.
 */
#include <editor_core/shortcuts/EditorShortcuts.h>

#include <editor_core/shell/Shell.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

namespace {

TEST(EditorShortcuts, PageTheSystemCannotOpen_Logged)
{
    QStringList asked;
    const core::ShellHandler previous = core::setShellHandler([&asked](const core::ShellRequest &request) {
        asked.append(request.target);
        return false;
    });
    Korvane::testing::LogCapture log;

    EditorShortcuts::openForumsUrl();

    // The handler is restored before the expectations, so a failing check cannot leave the
    // refusing handler in place.
    core::setShellHandler(previous);
    EXPECT_EQ(asked, QStringList{"https://developer.korvane.com/forum/"});
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{
                  "EditorShortcuts: the web page \"https://developer.korvane.com/forum/\" could not be opened\n"});
}

} // namespace
