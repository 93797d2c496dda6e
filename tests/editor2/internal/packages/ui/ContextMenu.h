#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace testsupport {

// Asks `widget` for its custom context menu as a right click does, picks the action named
// `text` once the menu shows and returns the texts of the menu's actions, "" for a separator.
inline QStringList pickFromContextMenu(QWidget *widget, const QString &text)
{
    QStringList shown;
    QTimer::singleShot(0, [&shown, &text] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *menu = qobject_cast<QMenu *>(top);
            if (!menu || !menu->isVisible())
                continue;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                shown << action->text();
                if (action->text() == text)
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        }
    });
    emit widget->customContextMenuRequested(QPoint(1, 1));
    return shown;
}

} // namespace testsupport
