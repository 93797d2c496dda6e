#pragma once

#include <QMenu>

// The editor's pop-up menu: tool windows, filter buttons and context menus use this class, so
// behaviour that all the editor's menus share is added here once. Its entries show their tool
// tips, a menu holding check entries stays open while the user ticks them, and a checkable
// submenu entry is switched by a click.
class Menu : public QMenu
{
    Q_OBJECT

public:
    explicit Menu(QWidget *parent = nullptr);
    explicit Menu(const QString &title, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
