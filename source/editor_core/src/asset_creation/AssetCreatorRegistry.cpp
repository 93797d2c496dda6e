#include <editor_core/asset_creation/AssetCreatorRegistry.h>

#include <korvane/Assert.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace KorvaneEditor {

namespace {

struct Registered
{
    AssetCreatorRegistry::Handle handle;
    std::unique_ptr<AssetCreatorRegistry::Extender> extender;
};

// Left behind at exit only when an owner forgot to remove its extender.
std::vector<Registered> &extenders()
{
    static std::vector<Registered> list;
    return list;
}

AssetCreatorRegistry::Handle last_handle = 0;

} // namespace

AssetCreatorRegistry::Handle AssetCreatorRegistry::addAssetCreateMenuExtender(Extender *extender)
{
    SOFT_ASSERT_RETURN(extender, 0);
    extenders().push_back({++last_handle, std::unique_ptr<Extender>(extender)});
    return last_handle;
}

bool AssetCreatorRegistry::removeAssetCreateMenuExtender(Handle handle)
{
    auto &list = extenders();
    const auto it = std::find_if(list.begin(), list.end(), [handle](const Registered &r) { return r.handle == handle; });
    if (it == list.end())
        return false;
    // Taken out first: the extender's destructor may reach the registry.
    std::unique_ptr<Extender> extender = std::move(it->extender);
    list.erase(it);
    return true;
}

void AssetCreatorRegistry::extendMenu(MenuBase *menu, AssetCreateMenuContext *context)
{
    // By handle, so an extender that removes itself or another one while it runs is safe.
    std::vector<Handle> handles;
    for (const Registered &registered : extenders())
        handles.push_back(registered.handle);
    for (Handle handle : handles) {
        auto &list = extenders();
        const auto it = std::find_if(list.begin(), list.end(), [handle](const Registered &r) { return r.handle == handle; });
        if (it != list.end())
            it->extender->run(menu, context);
    }
}

} // namespace KorvaneEditor
