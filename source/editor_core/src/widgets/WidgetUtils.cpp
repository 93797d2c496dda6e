/*
 * Small widget helpers: text width in a widget's font, button minimum widths that fit text and
 * icon, centring a window on a screen, and growing a window's height without leaving the screen's
 * available area. Null widgets are ignored.
 */
#include <editor_core/widgets/WidgetUtils.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace core {

namespace {
// Room a button's frame and padding take around its text.
const int buttonPadding = 24;
} // namespace

int calculateTextWidth(const QWidget *widget, const QString &text)
{
    // Zero for a null widget.
    return widget ? widget->fontMetrics().horizontalAdvance(text) : 0;
}

int calculateTextWidth(const QAbstractButton *button)
{
    return button ? calculateTextWidth(button, button->text()) : 0;
}

void setButtonMinWidth(QAbstractButton *button, int width)
{
    if (button)
        button->setMinimumWidth(width);
}

void ensureTextVisible(QAbstractButton *button)
{
    if (!button)
        return;
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width();
    // Text 60 wide with a 16-pixel icon needs 60 + 16 + 24 = 100; a larger existing minimum is
    // kept.
    const int needed = calculateTextWidth(button) + iconWidth + buttonPadding;
    button->setMinimumWidth(std::max(button->minimumWidth(), needed));
}

void moveToScreenCenter(const QWidget *reference, QWidget *widget)
{
    if (!widget)
        return;
    // Without a reference widget, the primary screen is used.
    const QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window never resized is first sized to its hint, so the centring uses a real frame size.
    if (!widget->testAttribute(Qt::WA_Resized))
        widget->adjustSize();
    QRect frame = widget->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    widget->move(frame.topLeft());
}

void growWithinScreen(QWidget *window, int height)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen || height <= 0)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is known once a window manager has framed the window; without one it is none.
    const int frame = window->frameGeometry().height() - window->height();
    // Available height 1000, frame 30, window 800, growth 300: the new height is min(1100, 970) =
    // 970.
    window->resize(window->width(), std::min(window->height() + height, available.height() - frame));
    const QRect framed = window->frameGeometry();
    // If the frame now runs past the bottom, the window moves up until its bottom meets the
    // available bottom, but never above the available top.
    if (framed.bottom() > available.bottom())
        window->move(framed.left(), std::max(available.top(), available.bottom() + 1 - framed.height()));
}

} // namespace core
