/*
 * Checks that menu extenders registered with the asset creator registry fill a Qt menu through the
 * QtMenu adapter in the order they were registered, that an item's callback runs with the
 * context's target folder, and that removal by handle succeeds only once. It also checks that a
 * callback given for an item the adapter never handed out does not run. The fixture keeps every
 * handle that add() returns and removes them all in its destructor, so no registration outlives
 * its test. The extenders record into calls_, which shows when each one ran.
 */
#include <editor_core/asset_creation/AssetCreatorRegistry.h>

#include <editor_core/asset_creation/QtMenu.h>

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvaneEditor;

namespace {

// Removes what a test registered, whatever the test's outcome.
class AssetCreatorRegistryTest : public ::testing::Test
{
protected:
    // A handle the test already removed only returns false again, as the first test shows, so
    // removing it twice here is expected.
    ~AssetCreatorRegistryTest() override
    {
        for (AssetCreatorRegistry::Handle handle : handles_)
            AssetCreatorRegistry::removeAssetCreateMenuExtender(handle);
    }

    // Wraps any callable in a callback and registers it, keeping the handle for the destructor to
    // remove.
    template <typename L>
    AssetCreatorRegistry::Handle add(L extender)
    {
        handles_.push_back(AssetCreatorRegistry::addAssetCreateMenuExtender(Korvane::MakeCallback(std::move(extender))));
        return handles_.back();
    }

    std::vector<AssetCreatorRegistry::Handle> handles_;
    std::vector<std::string> calls_;
};

// Qt keeps a menu's actions in the order they were added, so this list also shows the order of the
// items.
QStringList texts(const QMenu &menu)
{
    QStringList result;
    for (const QAction *action : menu.actions())
        result.append(action->text());
    return result;
}

// The top-level texts follow registration order. "second extender" is recorded while the menu is
// built, and the graph entry only when its item is triggered afterwards.
TEST_F(AssetCreatorRegistryTest, ExtendMenu_ExtendersInRegistrationOrder_ItemsRunWithTheFolder)
{
    add([this](MenuBase *menu, AssetCreateMenuContext *context) {
        MenuBase *sub = menu->addSubMenu("Create Material");
        const MenuBase::Item item = sub->addItem("Material Graph");
        // context is captured as a pointer, so it has to outlive the trigger. It does, because it
        // lives until the end of the test.
        sub->setCallback(item, Korvane::MakeCallback([this, context](MenuBase *, MenuBase::Item) {
            calls_.push_back(std::string("graph in ") + context->getTargetFolder());
        }));
    });
    const AssetCreatorRegistry::Handle second = add([this](MenuBase *menu, AssetCreateMenuContext *) {
        calls_.push_back("second extender");
        menu->addItem("Create World");
    });
    add([](MenuBase *menu, AssetCreateMenuContext *) { menu->addItem("Create Landscape Layer Map"); });

    QMenu menu;
    AssetCreateMenuContext context(QStringLiteral("/project/data/materials"));
    // Every extender still registered is run against the QMenu, with the context carrying the
    // folder.
    AssetCreatorRegistry::extendMenu(new QtMenu(&menu), &context);

    EXPECT_EQ(texts(menu), QStringList({"Create Material", "Create World", "Create Landscape Layer Map"}));
    QMenu *sub = menu.actions().first()->menu();
    ASSERT_TRUE(sub);
    ASSERT_EQ(texts(*sub), QStringList({"Material Graph"}));
    // The submenu has one action, and triggering it runs the callback set through setCallback.
    sub->actions().first()->trigger();
    EXPECT_EQ(calls_, std::vector<std::string>({"second extender", "graph in /project/data/materials"}));

    // A removed extender is no longer asked; its handle names nothing afterwards.
    EXPECT_TRUE(AssetCreatorRegistry::removeAssetCreateMenuExtender(second));
    EXPECT_FALSE(AssetCreatorRegistry::removeAssetCreateMenuExtender(second));
    QMenu again;
    AssetCreatorRegistry::extendMenu(new QtMenu(&again), &context);
    // Only the first and third extenders are left, and they still appear in registration order.
    EXPECT_EQ(texts(again), QStringList({"Create Material", "Create Landscape Layer Map"}));
}

// This adapter handed out only one item, so Item{5} names nothing and its callback must not run.
// The later call with the real item shows that the action itself still triggers.
TEST_F(AssetCreatorRegistryTest, SetCallback_ItemOfAnotherMenu_IsDeletedAndNothingRuns)
{
    QMenu menu;
    QtMenu adapter(&menu);
    bool ran = false;
    const MenuBase::Item item = adapter.addItem("Item");
    adapter.setCallback(MenuBase::Item{5}, Korvane::MakeCallback([&ran](MenuBase *, MenuBase::Item) { ran = true; }));
    menu.actions().first()->trigger();
    EXPECT_FALSE(ran);

    adapter.setCallback(item, Korvane::MakeCallback([&ran](MenuBase *, MenuBase::Item) { ran = true; }));
    menu.actions().first()->trigger();
    EXPECT_TRUE(ran);
}

} // namespace
