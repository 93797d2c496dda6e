/*
 * A focusable Qt widget that, after the base focus handling, runs its event_focus_in_ member each
 * time it gains keyboard focus.
 */
#include <editor_core/windows/RenderWindow.h>

namespace KorvaneEditor {

RenderWindow::RenderWindow(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

RenderWindow::~RenderWindow() = default;

void RenderWindow::onUpdate()
{
}

void RenderWindow::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    event_focus_in_.run();
}

} // namespace KorvaneEditor
