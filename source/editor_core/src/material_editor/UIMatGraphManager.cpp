#include <editor_core/material_editor/UIMatGraphManager.h>

#include <memory>

namespace MaterialEditor {

namespace {

std::unique_ptr<UIMatGraphManager> &instance()
{
    static std::unique_ptr<UIMatGraphManager> manager;
    return manager;
}

} // namespace

UIMatGraphManager *UIMatGraphManager::get()
{
    if (!instance())
        instance().reset(new UIMatGraphManager());
    return instance().get();
}

void UIMatGraphManager::destroySingleton()
{
    instance().reset();
}

bool UIMatGraphManager::hasInstance()
{
    return instance() != nullptr;
}

void UIMatGraphManager::postInit()
{
    post_initialized_ = true;
}

void UIMatGraphManager::restoreWindows()
{
    windows_restored_ = true;
}

void UIMatGraphManager::shutdown()
{
    shut_down_ = true;
}

void UIMatGraphManager::graphRemoved(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("graphRemoved"), guid});
}

void UIMatGraphManager::graphChanged(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("graphChanged"), guid});
}

void UIMatGraphManager::graphMoved(const Korvane::KGUID &guid)
{
    calls_.append({QStringLiteral("graphMoved"), guid});
}

} // namespace MaterialEditor
