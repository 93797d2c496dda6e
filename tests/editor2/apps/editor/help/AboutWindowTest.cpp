/*
 * Checks the about window made with no parent: its version label, built from the console variable
 * named by VERSION_VARIABLE when the window is constructed, and its fixed title, flags, sizes and
 * credits link. Widgets exist only after the first show. The fixture removes the variable after
 * each test, so a value added in one test never reaches the next.
 */
#include <help/AboutWindow.h>

#include <korvane/KorvaneConsole.h>

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const char VERSION_VARIABLE[] = "engine_version_info";

class AboutWindowTest : public ::testing::Test
{
protected:
    // Runs even when a case fails partway, so the console is left without the variable for later
    // tests.
    ~AboutWindowTest() override { Korvane::Console::removeVariable(VERSION_VARIABLE); }

    static QString label(const AboutWindow &window, const char *name)
    {
        const auto *widget = window.findChild<QLabel *>(QLatin1String(name));
        // A label that is not found gives a marker text, so a missing widget fails the comparison
        // instead of dereferencing null.
        return widget ? widget->text() : QStringLiteral("<missing>");
    }
};

TEST_F(AboutWindowTest, VersionLabel_DateInParenthesesAndReleaseNumber)
{
    const struct
    {
        const char *engine_text;  // null: no such console variable
        const char *label;
    } cases[] = {
        {"Jan 30 2025", "Version: (Jan 30 2025)"},
        {"2.19.0.3 Debug Jan 30 2025", "Version: 2.19.1 Debug (Jan 30 2025)"},
        {"2.19.0.3 Release 2.19.0.3 x Feb  1 2026", "Version: 2.19.1 Release 2.19.1 x (Feb  1 2026)"},
        {"Jan 30", "Version: Jan 30)"},
        {nullptr, "Version: )"},
    };
    // Each case starts from no variable and adds one only when engine_text is set. A date alone
    // gives just the date in parentheses; with no variable the label keeps only the closing
    // parenthesis.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Korvane::Console::removeVariable(VERSION_VARIABLE);
        if (c.engine_text) {
            ASSERT_TRUE(Korvane::Console::addVariable(VERSION_VARIABLE, "", c.engine_text));
        }
        AboutWindow window(nullptr);
        // Read when the window is made, not when its widgets are.
        Korvane::Console::removeVariable(VERSION_VARIABLE);
        window.show();
        EXPECT_EQ(label(window, "binary_info"), QLatin1String(c.label));
    }
}

TEST_F(AboutWindowTest, Construction_HiddenNamedToolWithoutWidgets_NoticeLinksItsOwnText)
{
    AboutWindow window(nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.objectName(), QStringLiteral("AboutWindow"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About KORVANE 2"));
    // Only the window-type bits are compared, so other flags on the window do not affect the
    // result.
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(window.size(), QSize(634, 570));
    EXPECT_TRUE(window.findChildren<QWidget *>().isEmpty());

    window.show();

    const QString credits = label(window, "label_256");
    EXPECT_TRUE(credits.contains(QStringLiteral("Special Thanks To:")));
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral("<a href=\"([^\"]*)\"> <span[^>]*>([^<]*)</span></a>")).match(credits);
    ASSERT_TRUE(link.hasMatch()) << credits.toStdString();
    EXPECT_EQ(link.captured(1), QStringLiteral("https://docs.korvane.com/latest/third_party"));
    EXPECT_EQ(link.captured(2), link.captured(1));
}

TEST_F(AboutWindowTest, EveryShow_StartsAt700By600)
{
    AboutWindow window(nullptr);
    window.show();
    EXPECT_EQ(window.size(), QSize(700, 600));

    // The user's size is not kept: each show resets to 700 by 600, which is not the 634 by 570 the
    // window has before its first show.
    window.resize(900, 750);
    window.hide();
    window.show();
    EXPECT_EQ(window.size(), QSize(700, 600));
}

} // namespace
