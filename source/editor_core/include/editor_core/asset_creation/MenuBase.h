#pragma once

#include <korvane/KorvaneCallback.h>

namespace KorvaneEditor {

// A menu that code outside the editor core extends without knowing the toolkit behind it:
// submenus, items, and an engine callback per item. Texts are UTF-8. The menu owns its
// submenus and the callbacks given to it.
class MenuBase
{
public:
    // An item of one menu; the default value names none.
    struct Item
    {
        int index = -1;

        bool isValid() const { return index >= 0; }
    };

    // Runs with the menu the item belongs to and the item.
    using ItemCallback = Korvane::CallbackBase2<MenuBase *, Item>;

    virtual ~MenuBase() = default;

    virtual MenuBase *addSubMenu(const char *text) = 0;
    virtual Item addItem(const char *text) = 0;
    // Takes the callback; it replaces the one the item had. A callback for no item of this
    // menu is deleted at once.
    virtual void setCallback(Item item, ItemCallback *callback) = 0;
};

} // namespace KorvaneEditor
