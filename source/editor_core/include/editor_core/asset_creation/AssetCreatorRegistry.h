#pragma once

#include <editor_core/asset_creation/AssetCreateMenuContext.h>
#include <editor_core/asset_creation/MenuBase.h>

#include <korvane/KorvaneCallback.h>

#include <cstdint>

namespace KorvaneEditor {

// The extenders of the asset browser's Create menus: code that adds the kinds of assets it can
// make. Every time the browser builds a Create menu it runs each extender, in registration
// order, with the menu and the target folder. Process-wide; GUI thread only.
class AssetCreatorRegistry
{
public:
    using Extender = Korvane::CallbackBase2<MenuBase *, AssetCreateMenuContext *>;
    // Names one registered extender; 0 names none.
    using Handle = uint64_t;

    AssetCreatorRegistry() = delete;

    // Takes the extender; null is refused (soft assertion, handle 0).
    static Handle addAssetCreateMenuExtender(Extender *extender);
    // Deletes the extender; false for a handle that names none.
    static bool removeAssetCreateMenuExtender(Handle handle);

    // Runs every extender on the menu, in registration order.
    static void extendMenu(MenuBase *menu, AssetCreateMenuContext *context);
};

} // namespace KorvaneEditor
