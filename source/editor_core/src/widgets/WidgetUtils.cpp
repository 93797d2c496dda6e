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
    const int needed = calculateTextWidth(button) + iconWidth + buttonPadding;
    button->setMinimumWidth(std::max(button->minimumWidth(), needed));
}

void moveToScreenCenter(const QWidget *reference, QWidget *widget)
{
    if (!widget)
        return;
    const QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (!widget->testAttribute(Qt::WA_Resized))
        widget->adjustSize();
    QRect frame = widget->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    widget->move(frame.topLeft());
}

} // namespace core
