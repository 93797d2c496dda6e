/*
 * Keeps one lazily created manager that opens at most one MaterialGraphWindow per graph GUID. It
 * also remembers which graphs are open, so they can be stored in and restored from the user
 * project settings. windows_ maps GUIDs to live windows through guarded pointers, and
 * open_windows_ is the ordered list that gets saved. A window's destroyed signal removes it from
 * both, except that open_windows_ is kept once shutdown has begun. Graph events are recorded in
 * calls_, and the pause callback given to init is forwarded by setViewportsPaused.
 */
#include <editor_core/material_editor/UIMatGraphManager.h>

#include <editor_core/material_editor/MaterialGraphWindow.h>
#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/KorvaneFileSystem.h>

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
    // Shutdown runs while the instance is still set. Each window's destroyed handler therefore
    // still finds the manager, sees shut_down_ and leaves open_windows_ intact for saving.
    if (instance())
        instance()->shutdown();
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

bool UIMatGraphManager::openWindow(const Korvane::KGUID &graph)
{
    // A second request for the same graph brings the existing window forward instead of opening
    // another one.
    if (QWidget *open = windows_.value(graph)) {
        open->show();
        open->raise();
        open->activateWindow();
        return true;
    }
    // A GUID with no file opens nothing and returns false, so restoreWindows skips stale entries
    // without a window.
    if (Korvane::FileSystem::guidToPath(graph).empty())
        return false;
    auto *window = new MaterialGraphWindow(graph);
    window->setAttribute(Qt::WA_DeleteOnClose);
    windows_.insert(graph, window);
    // The check keeps each GUID at most once in the saved list.
    if (open_windows_.findIndex(graph) == -1)
        open_windows_.append(graph);
    // A window the user closes is no longer among the open ones; the shutdown closes them all
    // and keeps the list for the next session.
    QObject::connect(window, &QObject::destroyed, [graph] {
        // The handler captures only the GUID and looks the manager up again, because the window
        // may be destroyed after the manager is gone.
        if (!hasInstance())
            return;
        UIMatGraphManager *manager = get();
        manager->windows_.remove(graph);
        const int64_t index = manager->open_windows_.findIndex(graph);
        if (!manager->shut_down_ && index != -1)
            manager->open_windows_.remove(size_t(index));
    });
    window->show();
    return true;
}

void UIMatGraphManager::restoreWindows(UserProjectSettings *settings)
{
    // Clearing first means only graphs that open again are kept; an entry whose file is gone drops
    // out of the next save.
    open_windows_.clear();
    const QStringList stored = settings->editor().materialGraphWindows.getVariant().toStringList();
    for (const QString &text : stored) {
        const Korvane::KGUID guid = Korvane::KGUID::fromString(text.toUtf8().constData());
        if (guid.isValid())
            openWindow(guid);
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
    // A window going takes itself out of windows_: the loop runs over a copy taken out first.
    const QHash<Korvane::KGUID, QPointer<QWidget>> windows = std::exchange(windows_, {});
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

void UIMatGraphManager::graphRemoved(const Korvane::KGUID &guid)
{
    const int64_t window = open_windows_.findIndex(guid);
    if (window != -1)
        open_windows_.remove(size_t(window));
    // take removes the entry even when its window has already gone; the guarded pointer is then
    // null, and deleting null does nothing.
    delete windows_.take(guid).data();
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
