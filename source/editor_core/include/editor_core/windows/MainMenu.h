#pragma once

#include <QMenuBar>

class QMenu;

// The main window's menu bar: the top menus "File", "Edit", "Create", "Windows", "Tools",
// "Packages" and "Help" (object names from Constants.h) and the window items, which raise the
// window manager's commands. Others append their own items to the menus they find.
class MainMenu : public QMenuBar
{
    Q_OBJECT

public:
    explicit MainMenu(QWidget *parent);

    // Builds the menus once; the window items need the window manager to exist.
    void init();
    // A menu by its constant (object name) or its shown title, submenus included; null if none.
    QMenu *findMenu(const QString &text) const;
    // Deletes the item with that object name wherever it is; false when there is none.
    bool removeItem(const QString &name);

signals:
    // The Create menu is about to open, emptied: listeners fill it with the node creators.
    void fillNodeCreationMenu(QMenu *menu);

private:
    QMenu *addTopMenu(const char *name);
};
