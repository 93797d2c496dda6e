/*
 * Tests the help window against real editor settings stored in a fresh temporary folder, with a
 * spy counting the window manager's openHelp signal. The cases cover when showAtStartup asks for
 * help to be opened, and how the startup check box and the language chooser stay in step with the
 * stored settings through checks the test drives with ManualTimers. They also cover where the
 * window appears and which pages its link buttons open, as seen by the shell recorder.
 */
#include <help/HelpWindow.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/timers/ManualTimers.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <testsupport/ShellRecorder.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class HelpWindowTest : public ::testing::Test
{
protected:
    HelpWindowTest()
    {
        // The config folder is set before any settings exist, so they read and write only in the
        // temporary folder. settings_ is optional so a test can make a fresh one, as a new run of
        // the editor would.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        settings_.emplace();
    }
    // Unset so the variable does not outlive the temporary folder that dir_ removes.
    ~HelpWindowTest() override { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    static QLabel *restartNotice(const HelpWindow &window)
    {
        for (QLabel *label : window.findChildren<QLabel *>()) {
            // The notice is found by the start of its text, so changed wording makes this return
            // null and the tests stop at their null check.
            if (label->text().startsWith(QStringLiteral("You've changed language settings")))
                return label;
        }
        return nullptr;
    }

    QTemporaryDir dir_;
    std::optional<EditorSettings> settings_;
    // Members are built in declaration order, so the manager exists before the spy connects to its
    // widget.
    KorvaneEditor::WindowManager manager_{nullptr};
    QSignalSpy open_help_{manager_.widget(), &wm::WindowManagerPrivate::openHelp};
};

TEST_F(HelpWindowTest, ShowAtStartup_SettingOnByDefault_OpensOnceOnly)
{
    HelpWindow window(*settings_, nullptr);

    window.showAtStartup();
    // However often it is called in one run, help is requested once.
    window.showAtStartup();

    EXPECT_EQ(open_help_.count(), 1);
}

TEST_F(HelpWindowTest, ShowAtStartup_SettingOffOrWindowShown_DoesNothing)
{
    {
        HelpWindow window(*settings_, nullptr);
        auto *box = window.findChild<CheckBox *>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Show this at startup"));
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        // Unticking writes the flag at once; the read falls back to true, so false can only be the
        // stored value.
        EXPECT_FALSE(settings_->windows().showHelpAtStartup.getBool(true));
    }
    settings_.emplace();  // the choice was stored: a new run reads it
    HelpWindow hidden_by_setting(*settings_, nullptr);
    EXPECT_FALSE(hidden_by_setting.findChild<CheckBox *>()->isChecked());
    hidden_by_setting.showAtStartup();

    hidden_by_setting.findChild<CheckBox *>()->setChecked(true);
    // With a false fallback, true proves the tick was stored.
    EXPECT_TRUE(settings_->windows().showHelpAtStartup.getBool(false));
    HelpWindow already_shown(*settings_, nullptr);
    already_shown.show();
    // The window is already visible, so this call requests nothing; the final count of zero covers
    // every call in this test.
    already_shown.showAtStartup();
    // A later call does not look again, even though the window is hidden by then.
    already_shown.hide();
    already_shown.showAtStartup();

    EXPECT_EQ(open_help_.count(), 0);
}

// The Settings window's "Show help at startup" is the same flag: the box shows what is stored
// whenever the window is shown, and follows a change while it is shown, without writing.
TEST_F(HelpWindowTest, StartupBox_ShowsTheStoredFlagAfterAChangeInSettings)
{
    core::testing::ManualTimers timers;
    HelpWindow window(*settings_, nullptr);
    auto *box = window.findChild<CheckBox *>();
    ASSERT_NE(box, nullptr);
    ConfigParameter &flag = settings_->windows().showHelpAtStartup;
    EXPECT_TRUE(box->isChecked());

    window.show();
    window.hide();
    // Changed while the window is hidden: the box takes the new value on the next show, with no
    // timer step needed.
    flag.set(false);
    window.show();
    EXPECT_FALSE(box->isChecked());

    flag.set(true);
    // One 50 step is enough for the box to follow a change made while the window is shown.
    timers.advance(50);
    EXPECT_TRUE(box->isChecked());
    flag.set(false);
    timers.advance(50);
    EXPECT_FALSE(box->isChecked());
    // Read with a true fallback, the flag is still false: following the stored value never wrote
    // the box's earlier state back.
    EXPECT_FALSE(flag.getBool(true));

    // The user's own tick is stored and stays.
    box->setChecked(true);
    timers.advance(50);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(flag.getBool(false));
}

TEST_F(HelpWindowTest, FirstShow_CentredOnTheScreen_LaterWhereTheUserLeftIt)
{
    HelpWindow window(*settings_, nullptr);
    EXPECT_EQ(window.objectName(), QStringLiteral("HelpWindow"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Help"));

    window.show();
    const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A Manhattan distance of one pixel is allowed because centring a window of odd size rounds.
    EXPECT_LE((window.frameGeometry().center() - screen_centre).manhattanLength(), 1);

    window.move(30, 40);
    window.hide();
    window.show();
    // The second show keeps the moved position instead of centring again.
    EXPECT_EQ(window.pos(), QPoint(30, 40));
}

TEST_F(HelpWindowTest, LanguageChoice_StoredAtOnce_NoticeFollowsWithinOneTick)
{
    core::testing::ManualTimers timers;
    HelpWindow window(*settings_, nullptr);
    auto *combo = window.findChild<ComboBox *>();
    ASSERT_NE(combo, nullptr);
    // Each item carries the language code as data and its native name as text; German sits at
    // index 1.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemData(1).toString(), QStringLiteral("de"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Deutsch"));
    QLabel *notice = restartNotice(window);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(timers.armedCount(), 0);

    window.show();
    // Showing arms exactly one timer and hiding disarms it, so the settings are watched only while
    // the window is visible.
    EXPECT_EQ(timers.armedCount(), 1);
    // Nothing stored yet: the editor runs in its own language, which the chooser lists first.
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(notice->isHidden());

    combo->setCurrentIndex(combo->findData(QStringLiteral("ru")));
    // The choice is stored before any tick; only the notice waits for the next 50 step.
    EXPECT_EQ(settings_->editor().getLanguageName(), QStringLiteral("ru"));
    timers.advance(50);
    EXPECT_FALSE(notice->isHidden());

    combo->setCurrentIndex(0);
    timers.advance(50);
    EXPECT_TRUE(notice->isHidden());

    // A change made elsewhere shows within a tick; a language nobody offers selects nothing.
    settings_->editor().setLanguageName(QStringLiteral("xx"));
    timers.advance(50);
    // -1 is the combo's value for no selection: no item's data matches the unknown code, and the
    // stored code stays as written.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(settings_->editor().getLanguageName(), QStringLiteral("xx"));

    window.hide();
    EXPECT_EQ(timers.armedCount(), 0);
}

TEST_F(HelpWindowTest, LinkButtons_OpenTheirPageOnPress_InOrder)
{
    testsupport::ShellRecorder shell;
    HelpWindow window(*settings_, nullptr);
    window.show();
    const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
    // The five buttons are pressed in the order findChildren returns them, which sets the order of
    // the expected list below.
    ASSERT_EQ(buttons.size(), 5);

    for (QPushButton *button : buttons) {
        // Released outside the button: the page was opened on the press already.
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(1, 1));
    }

    // Only OpenUrl requests are compared, one per press, in press order.
    EXPECT_EQ(shell.targets(core::ShellAction::OpenUrl),
              (QStringList{"https://discord.gg/korvane", "https://docs.korvane.com/latest/getting_started/",
                           "https://www.youtube.com/@korvane", "https://docs.korvane.com/latest/",
                           "https://developer.korvane.com/forum/"}));
    EXPECT_TRUE(buttons[0]->styleSheet().contains(QStringLiteral("button_discord_blue.png")));
    EXPECT_TRUE(buttons[3]->toolTip().endsWith(QStringLiteral("<b>docs.korvane.com</b>")));
}

} // namespace
