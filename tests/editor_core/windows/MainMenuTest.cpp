/*
 * Tests the main menu bar that init builds over a live window manager. The cases cover the order
 * and lookup of the top-level menus, each window item raising exactly one window-manager signal,
 * removal of items by object name, the Create menu being refilled on each opening, and the Exit
 * item's close request. The fixture builds the view, manager and menu in member order and calls
 * init last. A separate test builds the menu with no manager and checks that it still builds and
 * logs a soft assert.
 */
#include <editor_core/windows/MainMenu.h>

#include <editor_core/windows/Constants.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/testing/LogCapture.h>

#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

namespace C = KorvaneEditor::Constants;

// The main menu as the presenter makes it: after the window manager, as the view's menu bar.
class MainMenuTest : public ::testing::Test
{
protected:
    // Members are all built before this body runs, so the manager already exists when init runs.
    MainMenuTest()
    {
        view_.setCentralWidget(manager_.widget());
        view_.setMenuBar(menu_);
        menu_->init();
    }

    // Every action of the menu tree by object name.
    std::map<QString, QAction *> namedItems() const
    {
        // Keyed by object name, so unnamed actions are skipped and a repeated name keeps only the
        // last action found.
        std::map<QString, QAction *> items;
        for (QAction *action : menu_->findChildren<QAction *>()) {
            if (!action->objectName().isEmpty())
                items[action->objectName()] = action;
        }
        return items;
    }

    // Declared before menu_ so that menu_'s initializer can parent the menu to it; the view then
    // owns the menu.
    View view_;
    KorvaneEditor::WindowManager manager_{nullptr};
    MainMenu *menu_ = new MainMenu(&view_);
};

TEST_F(MainMenuTest, Init_TopMenus_InOrderAndFoundByNameOrTitle)
{
    QStringList titles;
    for (QAction *action : menu_->actions())
        titles.append(action->text());

    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Create", "Windows", "Tools", "Packages", "Help"}));
    for (const char *name : {C::MM_FILE, C::MM_EDIT, C::MM_CREATE, C::MM_WINDOWS, C::MM_TOOLS, C::MM_PACKAGES, C::MM_HELP}) {
        QMenu *menu = menu_->findMenu(name);
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(name));
    }
    // A shown title counts as well, so a translated one is found too.
    menu_->findMenu(C::MM_TOOLS)->setTitle(QStringLiteral("Werkzeuge"));
    EXPECT_EQ(menu_->findMenu(QStringLiteral("Werkzeuge")), menu_->findMenu(C::MM_TOOLS));
    QMenu *nested = menu_->findMenu(C::MM_TOOLS)->addMenu(QStringLiteral("Terrain"));
    EXPECT_EQ(menu_->findMenu(QStringLiteral("Terrain")), nested);
    EXPECT_EQ(menu_->findMenu(QStringLiteral("Nothing")), nullptr);
}

// Each window item raises exactly one window-manager command; together they reach every
// command that has a window behind it.
TEST_F(MainMenuTest, WindowItems_Triggered_RaiseTheirCommand)
{
    // Only signals declared in WindowManagerPrivate itself, from methodOffset on, get a spy keyed
    // by name; inherited signals are left out.
    const QMetaObject &meta = wm::WindowManagerPrivate::staticMetaObject;
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies[QString::fromLatin1(method.name())] = std::make_unique<QSignalSpy>(manager_.widget(), method);
    }
    // The one item whose object name differs from the signal it raises; every other item is named
    // after its command.
    const std::map<QString, QString> renamed{{"showEngineViewport", "toggleEngineViewport"}};
    QStringList reached;

    for (const auto &[name, action] : namedItems()) {
        // Exit raises no window-manager signal; its own test checks the view's close request
        // instead.
        if (name == QLatin1String("exit"))
            continue;
        const auto alias = renamed.find(name);
        const QString command = alias == renamed.end() ? name : alias->second;
        // An item with no matching signal fails here before it is triggered, so a new item must
        // match a signal or get an entry in renamed.
        ASSERT_EQ(spies.count(command), 1u) << name.toStdString();

        action->trigger();

        int raised = 0;
        for (auto &spy : spies)
            raised += spy.second->count();
        // The sum is over every spy, so the item must raise its own command and nothing else.
        EXPECT_EQ(raised, 1) << name.toStdString();
        EXPECT_EQ(spies[command]->count(), 1) << name.toStdString();
        // Clearing resets the running sum to zero before the next item is triggered.
        spies[command]->clear();
        reached.append(command);
    }
    QStringList unreached;
    for (const auto &spy : spies) {
        if (!reached.contains(spy.first))
            unreached.append(spy.first);
    }
    // The only signal no menu item reaches; adding an item for it, or a signal no item raises,
    // changes this list.
    EXPECT_EQ(unreached, QStringList{"toggleTerravok"});
}

TEST_F(MainMenuTest, RemoveItem_ByName_RemovesOnceAndKeepsForeignItems)
{
    QMenu *windows = menu_->findMenu(C::MM_WINDOWS);
    QObject owner;
    QPointer<QAction> foreign = new QAction(QStringLiteral("Plug-ins"), &owner);
    foreign->setObjectName(QStringLiteral("plugins"));
    windows->addAction(foreign);
    // QPointer turns null once the action is deleted, which is how the check below sees that the
    // menu's own item is destroyed on removal.
    QPointer<QAction> engine_viewport = namedItems().at(QStringLiteral("showEngineViewport"));

    EXPECT_TRUE(menu_->removeItem(QStringLiteral("showEngineViewport")));
    EXPECT_FALSE(menu_->removeItem(QStringLiteral("showEngineViewport")));
    // Owned by owner, the foreign action is taken out of the Windows menu but not deleted.
    EXPECT_TRUE(menu_->removeItem(QStringLiteral("plugins")));

    EXPECT_TRUE(engine_viewport.isNull());
    ASSERT_FALSE(foreign.isNull());
    EXPECT_FALSE(windows->actions().contains(foreign));
    EXPECT_FALSE(menu_->removeItem(QStringLiteral("unknown")));
}

TEST_F(MainMenuTest, CreateMenu_AboutToShow_EmptiedThenFilledByListener)
{
    QMenu *create = menu_->findMenu(C::MM_CREATE);
    int fills = 0;
    // The listener checks that the menu was emptied before each fill, so after two openings only
    // the second fill's item remains.
    QObject::connect(menu_, &MainMenu::fillNodeCreationMenu, menu_, [&](QMenu *menu) {
        EXPECT_EQ(menu, create);
        EXPECT_TRUE(menu->actions().isEmpty());
        menu->addAction(QStringLiteral("Node %1").arg(++fills));
    });

    // Emitted directly, so the menu never has to be shown on screen.
    emit create->aboutToShow();
    emit create->aboutToShow();

    ASSERT_EQ(create->actions().size(), 1);
    EXPECT_EQ(create->actions().at(0)->text(), QStringLiteral("Node 2"));
}

TEST_F(MainMenuTest, Exit_Triggered_AsksTheMainWindowToClose)
{
    view_.show();
    QSignalSpy requests(&view_, &View::closeRequest);

    namedItems().at(QStringLiteral("exit"))->trigger();

    EXPECT_EQ(requests.count(), 1);
}

TEST(MainMenuWithoutWindowManagerTest, Init_BuildsMenusAndReports)
{
    Korvane::testing::LogCapture log;
    MainMenu menu(nullptr);

    menu.init();

    EXPECT_NE(menu.findMenu(C::MM_PACKAGES), nullptr);
    // Matches the failed check and its source file only; the line number after the colon is left
    // open.
    EXPECT_TRUE(log.contains("SOFT ASSERT: window_manager (editor_core/src/windows/MainMenu.cpp:"));
}

} // namespace
