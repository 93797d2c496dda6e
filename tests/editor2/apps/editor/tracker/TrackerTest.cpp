/*
 * Tests Tracker, a window that hosts an editor script's track editor. Construction registers an
 * interpreter callback group, init hands the script a gui and three buttons and registers the
 * window, showing and hiding pass a viewport's gui and player to the script, and manipulator
 * callbacks become press and release signals. The first fixture replaces the script with
 * ScriptRecorder, which logs every call. The second loads the real editor script on the Showcase
 * sample for Load, Save, Clear, material picks and key dragging.
 */
#include <tracker/Tracker.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/testing/EngineScope.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using KorvaneEditor::WindowManager;
using Korvane::Interpreter;
using testsupport::Kind;

// The calls the stand-in editor script receives, in order. Its track editor is an empty widget
// whose arranged size is 100 x 31.
class ScriptRecorder
{
public:
    // The three argument-free script functions only append their own names to calls.
    ScriptRecorder()
    {
        for (const char *name : {"tracker_shutdown", "tracker_update", "clear_track"})
            Interpreter::addFunction(name, Korvane::MakeCallback([this, name] { calls.emplace_back(name); }));
        // tracker_init takes four arguments and keeps them in init_args. It returns a custom
        // widget of 100 x 31 as the track editor.
        Interpreter::addFunction("tracker_init", 4, [this](const Korvane::Variable *args) {
            calls.emplace_back("tracker_init");
            init_args.assign(args, args + 4);
            const Korvane::Ptr<Korvane::WidgetCustom> editor = Korvane::WidgetCustom::create(new QWidget);
            editor->setWidth(100);
            editor->setHeight(31);
            return Korvane::Variable(Korvane::Ptr<Korvane::Widget>(editor));
        });
        Interpreter::addFunction("set_viewport_gui", 1, [this](const Korvane::Variable *args) {
            // A null handle is logged with the "(empty)" suffix, so tests check both the order of
            // calls and whether each handle was passed.
            calls.emplace_back(args[0].getGui() ? "set_viewport_gui" : "set_viewport_gui(empty)");
            viewport_gui = args[0].getGui();
            return Korvane::Variable();
        });
        Interpreter::addFunction("set_viewport_player", 1, [this](const Korvane::Variable *args) {
            calls.emplace_back(args[0].getPlayer() ? "set_viewport_player" : "set_viewport_player(empty)");
            viewport_player = args[0].getPlayer();
            return Korvane::Variable();
        });
    }
    // All six functions capture this, so they are removed before the recorder dies; otherwise a
    // later call would reach a destroyed object.
    ~ScriptRecorder()
    {
        for (const char *name : {"tracker_shutdown", "tracker_update", "clear_track", "tracker_init",
                                 "set_viewport_gui", "set_viewport_player"})
            Interpreter::removeFunction(name);
    }
    // Copying is deleted because the registered lambdas hold the original's address.
    ScriptRecorder(const ScriptRecorder &) = delete;
    ScriptRecorder &operator=(const ScriptRecorder &) = delete;

    std::vector<std::string> calls;
    // Index 0 is the tracker's gui, and indexes 1 to 3 are the Load, Save and Clear buttons.
    std::vector<Korvane::Variable> init_args;
    Korvane::Ptr<Korvane::Gui> viewport_gui;
    Korvane::Ptr<Korvane::Player> viewport_player;
};

// A tracker on a main window with its window manager, the engine running on an empty project.
class TrackerTest : public ::testing::Test
{
protected:
    TrackerTest()
    {
        // The project is empty apart from a data folder, which is made before the engine scope
        // opens on the path.
        QDir(project_.path()).mkpath(QStringLiteral("data"));
        engine_ = std::make_unique<Korvane::testing::EngineScope>(project_.path() + "/");
        view_.setCentralWidget(window_manager_.widget());
        // view_ owns the tracker, and deleting a child removes it from its parent, so a test may
        // also delete it itself.
        tracker_ = new Tracker(&view_);
    }

    QTemporaryDir project_;
    // The engine is held by pointer so that it starts in the constructor body, after the data
    // folder exists. Being declared before view_, it is destroyed after the tracker and its
    // windows.
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    View view_;
    // Goes before the main window, giving the windows back to it, as at the editor's end.
    WindowManager window_manager_{nullptr};
    EditorLogic logic_;
    ScriptRecorder script_;
    testsupport::ScriptedDialogs dialogs_;
    // A borrowed pointer; view_ owns the tracker.
    Tracker *tracker_ = nullptr;
};

TEST_F(TrackerTest, Construction_RegistersCallbacks_DestructionRemovesGroup)
{
    // Construction alone, before init, registers the group, the define, the library and the extern
    // function.
    EXPECT_TRUE(Interpreter::isGroup(Tracker::CALLBACKS_GROUP));
    EXPECT_TRUE(Interpreter::isExternDefine("HAS_EDITOR2"));
    EXPECT_TRUE(Interpreter::isExternLibrary("editor2_callbacks"));
    EXPECT_TRUE(Interpreter::isExternFunction("editor2_callbacks.manipulatorPressed"));
    EXPECT_EQ(tracker_->objectName(), QStringLiteral("Tracker"));
    EXPECT_EQ(tracker_->windowTitle(), QStringLiteral("Tracker"));

    // Deleting the tracker removes the group together with its extern functions.
    delete tracker_;
    EXPECT_FALSE(Interpreter::isGroup(Tracker::CALLBACKS_GROUP));
    EXPECT_FALSE(Interpreter::isExternFunction("editor2_callbacks.manipulatorPressed"));
}

TEST_F(TrackerTest, ManipulatorCallbacks_RepeatedPress_EmitOncePerHold)
{
    QSignalSpy pressed(tracker_, &Tracker::manipulatorPressed);
    QSignalSpy released(tracker_, &Tracker::manipulatorReleased);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    // A second press within one hold emits nothing; only a press after a release starts a new
    // hold.
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    EXPECT_EQ(pressed.count(), 1);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorReleased");
    EXPECT_EQ(released.count(), 1);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    EXPECT_EQ(pressed.count(), 2);
}

// The press of a hold can be dropped when memory runs out while it is handled: its release has
// nothing to finish, and the next hold is whole.
TEST_F(TrackerTest, ManipulatorCallbacks_ReleaseWithoutItsPress_NothingEmittedAndTheNextHoldWhole)
{
    QSignalSpy pressed(tracker_, &Tracker::manipulatorPressed);
    QSignalSpy released(tracker_, &Tracker::manipulatorReleased);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorReleased");
    EXPECT_EQ(released.count(), 0);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    Interpreter::runExternFunction("editor2_callbacks.manipulatorReleased");
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(TrackerTest, Init_RegistersWindowAndClearsTrackOnWorldChanges_ShutdownUndoesIt)
{
    // The asset manager is null here. After tracker_init, each world init and each world shutdown
    // calls clear_track.
    tracker_->init(nullptr, &logic_);
    EXPECT_TRUE(WindowManager::contains(QStringLiteral("Tracker")));
    emit logic_.onWorldInit();
    emit logic_.onWorldShutdown();
    EXPECT_EQ(script_.calls, (std::vector<std::string>{"tracker_init", "clear_track", "clear_track"}));

    script_.calls.clear();
    // Shutdown unregisters the window and disconnects the world signals, so the world init that
    // follows reaches nothing; only tracker_shutdown is logged.
    tracker_->shutdown();
    EXPECT_FALSE(WindowManager::contains(QStringLiteral("Tracker")));
    emit logic_.onWorldInit();
    EXPECT_EQ(script_.calls, std::vector<std::string>{"tracker_shutdown"});
}

TEST_F(TrackerTest, Init_GivesScriptTheButtons_SizesWindowAfterItsEditor)
{
    tracker_->init(nullptr, &logic_);
    ASSERT_EQ(script_.calls, std::vector<std::string>{"tracker_init"});
    EXPECT_EQ(script_.init_args[0].getGui().raw(), tracker_->getGui().raw());
    std::vector<QByteArray> texts;
    for (int i = 1; i < 4; ++i) {
        // dynamic_cast yields null for any widget that is not a button, and the ASSERT stops the
        // test there.
        const auto *button = dynamic_cast<Korvane::WidgetButton *>(script_.init_args[size_t(i)].getWidget().raw());
        ASSERT_NE(button, nullptr);
        texts.push_back(button->getText());
    }
    EXPECT_EQ(texts, (std::vector<QByteArray>{"Load", "Save", "Clear"}));
    EXPECT_EQ(tracker_->getGui()->getNumChildren(), 1);
    // The editor's 100 x 31 with 20 pixels below it: a third of the width, half the height.
    EXPECT_EQ(tracker_->minimumSize(), QSize(33, 25));
    // The editor is 100 x 31 and 20 is added, giving 100 x 51. The minimum size is 100 / 3 = 33 by
    // 51 / 2 = 25, both rounded down.
    EXPECT_EQ(tracker_->size(), QSize(100, 51));

    // The Clear button asks first.
    dialogs_.expect(Kind::Question, "Confirm").withText("Clear tracks?").answer(QMessageBox::No);
    auto *clear = qobject_cast<QPushButton *>(script_.init_args[3].getWidget()->getQWidget());
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_TRUE(dialogs_.allAnswered());
}

TEST_F(TrackerTest, Update_FollowsSwitch_HideUpdatesOnceRegardless)
{
    tracker_->init(nullptr, &logic_);
    script_.calls.clear();
    // onUpdate calls tracker_update only while updates are enabled.
    tracker_->setUpdateEnabled(false);
    tracker_->onUpdate();
    EXPECT_TRUE(script_.calls.empty());
    tracker_->setUpdateEnabled(true);
    tracker_->onUpdate();
    EXPECT_EQ(script_.calls, std::vector<std::string>{"tracker_update"});

    tracker_->setUpdateEnabled(false);
    WindowManager::show(tracker_);
    script_.calls.clear();
    // Hiding passes empty handles and then calls tracker_update once, even with updates switched
    // off.
    WindowManager::hide(tracker_);
    EXPECT_EQ(script_.calls, (std::vector<std::string>{"set_viewport_gui(empty)", "set_viewport_player(empty)",
                                                       "tracker_update"}));
}

TEST_F(TrackerTest, Viewport_ShowBeforeAnyPassesEmptyHandles_LaterShowsPassTheRememberedWhileItLives)
{
    // The viewport exists but was never set, so the first show passes empty handles.
    auto viewport = std::make_unique<ViewportWindowScene>(QStringLiteral("Viewport 1"));
    tracker_->init(nullptr, &logic_);
    script_.calls.clear();
    WindowManager::show(tracker_);
    EXPECT_EQ(script_.calls, (std::vector<std::string>{"set_viewport_gui(empty)", "set_viewport_player(empty)"}));
    EXPECT_EQ(tracker_->getScriptViewport(), nullptr);

    // Setting a viewport passes its gui and a player to the script at once.
    tracker_->setViewport(viewport.get());
    EXPECT_EQ(script_.viewport_gui.raw(), viewport->getGui().raw());
    EXPECT_TRUE(script_.viewport_player);
    // Clearing passes empty handles and getScriptViewport returns null. The viewport is still
    // remembered, and the next show passes it again.
    tracker_->setViewport(nullptr);
    EXPECT_FALSE(script_.viewport_gui);
    EXPECT_EQ(tracker_->getScriptViewport(), nullptr);

    WindowManager::hide(tracker_);
    script_.calls.clear();
    WindowManager::show(tracker_);
    EXPECT_EQ(script_.calls, (std::vector<std::string>{"set_viewport_gui", "set_viewport_player"}));
    EXPECT_EQ(script_.viewport_gui.raw(), viewport->getGui().raw());
    EXPECT_EQ(tracker_->getScriptViewport(), viewport.get());

    // A viewport that closed is not handed on.
    WindowManager::hide(tracker_);
    // The viewport is destroyed while the tracker is hidden, so the next show finds nothing alive
    // and passes empty handles.
    viewport.reset();
    script_.calls.clear();
    WindowManager::show(tracker_);
    EXPECT_EQ(script_.calls, (std::vector<std::string>{"set_viewport_gui(empty)", "set_viewport_player(empty)"}));
}

using TrackerDeathTest = TrackerTest;

TEST_F(TrackerDeathTest, BrokenOrder_Aborts)
{
    // EXPECT_DEATH runs each call in a child process. Here the tracker has not been initialised,
    // so init still succeeds in the test itself, and shutdown balances it.
    EXPECT_DEATH(tracker_->shutdown(), "ASSERTION FAILED: engine_");
    tracker_->init(nullptr, &logic_);
    EXPECT_DEATH(tracker_->init(nullptr, &logic_), "ASSERTION FAILED: editor_logic_ == nullptr");
    tracker_->shutdown();
}

} // namespace

namespace {

// A tracker bound to the sample with its editor script, for the Load, Save and Clear actions.
class TrackerActionsTest : public ::testing::Test
{
protected:
    TrackerActionsTest()
    {
        view_.setCentralWidget(window_manager_.widget());
        // The global asset manager is set before the editor package is loaded and the tracker is
        // initialised. It is cleared in the destructor after shutdown.
        depr::g.asset_manager = project_.assetManager();
        Korvane::Editor::load("editor2/editor.ypk");
        tracker_ = new Tracker(&view_);
        tracker_->init(project_.assetManager(), &logic_);
    }
    ~TrackerActionsTest() override
    {
        // Members are destroyed after the destructor body, so tracker_shutdown runs while the
        // project and view still exist.
        tracker_->shutdown();
        depr::g.asset_manager = nullptr;
    }

    // The project is declared first, so it outlives every other member.
    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    View view_;
    WindowManager window_manager_{nullptr};
    EditorLogic logic_;
    testsupport::ScriptedDialogs dialogs_;
    Tracker *tracker_ = nullptr;
};

} // namespace

TEST_F(TrackerActionsTest, Load_TitleNamesTheTrack_ABrokenOneIsToldAndResetsIt)
{
    ASSERT_TRUE(project_.isValid());
    dialogs_.expect(Kind::OpenFile, "Select Track").answerPath(project_.dataPath() + "tracks/fly.track");
    tracker_->onLoadClicked();
    // The title takes the base name of the loaded track.
    EXPECT_EQ(tracker_->windowTitle(), "Tracker - fly");

    ASSERT_TRUE(QFile::copy(testsupport::dataPath("tracks/broken.track"), project_.dataPath() + "tracks/broken.track"));
    const Korvane::KGUID broken =
        project_.assetManager()->importSync(project_.dataPath() + "tracks/broken.track", as::Collection());
    dialogs_.expect(Kind::Critical, "Error")
        .withText("Can't load track\nTracker: key 1 of the track \"tracks/broken.track\" does not parse");
    tracker_->loadTrack(broken);
    EXPECT_EQ(tracker_->windowTitle(), "Tracker");
}

TEST_F(TrackerActionsTest, SaveAndClear_SavedAssetNamesTheWindow_ClearAsksAWorldDoesNot)
{
    tracker_->loadTrack(Korvane::KGUID::fromString("5c0000000000000000000000000000000000a060"));
    const QString saved = project_.dataPath() + "tracks/saved.track";
    dialogs_.expect(Kind::SaveFile, "Save Track").answerPath(saved);
    tracker_->onSaveClicked();
    // The .meta file beside the saved track shows it was registered as an asset. The file keeps
    // the key's node and position.
    EXPECT_TRUE(QFile::exists(saved + ".meta"));
    EXPECT_EQ(tracker_->windowTitle(), "Tracker - saved");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("node=\"110\" position=\"4 -10 3\""));

    dialogs_.expect(Kind::Question, "Confirm").withText("Clear tracks?").answer(QMessageBox::No);
    // Answering No keeps the tracks and the title; answering Yes clears them and resets the title.
    tracker_->onClearClicked();
    EXPECT_EQ(tracker_->windowTitle(), "Tracker - saved");
    dialogs_.expect(Kind::Question, "Confirm").answer(QMessageBox::Yes);
    tracker_->onClearClicked();
    EXPECT_EQ(tracker_->windowTitle(), "Tracker");

    tracker_->loadTrack(Korvane::KGUID::fromString("5c0000000000000000000000000000000000a060"));
    // A world init clears the tracks directly, with no question queued.
    emit logic_.onWorldInit();
    EXPECT_EQ(tracker_->windowTitle(), "Tracker") << "a world clears the tracks without asking";
}

TEST_F(TrackerActionsTest, MaterialPick_ReachesTheNamedScriptFunction_NothingPickedCallsNothing)
{
    std::vector<std::pair<Korvane::KGUID, int>> picks;
    // The extern callback receives a script function name and a value. It calls that function with
    // the picked material's GUID and the same value.
    Interpreter::addFunction("material_picked", 2, [&picks](const Korvane::Variable *args) {
        picks.emplace_back(args[0].getGUID(), args[1].getInt());
        return Korvane::Variable();
    });
    const char *const callback = "editor2_callbacks.browseMaterialClicked";

    const QString wood = project_.dataPath() + "materials/wood.mat";
    dialogs_.expect(Kind::OpenFile, "Select Material").answerPath(wood);
    EXPECT_TRUE(Interpreter::runExternFunction(callback, "material_picked", Korvane::Variable(7)));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, project_.assetManager()->asset(wood).getGUID());
    EXPECT_EQ(picks[0].second, 7);

    // A cancelled chooser and a file that is no material reach nothing.
    dialogs_.expect(Kind::OpenFile, "Select Material").decline();
    Interpreter::runExternFunction(callback, "material_picked", Korvane::Variable(8));
    dialogs_.expect(Kind::OpenFile, "Select Material").answerPath(project_.dataPath() + "tracks/fly.track");
    Interpreter::runExternFunction(callback, "material_picked", Korvane::Variable(9));
    EXPECT_EQ(picks.size(), 1u);
    Interpreter::removeFunction("material_picked");
}

TEST_F(TrackerActionsTest, TrackEditor_ListsTheKeys_DraggingAKeyMovesItAndHoldsTheManipulator)
{
    // The window is given a width so that slider positions map to distinct times.
    tracker_->resize(600, 300);
    WindowManager::show(tracker_);
    dialogs_.expect(Kind::OpenFile, "Select Track").answerPath(project_.dataPath() + "tracks/fly.track");
    tracker_->onLoadClicked();
    auto *keys = tracker_->findChild<QTreeWidget *>(QStringLiteral("keys"));
    auto *slider = tracker_->findChild<QWidget *>(QStringLiteral("time_slider"));
    ASSERT_TRUE(keys && slider);
    ASSERT_EQ(keys->topLevelItemCount(), 2);
    // Column 2 shows a key's position with two decimals.
    EXPECT_EQ(keys->topLevelItem(1)->text(2), "4.00 -10.00 3.00");

    // The second key (at the end of the track, 8 pixels in from the right) dragged to the middle
    // of the time line.
    QSignalSpy pressed(tracker_, &Tracker::manipulatorPressed);
    QSignalSpy released(tracker_, &Tracker::manipulatorReleased);
    const int y = slider->height() / 2;
    // The second key sits at the end of the track, 8 pixels in from the slider's right edge, so
    // the press grabs it and emits pressed.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() - 8, y));
    EXPECT_EQ(pressed.count(), 1);
    // The move carries the left button in its button state, so the slider treats it as a drag of
    // the grabbed key.
    QMouseEvent move(QEvent::MouseMove, QPoint(slider->width() / 2, y), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(slider, &move);
    EXPECT_EQ(released.count(), 0) << "the manipulator is held while the key is dragged";
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
    EXPECT_EQ(released.count(), 1);
    // Dropped at the middle of the time line, the key's time reads 0.50, and release emits exactly
    // once.
    EXPECT_EQ(keys->topLevelItem(1)->text(0), "0.50");

    const QString saved = project_.dataPath() + "tracks/moved.track";
    dialogs_.expect(Kind::SaveFile, "Save Track").answerPath(saved);
    tracker_->onSaveClicked();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file carries the new time for the same node.
    EXPECT_TRUE(file.readAll().contains("time=\"0.5\" node=\"110\""));
}
