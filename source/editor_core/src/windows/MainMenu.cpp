/*
 * Builds the editor's menu bar: fixed top-level menus, an Exit item, a Create menu that is
 * refilled by signal each time it opens, and a table of window items whose triggers run
 * window-manager commands. Menus and items carry untranslated object names, so findMenu and
 * removeItem work in any language; findMenu also matches a visible title. init must run once on an
 * empty bar before findMenu can return the standard menus.
 */
#include <editor_core/windows/MainMenu.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/Constants.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>

#include <QCoreApplication>
#include <QMenu>

#include <utility>

namespace {

using Command = void (wm::WindowManagerPrivate::*)();

// One window item: the menu it sits in, its object name, its text and the command it raises.
// An item without a name is a separator.
struct WindowItem
{
    // Object name of the top-level menu, matched by findMenu.
    const char *menu;
    // Untranslated object name that removeItem looks for; null marks a separator.
    const char *name;
    // Translation source text, marked for extraction and translated only in init.
    const char *text;
    // Window-manager member that the item's trigger calls.
    Command command;
};

namespace C = KorvaneEditor::Constants;
using W = wm::WindowManagerPrivate;

// Entries appear in each menu in table order; the null rows become separators.
const WindowItem WINDOW_ITEMS[] = {
    {C::MM_EDIT, "toggleSettings", QT_TRANSLATE_NOOP("MainMenu", "Settings"), &W::toggleSettings},

    {C::MM_WINDOWS, "toggleNodes", QT_TRANSLATE_NOOP("MainMenu", "Nodes"), &W::toggleNodes},
    {C::MM_WINDOWS, "toggleMaterials", QT_TRANSLATE_NOOP("MainMenu", "Materials"), &W::toggleMaterials},
    {C::MM_WINDOWS, "toggleProperties", QT_TRANSLATE_NOOP("MainMenu", "Properties"), &W::toggleProperties},
    {C::MM_WINDOWS, "toggleConsole", QT_TRANSLATE_NOOP("MainMenu", "Console"), &W::toggleConsole},
    {C::MM_WINDOWS, "addAssetBrowser", QT_TRANSLATE_NOOP("MainMenu", "Add Asset Browser"), &W::addAssetBrowser},
    {C::MM_WINDOWS, nullptr, nullptr, nullptr},
    {C::MM_WINDOWS, "addParameters", QT_TRANSLATE_NOOP("MainMenu", "Add Parameters"), &W::addParameters},
    {C::MM_WINDOWS, "showParameters", QT_TRANSLATE_NOOP("MainMenu", "Show Parameters"), &W::showParameters},
    {C::MM_WINDOWS, "hideParameters", QT_TRANSLATE_NOOP("MainMenu", "Hide Parameters"), &W::hideParameters},
    {C::MM_WINDOWS, nullptr, nullptr, nullptr},
    {C::MM_WINDOWS, "addEditorViewport", QT_TRANSLATE_NOOP("MainMenu", "Add Viewport"), &W::addEditorViewport},
    {C::MM_WINDOWS, "showEditorViewport", QT_TRANSLATE_NOOP("MainMenu", "Show Viewport"), &W::showEditorViewport},
    {C::MM_WINDOWS, "hideEditorViewport", QT_TRANSLATE_NOOP("MainMenu", "Hide Viewport"), &W::hideEditorViewport},
    {C::MM_WINDOWS, "showEngineViewport", QT_TRANSLATE_NOOP("MainMenu", "Engine Viewport"), &W::toggleEngineViewport},
    {C::MM_WINDOWS, nullptr, nullptr, nullptr},
    {C::MM_WINDOWS, "toggleTracker", QT_TRANSLATE_NOOP("MainMenu", "Tracker"), &W::toggleTracker},
    {C::MM_WINDOWS, "resetWindowsLayout", QT_TRANSLATE_NOOP("MainMenu", "Reset Windows Layout"), &W::resetWindowsLayout},

    {C::MM_TOOLS, "toggleAssembly", QT_TRANSLATE_NOOP("MainMenu", "Create Build"), &W::toggleAssembly},
    {C::MM_TOOLS, "toggleCleaner", QT_TRANSLATE_NOOP("MainMenu", "Asset Cleaner"), &W::toggleCleaner},
    {C::MM_TOOLS, "toggleContentProfiler", QT_TRANSLATE_NOOP("MainMenu", "Content Profiler"), &W::toggleContentProfiler},
    {C::MM_TOOLS, "toggleBatchRename", QT_TRANSLATE_NOOP("MainMenu", "Batch Rename"), &W::toggleBatchRename},
    {C::MM_TOOLS, "toggleRandomizer", QT_TRANSLATE_NOOP("MainMenu", "Randomizer"), &W::toggleRandomizer},
    {C::MM_TOOLS, "toggleImpostorGrabber", QT_TRANSLATE_NOOP("MainMenu", "Impostor Creator"), &W::toggleImpostorGrabber},
    {C::MM_TOOLS, "toggleLightBaking", QT_TRANSLATE_NOOP("MainMenu", "Light Baking"), &W::toggleLightBaking},
    {C::MM_TOOLS, "toggleVideoGrabber", QT_TRANSLATE_NOOP("MainMenu", "Video Grabber"), &W::toggleVideoGrabber},

    {C::MM_HELP, "openHelp", QT_TRANSLATE_NOOP("MainMenu", "Help"), &W::openHelp},
    {C::MM_HELP, "toggleAbout", QT_TRANSLATE_NOOP("MainMenu", "About"), &W::toggleAbout},
};

// The context must match the one in QT_TRANSLATE_NOOP, or the extracted texts are not found.
QString translated(const char *text)
{
    return QCoreApplication::translate("MainMenu", text);
}

// Depth-first through submenus in action order; the first menu whose object name or title matches
// wins.
QMenu *findMenuIn(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        QMenu *menu = action->menu();
        if (!menu)
            continue;
        if (menu->objectName() == text || menu->title() == text)
            return menu;
        if (QMenu *nested = findMenuIn(menu->actions(), text))
            return nested;
    }
    return nullptr;
}

// The menu that shows the named item, and the item; both null when no menu has it.
std::pair<QWidget *, QAction *> findItemIn(QWidget *owner, const QString &name)
{
    // Each action is checked, then its submenu is searched, before moving to the next action, so a
    // name that occurs more than once resolves to the first one met.
    for (QAction *action : owner->actions()) {
        if (action->objectName() == name)
            return {owner, action};
        if (QMenu *menu = action->menu()) {
            if (const auto found = findItemIn(menu, name); found.second)
                return found;
        }
    }
    return {nullptr, nullptr};
}

} // namespace

MainMenu::MainMenu(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenu"));
}

void MainMenu::init()
{
    // Expects an empty bar: a second call would add a second set of menus.
    SOFT_ASSERT(actions().isEmpty());
    // The bar order is File, then the list below.
    QMenu *file = addTopMenu(C::MM_FILE);
    for (const char *name : {C::MM_EDIT, C::MM_CREATE, C::MM_WINDOWS, C::MM_TOOLS, C::MM_PACKAGES, C::MM_HELP})
        addTopMenu(name);

    QAction *exit = file->addAction(tr("Exit"));
    exit->setObjectName(QStringLiteral("exit"));
    // Closing the main window asks its owner first.
    connect(exit, &QAction::triggered, this, [this] { window()->close(); });

    QMenu *create = findMenu(C::MM_CREATE);
    // Cleared on each opening, so anything added earlier is dropped; handlers of
    // fillNodeCreationMenu must fill the whole menu every time.
    connect(create, &QMenu::aboutToShow, this, [this, create] {
        create->clear();
        emit fillNodeCreationMenu(create);
    });

    wm::WindowManagerPrivate *window_manager = depr::gui.window_manager;
    for (const WindowItem &item : WINDOW_ITEMS) {
        // Found by the object name that addTopMenu set above.
        QMenu *menu = findMenu(item.menu);
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(translated(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        // Without a window manager, the items are still added but do nothing when triggered.
        if (window_manager)
            connect(action, &QAction::triggered, window_manager, item.command);
    }
    // The menus exist either way, so others can still find and fill them.
    SOFT_ASSERT(window_manager);
}

QMenu *MainMenu::findMenu(const QString &text) const
{
    return findMenuIn(actions(), text);
}

bool MainMenu::removeItem(const QString &name)
{
    // Searches from the bar itself, so items in any nested menu are found.
    const auto [menu, action] = findItemIn(this, name);
    if (!action)
        return false;
    menu->removeAction(action);
    // An item someone else made stays theirs to delete.
    if (action->parent() == menu)
        delete action;
    return true;
}

QMenu *MainMenu::addTopMenu(const char *name)
{
    // The title is translated, and the object name keeps the untranslated key for lookups.
    QMenu *menu = addMenu(translated(name));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}
