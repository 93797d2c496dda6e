#pragma once

// Driving the build window's list editors the way a user does: typing into a cell, right
// clicks and their context menu.

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace buildtest {

inline QPoint cellCenter(const QTableView *table, int row, int column = 0)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

// A point of the viewport below the last row.
inline QPoint belowLastRow(const QTableView *table)
{
    return {table->viewport()->width() / 2, table->viewport()->height() - 2};
}

// Types `text` into the cell's editor, replacing what it held, and commits it with Return.
inline void typeInto(QTableView *table, int row, int column, const QString &text)
{
    table->edit(table->model()->index(row, column));
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // One key event with the whole text: QTest::keyClicks turns non-Latin-1 characters into "?".
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits the editor's text in a queued call
}

// A right click at `pos` of the table: the press (which selects the row) and the context menu
// request. A menu it opens is answered at once by triggering the action `choice` (none when
// empty) and closed; returns that menu's action texts, empty when no menu opened.
inline QStringList rightClick(QTableView *table, const QPoint &pos, const QString &choice = QString())
{
    QStringList texts;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, table, [&texts, &choice] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            texts << action->text();
            if (action->text() == choice)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    answer.start();
    QTest::mousePress(table->viewport(), Qt::RightButton, Qt::NoModifier, pos);
    QTest::mouseRelease(table->viewport(), Qt::RightButton, Qt::NoModifier, pos);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(table->viewport(), &request);
    answer.stop();
    return texts;
}

} // namespace buildtest
