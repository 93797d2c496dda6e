#include <platform/WindowsDefenderDisabler.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Korvane::testing::LogCapture;

// The project's user settings in a scratch folder; the engine's console output is raised by
// logging and flushing, as the engine does while it starts.
class WindowsDefenderDisablerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        editor_ = std::make_unique<EditorSettings>();
        settings::initialize(editor_->config(), dir_.filePath(QStringLiteral("settings")).toUtf8().constData());
        project_.init(*editor_);
    }
    void TearDown() override
    {
        project_.shutdown(*editor_);
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    static void print(const char *line)
    {
        Korvane::Log::message("%s", line);
        Korvane::Console::flush();
    }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> editor_;
    UserProjectSettings project_;
};

TEST_F(WindowsDefenderDisablerTest, TimeLine_ReadOnceInSeconds)
{
    const struct
    {
        const char *line;
        double seconds;
    } cases[] = {
        {"Filesystem initialization (Time: 31.5s, Files: 10, Mounts: 1)\n", 31.5},
        {"Filesystem initialization (Time: 250ms, Files: 10, Mounts: 1)\n", 0.25},
        {"Filesystem initialization (Time: 45, Files: 10, Mounts: 1)\n", 45.0},
    };
    for (const auto &c : cases) {
        WindowsDefenderDisabler disabler(&project_);
        ASSERT_TRUE(disabler.isSubscribed());
        print("Filesystem mounted\n");
        EXPECT_TRUE(disabler.isSubscribed()) << "other lines are passed by";
        print(c.line);
        EXPECT_DOUBLE_EQ(disabler.getInitFilesystemTime(), c.seconds) << c.line;
        EXPECT_FALSE(disabler.isSubscribed()) << "only the first time line is read";
        print("Filesystem initialization (Time: 99s, Files: 1, Mounts: 1)\n");
        EXPECT_DOUBLE_EQ(disabler.getInitFilesystemTime(), c.seconds);
    }
}

TEST_F(WindowsDefenderDisablerTest, TimeLineWithoutComma_SoftAssertAndZero)
{
    WindowsDefenderDisabler disabler(&project_);
    LogCapture log;
    print("Filesystem initialization (Time: 40s)\n");
    EXPECT_TRUE(log.contains("SOFT ASSERT: time_substr_end"));
    EXPECT_EQ(disabler.getInitFilesystemTime(), 0.0);
}

TEST_F(WindowsDefenderDisablerTest, CheckStartupTime_LogsFoldersOnlyAboveThirtySeconds)
{
    for (const char *time : {"30s", "30.5s"}) {
        WindowsDefenderDisabler disabler(&project_);
        print((std::string("Filesystem initialization (Time: ") + time + ", Files: 1, Mounts: 1)\n").c_str());
        LogCapture log;
        disabler.checkStartupTime(nullptr, {QStringLiteral("/proj/"), QStringLiteral("C:\\data\\")});
        const bool slow = std::string(time) == "30.5s";
        EXPECT_EQ(log.contains("no Windows Defender to exclude /proj/, C:\\data from"), slow) << time;
        EXPECT_EQ(log.lines().size(), slow ? 1u : 0u) << time;
    }
}

TEST_F(WindowsDefenderDisablerTest, PromptSwitchedOff_NoSubscriptionAndNoCheck)
{
    project_.editor().defenderPrompt.set(false);
    WindowsDefenderDisabler disabler(&project_);
    EXPECT_FALSE(disabler.isSubscribed());
    print("Filesystem initialization (Time: 40s, Files: 1, Mounts: 1)\n");
    LogCapture log;
    disabler.checkStartupTime(nullptr, {QStringLiteral("/proj")});
    EXPECT_EQ(disabler.getInitFilesystemTime(), 0.0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WindowsDefenderDisablerTest, NoTimeLineBeforeCheck_ReportedAndUnsubscribed)
{
    WindowsDefenderDisabler disabler(&project_);
    LogCapture log;
    disabler.checkStartupTime(nullptr, {});
    EXPECT_TRUE(log.contains("Maybe log format changed?"));
    EXPECT_FALSE(disabler.isSubscribed());
}

} // namespace
