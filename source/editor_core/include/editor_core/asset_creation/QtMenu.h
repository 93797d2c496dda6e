#pragma once

#include <editor_core/asset_creation/MenuBase.h>

#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace KorvaneEditor {

// A MenuBase over a QMenu: submenus and items become Qt menus and actions, an item's callback
// runs when its action is triggered. It lives as a child of its QMenu, so it goes with it.
class QtMenu final : public QObject, public MenuBase
{
    Q_OBJECT

public:
    // Becomes a child of `menu`.
    explicit QtMenu(QMenu *menu);
    ~QtMenu() override;

    QMenu *menu() const { return menu_; }

    MenuBase *addSubMenu(const char *text) override;
    Item addItem(const char *text) override;
    void setCallback(Item item, ItemCallback *callback) override;

private:
    void onTriggered(int index);

    QMenu *menu_;
    std::vector<QAction *> actions_;
    // One per action, null where none is set.
    std::vector<std::unique_ptr<ItemCallback>> callbacks_;
};

} // namespace KorvaneEditor
