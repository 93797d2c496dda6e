/*
 * Tests the engine's GUI layer over Qt widgets. It checks Variables that hold Gui, Widget and
 * Player handles, widgets placed on a host QWidget with clicks raised as engine events, and what
 * widgets read once their host is destroyed. It also checks that extern functions run through the
 * Interpreter only when they take a name and a value.
 */
#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneVariable.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Korvane;

TEST(GuiTest, Variable_CarriesGuiWidgetAndPlayerHandles_OtherKindsReadEmpty)
{
    QWidget host;
    const Ptr<Gui> gui = Gui::create(&host);
    const Ptr<WidgetButton> button = WidgetButton::create(gui, "Load");
    const Ptr<PlayerDummy> player = PlayerDummy::create();
    // With a manual lifetime the player stays until it is removed at the end of the test.
    player->setLifetime(Node::LIFETIME_MANUAL);

    const Variable as_gui(gui);
    const Variable as_widget{Ptr<Widget>(button)};
    const Variable as_player{Ptr<Player>(player)};
    EXPECT_EQ(as_gui.getGui().raw(), gui.raw());
    EXPECT_EQ(as_widget.getWidget().raw(), button.raw());
    EXPECT_EQ(as_player.getPlayer().raw(), player.raw());
    // Asking for a handle of another kind reads empty; that holds for an int Variable too.
    EXPECT_FALSE(as_gui.getWidget());
    EXPECT_FALSE(as_widget.getPlayer());
    EXPECT_FALSE(Variable(7).getGui());

    // An empty handle keeps its kind; a held handle keeps the object.
    const Variable empty{Ptr<Gui>()};
    // An empty Gui handle still gives the Variable the GUI type.
    EXPECT_EQ(empty.getType(), Variable::GUI);
    EXPECT_FALSE(empty.getGui());
    // Copying the Variable raises the button's counter by 1, and the copy going out of scope takes
    // it back.
    const int before = button->getCounter();
    {
        const Variable copy = as_widget;
        EXPECT_EQ(button->getCounter(), before + 1);
    }
    EXPECT_EQ(button->getCounter(), before);
    World::removeNode(Ptr<Node>(player));
}

TEST(GuiTest, Widgets_PlacedOnTheHost_ClicksRaiseTheEvent_ArrangeKeepsTheLeastSize)
{
    QWidget host;
    const Ptr<Gui> gui = Gui::create(&host);
    const Ptr<WidgetButton> button = WidgetButton::create(gui, "Save");
    int clicks = 0;
    EventConnection connection;
    button->getEventClicked().connect(connection, MakeCallback([&clicks] { ++clicks; }));
    // Adding the same button a second time moves it instead of adding it again, so the count stays
    // 1.
    gui->addChild(Ptr<Widget>(button), Gui::ALIGN_EXPAND);
    gui->addChild(Ptr<Widget>(button));
    EXPECT_EQ(gui->getNumChildren(), 1) << "added again, it moves";
    EXPECT_EQ(button->getQWidget()->parentWidget(), &host);
    EXPECT_EQ(button->getText(), "Save");
    // A click on the underlying QPushButton raises the clicked event once.
    qobject_cast<QPushButton *>(button->getQWidget())->click();
    EXPECT_EQ(clicks, 1);

    // A custom widget around an empty QWidget has no content of its own, so arrange keeps the 100
    // by 31 that was set.
    const Ptr<WidgetCustom> empty = WidgetCustom::create(new QWidget);
    empty->setWidth(100);
    empty->setHeight(31);
    empty->arrange();
    EXPECT_EQ(empty->getWidth(), 100);
    EXPECT_EQ(empty->getHeight(), 31);
}

TEST(GuiTest, WidgetOutlivesItsHost_ReadsEmptyAndLetsGo)
{
    // The host is held apart so it can be destroyed while the gui and the button are still alive.
    auto host = std::make_unique<QWidget>();
    const Ptr<Gui> gui = Gui::create(host.get());
    const Ptr<WidgetButton> button = WidgetButton::create(gui, "Clear");
    gui->addChild(Ptr<Widget>(button));
    // Once the host is gone, each call reads empty or zero, and a widget added later is not
    // counted.
    host.reset();
    EXPECT_EQ(gui->getHost(), nullptr);
    EXPECT_EQ(button->getQWidget(), nullptr);
    EXPECT_EQ(button->getWidth(), 0);
    gui->addChild(Ptr<Widget>(WidgetButton::create(gui, "Late")));
    EXPECT_EQ(gui->getNumChildren(), 1);
}

TEST(GuiTest, ExternFunctionOfTextAndValue_RunsWithBoth_OtherFormsRefused)
{
    // Functions are added under a group so that removeGroup at the end takes them all away.
    const int group = Interpreter::addGroup("GuiTest");
    std::string seen;
    Interpreter::addExternFunction(group, "gui_test.two", MakeCallback([&seen](const char *name, Variable data) {
                                       seen = std::string(name) + "/" + data.getString();
                                   }));
    Interpreter::addExternFunction(group, "gui_test.none", MakeCallback([] {}));
    // Variable(3) gives "3" as its string, so the callback sees "picked/3".
    EXPECT_TRUE(Interpreter::runExternFunction("gui_test.two", "picked", Variable(3)));
    EXPECT_EQ(seen, "picked/3");
    Korvane::testing::LogCapture log;
    // A function that takes no arguments can't be called with a name and a value, and an unknown
    // name fails too: each logs one error.
    EXPECT_FALSE(Interpreter::runExternFunction("gui_test.none", "picked", Variable(3)));
    EXPECT_FALSE(Interpreter::runExternFunction("gui_test.missing", "picked", Variable(3)));
    EXPECT_EQ(log.texts(Log::Error).size(), 2u);
    Interpreter::removeGroup("GuiTest");
}
