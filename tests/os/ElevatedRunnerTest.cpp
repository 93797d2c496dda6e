#include <os/ElevatedRunner.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Korvane::testing::LogCapture;

class RecordingRunner : public os::ElevatedRunner
{
public:
    void run(const QString &program, const QString &parameters) override { calls.emplace_back(program, parameters); }

    std::vector<std::pair<QString, QString>> calls;
};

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
    RecordingRunner recorder;
    EXPECT_EQ(os::setElevatedRunner(&recorder), nullptr);

    os::elevatedRunner().run("powershell", "-Command x");

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, "powershell");
    EXPECT_EQ(recorder.calls[0].second, "-Command x");

    EXPECT_EQ(os::setElevatedRunner(nullptr), &recorder);
    LogCapture log;
    os::elevatedRunner().run("powershell", "-Command y");
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(log.contains("not run on this system"));
}

} // namespace
