#include <help/HelpWindow.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <QCheckBox>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class HelpWindowTest : public ::testing::Test
{
protected:
    HelpWindowTest()
    {
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        settings_.emplace();
    }
    ~HelpWindowTest() override { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    QTemporaryDir dir_;
    std::optional<EditorSettings> settings_;
    KorvaneEditor::WindowManager manager_{nullptr};
    QSignalSpy open_help_{manager_.widget(), &wm::WindowManagerPrivate::openHelp};
};

TEST_F(HelpWindowTest, ShowAtStartup_SettingOnByDefault_OpensOnceOnly)
{
    HelpWindow window(*settings_, nullptr);

    window.showAtStartup();
    window.showAtStartup();

    EXPECT_EQ(open_help_.count(), 1);
}

TEST_F(HelpWindowTest, ShowAtStartup_SettingOffOrWindowShown_DoesNothing)
{
    {
        HelpWindow window(*settings_, nullptr);
        window.findChild<QCheckBox *>(QStringLiteral("show_at_startup"))->setChecked(false);
    }
    settings_.emplace();  // the choice was stored: a new run reads it
    HelpWindow hidden_by_setting(*settings_, nullptr);
    hidden_by_setting.showAtStartup();

    settings_->windows().showHelpAtStartup.set(true);
    HelpWindow already_shown(*settings_, nullptr);
    already_shown.show();
    already_shown.showAtStartup();
    // A later call does not look again, even though the window is hidden by then.
    already_shown.hide();
    already_shown.showAtStartup();

    EXPECT_EQ(open_help_.count(), 0);
}

TEST_F(HelpWindowTest, FirstShow_CentredOverTheParentWindow_LaterWhereTheUserLeftIt)
{
    QWidget main_window;
    main_window.setGeometry(200, 150, 1000, 700);
    main_window.show();
    HelpWindow window(*settings_, &main_window);

    window.show();
    EXPECT_EQ(window.frameGeometry().center(), main_window.frameGeometry().center());
    EXPECT_NE(window.pos(), QPoint(0, 0));

    window.move(30, 40);
    window.hide();
    window.show();
    EXPECT_EQ(window.pos(), QPoint(30, 40));
}

} // namespace
