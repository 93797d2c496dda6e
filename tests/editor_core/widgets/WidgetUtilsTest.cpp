/*
 * Tests the widget helpers: text widths measured with each button's own font, minimum widths that
 * only grow, centring a window on the screen, a margin-free layout template and the green button
 * style sheet.
 */
#include <editor_core/widgets/WidgetUtils.h>

#include <editor_core/widgets/Styles.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(WidgetUtils_Buttons, Widths_FromTheTextInTheButtonsFont)
{
    QPushButton button("Import Package");
    const int textWidth = button.fontMetrics().horizontalAdvance("Import Package");
    // Without a text argument the width is measured for the button's own label.
    EXPECT_EQ(core::calculateTextWidth(&button), textWidth);
    EXPECT_EQ(core::calculateTextWidth(&button, "Refresh"), button.fontMetrics().horizontalAdvance("Refresh"));

    core::setButtonMinWidth(&button, textWidth + 20);
    EXPECT_EQ(button.minimumWidth(), textWidth + 20);

    QPushButton narrow("Delete Selected Assets");
    narrow.setMinimumWidth(10);
    core::ensureTextVisible(&narrow);
    // Strictly greater: the new minimum leaves room beyond the bare text width.
    EXPECT_GT(narrow.minimumWidth(), core::calculateTextWidth(&narrow));
    // Never narrower than a minimum set before.
    narrow.setMinimumWidth(900);
    core::ensureTextVisible(&narrow);
    EXPECT_EQ(narrow.minimumWidth(), 900);
}

TEST(WidgetUtils_Placement, MoveToScreenCenter_CentresOnTheReferencesScreen)
{
    QWidget reference;
    QWidget window;
    window.resize(300, 200);

    core::moveToScreenCenter(&reference, &window);

    // Compares frame centres within 2 pixels, so rounding of odd sizes does not fail the check.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((window.frameGeometry().center() - available.center()).manhattanLength(), 2);
}

TEST(WidgetUtils_Layouts, ContentsMarginsLess_HasNoMargins)
{
    core::ContentsMarginsLess<QHBoxLayout> layout;
    EXPECT_EQ(layout.contentsMargins(), QMargins(0, 0, 0, 0));
}

TEST(WidgetUtils_Styles, GreenButtonStyle_AppendsToAButtonsStyleSheet)
{
    QPushButton button("Create Build");
    button.setStyleSheet(QStringLiteral("QPushButton { min-width : 120px; }") + Styles::GREEN_BUTTON_STYLE);
    button.ensurePolished();
    // Polishing applies the combined style sheet, so the palette shows the appended style's white
    // text even after the earlier rule.
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor("#ffffff"));
}

} // namespace
