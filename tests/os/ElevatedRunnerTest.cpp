/*
 * Checks the OS layer's elevated runner. On this system the default runner only logs a warning
 * that names the command, and runs nothing. A testsupport::ElevatedRecorder, while it lives, takes
 * the calls and makes malware scan exclusions show as present; both end when it goes.
 */
#include <os/ElevatedRunner.h>

#include <korvane/testing/LogCapture.h>

#include <testsupport/ElevatedRecorder.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Korvane::testing::LogCapture;

TEST(ElevatedRunner_Default, Run_LogsTheCommandAndRunsNothing)
{
    LogCapture log;

    os::elevatedRunner().run("powershell", "-NonInteractive -Command Add-MpPreference -ExclusionPath 'C:\\proj'");

    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>({"[Platform] Elevated command not run on this system: powershell "
                                        "-NonInteractive -Command Add-MpPreference -ExclusionPath 'C:\\proj'\n"}));
}

TEST(ElevatedRunner_Seam, Recorder_TakesCallsUntilTheDefaultComesBack)
{
    EXPECT_FALSE(os::hasMalwareScanExclusions()) << "no Defender here";
    {
        testsupport::ElevatedRecorder recorder(true);
        EXPECT_TRUE(os::hasMalwareScanExclusions());

        os::elevatedRunner().run("powershell", "-Command x");

        EXPECT_EQ(recorder.calls(),
                  (std::vector<std::pair<QString, QString>>{{QStringLiteral("powershell"), QStringLiteral("-Command x")}}));
    }
    // Once the recorder's scope has closed, the exclusions report and the logging default runner
    // are both back, so the same call now only warns.
    EXPECT_FALSE(os::hasMalwareScanExclusions());
    LogCapture log;
    os::elevatedRunner().run("powershell", "-Command y");
    EXPECT_TRUE(log.contains("not run on this system"));
}

} // namespace
