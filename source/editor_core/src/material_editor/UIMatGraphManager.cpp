#include <editor_core/material_editor/UIMatGraphManager.h>

#include <editor_core/settings/UserProjectSettings.h>

#include <QStringList>

#include <memory>
#include <utility>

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

void UIMatGraphManager::init(std::function<void(bool)> pause)
{
    pause_ = std::move(pause);
}

void UIMatGraphManager::setViewportsPaused(bool paused)
{
    if (pause_)
        pause_(paused);
}

void UIMatGraphManager::restoreWindows(UserProjectSettings *settings)
{
    open_windows_.clear();
    const QStringList stored = settings->editor().materialGraphWindows.getVariant().toStringList();
    for (const QString &text : stored) {
        const Korvane::KGUID guid = Korvane::KGUID::fromString(text.toUtf8().constData());
        if (guid.isValid())
            open_windows_.append(guid);
    }
}

void UIMatGraphManager::saveWindows(UserProjectSettings *settings) const
{
    QStringList stored;
    for (const Korvane::KGUID &guid : open_windows_)
        stored.append(QString::fromLatin1(guid.makeString().get()));
    settings->editor().materialGraphWindows.set(stored);
}

void UIMatGraphManager::shutdown()
{
    shut_down_ = true;
}

void UIMatGraphManager::graphRemoved(const Korvane::KGUID &guid)
{
    const int64_t window = open_windows_.findIndex(guid);
    if (window != -1)
        open_windows_.remove(size_t(window));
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
