/*
 * Adapts a QMenu to the MenuBase interface. Each added item gets an index into the parallel lists
 * of actions and callbacks, and triggering an action runs the callback set at its index, if there
 * is one.
 */
#include <editor_core/asset_creation/QtMenu.h>

#include <QAction>
#include <QMenu>

namespace KorvaneEditor {

// Parented to the wrapped menu, so Qt deletes the wrapper with the menu; submenu wrappers are
// parented the same way.
QtMenu::QtMenu(QMenu *menu)
    : QObject(menu)
    , menu_(menu)
{
}

QtMenu::~QtMenu() = default;

MenuBase *QtMenu::addSubMenu(const char *text)
{
    QMenu *submenu = menu_->addMenu(QString::fromUtf8(text));
    return new QtMenu(submenu);
}

MenuBase::Item QtMenu::addItem(const char *text)
{
    const int index = int(actions_.size());
    QAction *action = menu_->addAction(QString::fromUtf8(text));
    connect(action, &QAction::triggered, this, [this, index] { onTriggered(index); });
    actions_.push_back(action);
    callbacks_.emplace_back();
    return Item{index};
}

void QtMenu::setCallback(Item item, ItemCallback *callback)
{
    // Ownership is taken first, so a callback given with an out-of-range item is still deleted.
    std::unique_ptr<ItemCallback> owned(callback);
    if (item.index < 0 || item.index >= int(callbacks_.size()))
        return;
    callbacks_[size_t(item.index)] = std::move(owned);
}

void QtMenu::onTriggered(int index)
{
    if (ItemCallback *callback = callbacks_[size_t(index)].get())
        callback->run(this, Item{index});
}

} // namespace KorvaneEditor
