#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;

namespace core {

// The width `text` takes in the widget's font.
int calculateTextWidth(const QWidget *widget, const QString &text);
// The width of the button's own text.
int calculateTextWidth(const QAbstractButton *button);
void setButtonMinWidth(QAbstractButton *button, int width);
// Widens the button's minimum so its text and icon show whole.
void ensureTextVisible(QAbstractButton *button);
// Centres `widget` on the available area of the screen `reference` is on (the primary screen
// without one), sizing it first when nobody has.
void moveToScreenCenter(const QWidget *reference, QWidget *widget);
// Makes the window `height` pixels taller, no taller than the free area of its screen holds with
// the window manager's frame, and moves it up where its bottom would then pass that area's: a
// window that lists what the user did stays on the screen with every button in reach.
void growWithinScreen(QWidget *window, int height);

// A layout of the given kind without contents margins.
template <typename Layout>
class ContentsMarginsLess : public Layout
{
public:
    explicit ContentsMarginsLess(QWidget *parent = nullptr)
        : Layout(parent)
    {
        this->setContentsMargins(0, 0, 0, 0);
    }
};

} // namespace core
