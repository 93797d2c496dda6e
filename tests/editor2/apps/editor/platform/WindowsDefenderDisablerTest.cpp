/*
 * Tests the class that reads the filesystem start time from the engine's log and, when the start
 * took more than thirty seconds, offers to exclude the project folders from Defender. Each test
 * writes settings into a scratch folder and raises log lines through print. It then calls
 * checkStartupTime with a parent widget and the folders; any prompt appears as a NotifyWidget
 * child of that parent. Commands are collected by ElevatedRecorder and log output by LogCapture,
 * so tests check both without a real scanner.
 */
#include <platform/WindowsDefenderDisabler.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneLog.h>
#include <editor_core/widgets/NotifyWidget.h>

#include <korvane/testing/LogCapture.h>

#include <testsupport/ElevatedRecorder.h>

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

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
        // The config folder is set before EditorSettings exists, and the setting manager gets a
        // file inside the scratch folder before project_ reads through it.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        editor_ = std::make_unique<EditorSettings>();
        settings::initialize(editor_->config(), dir_.filePath(QStringLiteral("settings")).toUtf8().constData());
        project_.init(*editor_);
    }
    void TearDown() override
    {
        // Teardown runs in reverse order of SetUp: project settings first, then the manager, then
        // the variable.
        project_.shutdown(*editor_);
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    static void print(const char *line)
    {
        Korvane::Log::message("%s", line);
        Korvane::Console::flush();
    }

    static void printTime(const std::string &time)
    {
        // Builds the line format the disabler reads, varying only the time. For example, "40s"
        // gives "Filesystem initialization (Time: 40s, Files: 1, Mounts: 1)".
        print(("Filesystem initialization (Time: " + time + ", Files: 1, Mounts: 1)\n").c_str());
    }

    static QPushButton *button(NotifyWidget *notification, const QString &text)
    {
        for (QPushButton *candidate : notification->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

    // Uses true as fallback, so false means a stored "Don't ask again".
    bool promptSetting() { return project_.editor().defenderPrompt.getBool(true); }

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
    // A fresh disabler per case subscribes when constructed. An unrelated line leaves it
    // subscribed, the first time line ends the subscription, and the later 99s line changes
    // nothing. Units: 31.5s gives 31.5, 250ms gives 0.25, and a bare 45 is read as seconds.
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
    // The time text must end at a comma; without one the soft assert fires and the time stays
    // zero.
    print("Filesystem initialization (Time: 40s)\n");
    EXPECT_TRUE(log.contains("SOFT ASSERT: time_substr_end"));
    EXPECT_EQ(disabler.getInitFilesystemTime(), 0.0);
}

TEST_F(WindowsDefenderDisablerTest, NoMalwareScanner_SlowStartLogsTheFoldersWithoutPrompt)
{
    QWidget parent;
    // 30s is not above the limit and logs nothing. 30.5s is above it, and with no recorder this
    // logs one line naming the folders instead of prompting.
    for (const char *time : {"30s", "30.5s"}) {
        WindowsDefenderDisabler disabler(&project_);
        printTime(time);
        LogCapture log;
        disabler.checkStartupTime(&parent, {QStringLiteral("/proj/"), QStringLiteral("C:\\data\\")});
        const bool slow = std::string(time) == "30.5s";
        EXPECT_EQ(log.contains("no Windows Defender to exclude /proj, C:\\data\\ from"), slow) << time;
        EXPECT_EQ(log.lines().size(), slow ? 1u : 0u) << time;
        EXPECT_TRUE(parent.findChildren<NotifyWidget *>().isEmpty());
    }
}

TEST_F(WindowsDefenderDisablerTest, Thresholds_PromptOnlyAboveThirtySeconds)
{
    const struct
    {
        const char *time;
        bool prompt;
    } cases[] = {{"45.2s", true}, {"31000ms", true}, {"30000ms", false}, {"30s", false}, {"29999ms", false}};
    testsupport::ElevatedRecorder recorder(true);
    for (const auto &c : cases) {
        QWidget parent;
        WindowsDefenderDisabler disabler(&project_);
        printTime(c.time);
        disabler.checkStartupTime(&parent, {QStringLiteral("/proj")});
        EXPECT_EQ(parent.findChildren<NotifyWidget *>().size(), c.prompt ? 1 : 0) << c.time;
    }
    // One recorder spans all cases, so empty means showing a prompt never ran a command.
    EXPECT_TRUE(recorder.calls().empty()) << "nothing runs before the user answers";
}

TEST_F(WindowsDefenderDisablerTest, Prompt_AnswersStoreTheSettingAndRunTheCommandOnYes)
{
    const struct
    {
        const char *button;
        bool dont_ask;
        bool runs;
    } cases[] = {{"Yes", false, true}, {"Yes", true, true}, {"No", false, false}, {"No", true, false}};
    for (const auto &c : cases) {
        testsupport::ElevatedRecorder recorder(true);
        // Reset each case because a ticked box stored false, which would stop the next disabler
        // from watching at all.
        project_.editor().defenderPrompt.set(true);
        QWidget parent;
        WindowsDefenderDisabler disabler(&project_);
        printTime("40s");
        disabler.checkStartupTime(&parent, {QStringLiteral("C:\\proj"), QStringLiteral("D:\\data")});
        const QList<NotifyWidget *> notifications = parent.findChildren<NotifyWidget *>();
        ASSERT_EQ(notifications.size(), 1);
        QPointer<NotifyWidget> notification = notifications.front();
        EXPECT_EQ(notification->type(), NotifyWidget::Warning);
        EXPECT_EQ(notification->title(), "Editor startup takes too much time.");
        auto *dont_ask = notification->findChild<QCheckBox *>();
        ASSERT_TRUE(dont_ask);
        EXPECT_EQ(dont_ask->text(), "Don't ask again");
        EXPECT_FALSE(dont_ask->isChecked());
        dont_ask->setChecked(c.dont_ask);

        button(notification, c.button)->click();
        // Delivers the deferred deletion the click queued, so the QPointer can show the
        // notification was destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(notification.isNull()) << c.button;
        EXPECT_EQ(promptSetting(), !c.dont_ask) << c.button << c.dont_ask;
        ASSERT_EQ(recorder.calls().size(), c.runs ? 1u : 0u) << c.button;
        if (c.runs) {
            EXPECT_EQ(recorder.calls()[0].first, "powershell");
            EXPECT_EQ(recorder.calls()[0].second,
                      "-NonInteractive -Command Add-MpPreference -ExclusionPath 'C:\\proj','D:\\data'");
        }
    }
}

TEST_F(WindowsDefenderDisablerTest, DontAskAgain_NextStartWatchesNothing)
{
    testsupport::ElevatedRecorder recorder(true);
    // Stored before the disabler is made, so the 40s line is never read and no prompt appears.
    project_.editor().defenderPrompt.set(false);
    QWidget parent;
    WindowsDefenderDisabler disabler(&project_);
    printTime("40s");
    disabler.checkStartupTime(&parent, {QStringLiteral("/proj")});
    EXPECT_TRUE(parent.findChildren<NotifyWidget *>().isEmpty());
}

TEST_F(WindowsDefenderDisablerTest, NativeFolder_SeparatorsOfEitherStyle)
{
    const struct
    {
        const char *folder;
        os::PathStyle style;
        const char *native;
    } cases[] = {
        {"C:/proj/", os::PathStyle::Windows, "C:\\proj"},
        {"D:\\data", os::PathStyle::Windows, "D:\\data"},
        {"D:\\data\\\\", os::PathStyle::Windows, "D:\\data\\"},
        {"/home/u/proj/", os::PathStyle::Posix, "/home/u/proj"},
        {"/home/u/back\\", os::PathStyle::Posix, "/home/u/back\\"},
        {"/", os::PathStyle::Posix, "/"},
    };
    // Windows style turns slashes into backslashes and drops one trailing separator, so D:\data
    // followed by two backslashes keeps one. Posix style treats a backslash as an ordinary
    // character and keeps the root "/" as it is.
    for (const auto &c : cases)
        EXPECT_EQ(WindowsDefenderDisabler::toNativeFolder(c.folder, c.style), c.native) << c.folder;
}

// Splits a parameter text back into folders the way the target shell reads a list of
// single-quoted texts: a quote character followed by another one stands for itself.
QStringList splitQuotedList(const QString &text)
{
    // The apostrophe and each character from 0x2018 to 0x201B count as quotes, so the quoting
    // under test must double every one of them inside a folder.
    const auto isQuote = [](QChar c) {
        return c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
    };
    QStringList folders;
    int i = 0;
    while (i < text.size()) {
        // Each failure returns a one-item marker list, which cannot equal the expected folders and
        // names the reason in the failure output.
        if (!isQuote(text[i]))
            return {QStringLiteral("<unquoted text>")};
        QString folder;
        for (++i;; ++i) {
            if (i >= text.size())
                return {QStringLiteral("<open quote>")};
            if (isQuote(text[i])) {
                // Two quote characters in a row give the second one: 'it''s' yields it's. A single
                // quote closes the entry.
                if (i + 1 < text.size() && isQuote(text[i + 1])) {
                    folder += text[++i];
                    continue;
                }
                ++i;
                break;
            }
            folder += text[i];
        }
        folders << folder;
        // After a closing quote only the end of the text or a comma may follow; the comma is
        // consumed, and the next entry must again open with a quote.
        if (i < text.size() && text[i++] != QLatin1Char(','))
            return {QStringLiteral("<no separator>")};
    }
    return folders;
}

TEST_F(WindowsDefenderDisablerTest, HostileFolders_QuotedSoTheCommandListsExactlyThem)
{
    const QString prefix = QStringLiteral("-NonInteractive -Command Add-MpPreference -ExclusionPath ");
    // Folders holding quotes of each kind, a closing quote followed by a second command, a comma,
    // a semicolon and markup. Parsing the parameters back must give exactly these six, so none is
    // split, merged or left unquoted.
    const QStringList kept = {
        QStringLiteral("C:\\it's"),
        QStringLiteral("C:\\x'; Remove-Item C:\\ -Recurse; '"),
        QString::fromUtf8("C:\\typo\u2019graphic\u2018\u201A\u201B"),
        QStringLiteral("C:\\a,b"),
        QStringLiteral("C:\\semi;colon"),
        QStringLiteral("C:\\<b>&amp"),
    };
    const QString parameters = WindowsDefenderDisabler::exclusionParameters(kept);
    ASSERT_TRUE(parameters.startsWith(prefix));
    EXPECT_EQ(splitQuotedList(parameters.mid(prefix.size())), kept);

    testsupport::ElevatedRecorder recorder(true);
    QWidget parent;
    WindowsDefenderDisabler disabler(&project_);
    printTime("40s");
    LogCapture log;
    QStringList offered = kept;
    // The double quote and the newline cannot be offered; each logs one warning, and only the six
    // kept folders reach the prompt and the command.
    offered << QStringLiteral("C:\\double\"quote") << QStringLiteral("C:\\new\nline");
    Korvane::Vector<QString> folders;
    for (const QString &folder : offered)
        folders.append(folder);
    disabler.checkStartupTime(&parent, folders);

    EXPECT_TRUE(log.contains("\"C:\\double\"quote\" is not offered for a Defender exclusion"));
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 2u);
    NotifyWidget *notification = parent.findChild<NotifyWidget *>();
    ASSERT_TRUE(notification);
    // Folder names are HTML-escaped in the notification's list, so markup in a name shows as text.
    EXPECT_TRUE(notification->text().contains("<li><b>C:\\&lt;b&gt;&amp;amp</b></li>"));
    EXPECT_FALSE(notification->text().contains("double"));
    button(notification, "Yes")->click();
    ASSERT_EQ(recorder.calls().size(), 1u);
    // The command actually run lists the same six folders as the parameters built directly above.
    EXPECT_EQ(splitQuotedList(recorder.calls()[0].second.mid(prefix.size())), kept);
}

TEST_F(WindowsDefenderDisablerTest, NoFolderLeftAfterQuotingRules_NoPromptAndLogged)
{
    testsupport::ElevatedRecorder recorder(true);
    QWidget parent;
    WindowsDefenderDisabler disabler(&project_);
    printTime("40s");
    LogCapture log;
    // The only folder holds a double quote, so no folder is left: no prompt appears, and the log
    // says why.
    disabler.checkStartupTime(&parent, {QStringLiteral("C:\\\"")});
    EXPECT_TRUE(parent.findChildren<NotifyWidget *>().isEmpty());
    EXPECT_TRUE(log.contains("no folder can be offered for a Defender exclusion"));
}

TEST_F(WindowsDefenderDisablerTest, PromptSwitchedOff_NoSubscriptionAndNoCheck)
{
    project_.editor().defenderPrompt.set(false);
    WindowsDefenderDisabler disabler(&project_);
    // With the prompt off the disabler never subscribes: the time line goes unread, the time stays
    // zero, and the check logs nothing even with a null parent.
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
    // With no time line seen, the check logs that the format may have changed and drops the
    // subscription, so a later line is not read.
    EXPECT_TRUE(log.contains("Maybe log format changed?"));
    EXPECT_FALSE(disabler.isSubscribed());
}

} // namespace
