/*
 * Tests the editor script's track features by calling its functions through the engine. Each test
 * copies the Showcase example into a temporary folder, starts an engine there, loads the city
 * world and then the editor package. The tests cover script functions appearing and vanishing with
 * Editor::load and Editor::quit, nodes posed from a loaded track, the console's last error for
 * tracks that do not parse, and the track editor's Qt widgets driven by clicks.
 */
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvane;

namespace {

class EditorScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Working on a copy lets tests write files such as broken.track without touching the
        // example folder.
        ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase"), folder_.path()));
        // scope_ is declared after folder_, so it is destroyed first and the engine stops before
        // the folder is removed.
        scope_ = std::make_unique<Korvane::testing::EngineScope>(folder_.path());
        ASSERT_TRUE(scope_->engine());
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
    }

    // Runs a script function by name and returns its Variable, which the tests read as an int, a
    // float or none.
    Variable call(const char *name) const { return scope_->engine()->runFunction(Variable(name)); }
    Variable call(const char *name, const Variable &argument) const
    {
        return scope_->engine()->runFunction(Variable(name), argument);
    }

    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> scope_;
};

} // namespace

TEST_F(EditorScriptTest, LoadedWithTheEditorScript_GoneAfterQuit)
{
    // Before the editor package loads, the script function does not exist.
    EXPECT_FALSE(Interpreter::isFunction("VideoGrabber::track_set"));
    ASSERT_TRUE(Editor::load("editor2/editor.ypk"));
    EXPECT_TRUE(Interpreter::isFunction("VideoGrabber::track_set"));
    // A handle taken while the script is loaded, then used after quit and after the reload.
    const int handle = scope_->engine()->getFunctionHandle("VideoGrabber::track_is_loaded", 0);
    EXPECT_EQ(scope_->engine()->runFunction(Variable(handle)).getInt(), 0);

    Editor::quit();
    EXPECT_FALSE(Interpreter::isFunction("VideoGrabber::track_set"));
    Korvane::testing::LogCapture log;
    // After quit the stale handle gives a none Variable and logs one error instead of running.
    EXPECT_TRUE(scope_->engine()->runFunction(Variable(handle)).isNone()) << "logged, no crash";
    EXPECT_EQ(log.texts(Log::Error).size(), 1u);

    ASSERT_TRUE(Editor::load("editor2/editor.ypk"));
    EXPECT_EQ(scope_->engine()->runFunction(Variable(handle)).getInt(), 0) << "the handle serves the script again";
}

TEST_F(EditorScriptTest, TrackSet_PosesTheNodesAndResetGivesThemBack)
{
    ASSERT_TRUE(Editor::load("editor2/editor.ypk"));
    // fly.track is read from the copied folder's data; a track whose max time and unit time are
    // both 1 is expected.
    ASSERT_EQ(call("VideoGrabber::load_track", Variable("tracks/fly.track")).getInt(), 1);
    EXPECT_EQ(call("VideoGrabber::track_is_loaded").getInt(), 1);
    EXPECT_FLOAT_EQ(call("VideoGrabber::track_get_max_time").getFloat(), 1.0f);
    EXPECT_FLOAT_EQ(call("VideoGrabber::track_get_unit_time").getFloat(), 1.0f);

    const Ptr<Node> cam = World::getNodeByName("cam1");
    // At time 0.5 the camera must sit halfway between its keys, at (2, -9, 2.5) within 1e-5.
    call("VideoGrabber::track_set", Variable(0.5f));
    const Math::dvec3 halfway = cam->getWorldPosition();
    EXPECT_NEAR(halfway.x, 2.0, 1e-5);
    EXPECT_NEAR(halfway.y, -9.0, 1e-5);
    EXPECT_NEAR(halfway.z, 2.5, 1e-5);
    // Half of a 30 degree turn about the world's up axis: the camera, looking along +Y at
    // first, looks 15 degrees to the left of it, level.
    const Math::dvec3 back = Math::rotation(cam->getWorldRotation()).getColumn3(2);
    EXPECT_NEAR(back.x, std::sin(15.0 * M_PI / 180.0), 1e-4);
    EXPECT_NEAR(back.y, -std::cos(15.0 * M_PI / 180.0), 1e-4);
    EXPECT_NEAR(back.z, 0.0, 1e-4);

    // Reset must unload the track and put the camera back at its world position, y = -8.
    call("VideoGrabber::reset_track");
    EXPECT_EQ(cam->getWorldPosition().y, -8.0);
    EXPECT_EQ(call("VideoGrabber::track_is_loaded").getInt(), 0);
}

// Each case writes a bad track over broken.track. load_track must return 0 and leave no track
// loaded, and the last error must be "VideoGrabber: " followed by the case's reason with the path
// filled in.
TEST_F(EditorScriptTest, LoadTrack_Unparsable_LastErrorTellsWhy)
{
    ASSERT_TRUE(Editor::load("editor2/editor.ypk"));
    // %1 is the key's time and %2 its position, filled per case with arg to make one bad field at
    // a time.
    const QString key = QStringLiteral("<key time=\"%1\" node=\"110\" position=\"%2\" rotation=\"0 0 0 1\"/>");
    const struct
    {
        QString text;
        const char *reason;
    } cases[] = {
        {"<track length=\"1\">" + key.arg("x", "0 0 0") + "</track>", "key 1 of the track \"%1\" does not parse"},
        // Infinity and NaN read as numbers, but a frame count or pose made from them overflows.
        {"<track length=\"nan\"/>", "the track \"%1\" has no valid length"},
        {"<track length=\"inf\"/>", "the track \"%1\" has no valid length"},
        {"<track length=\"1\" unit_time=\"inf\"/>", "the track \"%1\" has no valid unit time"},
        {"<track length=\"1\" unit_time=\"NaN\"/>", "the track \"%1\" has no valid unit time"},
        {"<track length=\"1\">" + key.arg("nan", "0 0 0") + "</track>", "key 1 of the track \"%1\" does not parse"},
        {"<track length=\"1\">" + key.arg("0", "0 -infinity 0") + "</track>",
         "key 1 of the track \"%1\" does not parse"},
    };
    for (const auto &c : cases) {
        QFile broken(folder_.path() + "/data/tracks/broken.track");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(c.text.toUtf8());
        broken.close();
        EXPECT_EQ(call("VideoGrabber::load_track", Variable("tracks/broken.track")).getInt(), 0) << c.text.toStdString();
        EXPECT_EQ(call("VideoGrabber::track_is_loaded").getInt(), 0);
        EXPECT_EQ(QString::fromUtf8(Console::getLastError()),
                  "VideoGrabber: " + QString::fromLatin1(c.reason).arg("tracks/broken.track") + "\n")
            << c.text.toStdString();
    }
}

TEST_F(EditorScriptTest, TrackEditor_ShowsTheTrack_PosesAtItsTimeWhileAViewportIsGiven)
{
    ASSERT_TRUE(Editor::load("editor2/editor.ypk"));
    QWidget window;
    QWidget viewport;
    const Ptr<Gui> gui = Gui::create(&window);
    const auto button = [&gui](const char *text) { return Variable(Ptr<Widget>(WidgetButton::create(gui, text))); };
    // tracker_init takes the Gui and the Load, Save and Clear buttons, in that order, and returns
    // the editor widget.
    const int init = scope_->engine()->getFunctionHandle("tracker_init", 4);
    const Ptr<Widget> editor =
        scope_->engine()->runFunction(Variable(init), Variable(gui), button("Load"), button("Save"), button("Clear"))
            .getWidget();
    ASSERT_TRUE(editor);
    gui->addChild(editor, Gui::ALIGN_EXPAND);
    ASSERT_EQ(call("load_track", Variable("tracks/fly.track")).getInt(), 1);
    auto *keys = window.findChild<QTreeWidget *>(QStringLiteral("keys"));
    ASSERT_TRUE(keys);
    // fly.track holds two keys, one row each.
    EXPECT_EQ(keys->topLevelItemCount(), 2);
    EXPECT_EQ(window.findChildren<QPushButton *>().size(), 4) << "the host's three and Set Key";

    // The time line clicked halfway: the next update poses the camera halfway.
    window.resize(400, 300);
    window.show();
    auto *slider = window.findChild<QWidget *>(QStringLiteral("time_slider"));
    ASSERT_TRUE(slider);
    // x = 8 + (width - 16) / 2 is the slider's middle with 8 pixels left off each end, e.g. a
    // 216-pixel slider gives 8 + 100 = 108.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(8 + (slider->width() - 16) / 2, slider->height() / 2));
    call("set_viewport_gui", Variable(Gui::create(&viewport)));
    call("tracker_update");
    const Ptr<Node> cam = World::getNodeByName("cam1");
    // Halfway through fly.track the camera's x is 2, checked loosely because the time comes from a
    // pixel position.
    EXPECT_NEAR(cam->getWorldPosition().x, 2.0, 0.05);
    auto *label = viewport.findChild<QLabel *>(QStringLiteral("track_time"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text().left(12), "Track time: ");

    // The camera moved (cam1 is a root) and keyed at the time shown.
    keys->setCurrentItem(keys->topLevelItem(0));
    cam->setPosition(Math::dvec3{1.0, 1.0, 1.0});
    auto *set_key = window.findChild<QPushButton *>(QStringLiteral("set_key"));
    ASSERT_TRUE(set_key);
    // Set Key adds a key from the camera's pose at the time shown. That time falls between the two
    // keys, so the new key must become the second of three rows and the current one, with its
    // position in column 2 at two decimals.
    set_key->click();
    ASSERT_EQ(keys->topLevelItemCount(), 3);
    EXPECT_EQ(keys->indexOfTopLevelItem(keys->currentItem()), 1);
    EXPECT_EQ(keys->currentItem()->text(2), "1.00 1.00 1.00");

    // Without a viewport the camera is back where the world has it.
    call("set_viewport_gui", Variable(Ptr<Gui>()));
    call("tracker_update");
    // y = -8 is where the world places the camera, as after reset_track.
    EXPECT_EQ(cam->getWorldPosition().y, -8.0);
    EXPECT_TRUE(label->isHidden());

    // A hidden editor poses nothing, even with a viewport.
    window.hide();
    // A viewport is given again while the window is hidden, so only the hidden state can keep the
    // camera unposed.
    call("set_viewport_gui", Variable(Gui::create(&viewport)));
    call("tracker_update");
    EXPECT_EQ(cam->getWorldPosition().y, -8.0);
    EXPECT_TRUE(label->isHidden());
    call("tracker_shutdown");
}
