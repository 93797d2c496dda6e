#include <editor_core/widgets/Menu.h>

#include <QAction>
#include <QMouseEvent>

Menu::Menu(QWidget *parent)
    : QMenu(parent)
{
    setToolTipsVisible(true);
}

Menu::Menu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    setToolTipsVisible(true);
}

void Menu::mouseReleaseEvent(QMouseEvent *event)
{
    // A check entry toggles in place: choosing several columns or switches should not take one
    // opening of the menu each. A checkable submenu entry toggles too (it opens on hover), which
    // a plain menu never lets the mouse do.
    QAction *action = actionAt(event->pos());
    if (action && action->isEnabled() && action->isCheckable()) {
        action->trigger();
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
