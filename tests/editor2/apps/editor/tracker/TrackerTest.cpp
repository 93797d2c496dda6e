#include <tracker/Tracker.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneInterpreter.h>
#include <korvane/testing/EngineScope.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QFile>
#include <QMessageBox>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using KorvaneEditor::WindowManager;
using Korvane::Interpreter;
using testsupport::Kind;

// The calls the stand-in editor script receives, in order.
class ScriptRecorder
{
public:
    ScriptRecorder()
    {
        for (const char *name : {"tracker_shutdown", "tracker_update", "clear_track"})
            Interpreter::addFunction(name, Korvane::MakeCallback([this, name] { calls.emplace_back(name); }));
    }
    ~ScriptRecorder()
    {
        for (const char *name : {"tracker_shutdown", "tracker_update", "clear_track"})
            Interpreter::removeFunction(name);
    }
    ScriptRecorder(const ScriptRecorder &) = delete;
    ScriptRecorder &operator=(const ScriptRecorder &) = delete;

    std::vector<std::string> calls;
};

// A tracker on a main window with its window manager, the engine running on an empty project.
class TrackerTest : public ::testing::Test
{
protected:
    TrackerTest()
    {
        QDir(project_.path()).mkpath(QStringLiteral("data"));
        engine_ = std::make_unique<Korvane::testing::EngineScope>(project_.path() + "/");
        view_.setCentralWidget(window_manager_.widget());
        tracker_ = new Tracker(&view_);
    }

    QTemporaryDir project_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    View view_;
    // Goes before the main window, giving the windows back to it, as at the editor's end.
    WindowManager window_manager_{nullptr};
    EditorLogic logic_;
    ScriptRecorder script_;
    Tracker *tracker_ = nullptr;
};

TEST_F(TrackerTest, Construction_RegistersCallbacks_DestructionRemovesGroup)
{
    EXPECT_TRUE(Interpreter::isGroup(Tracker::CALLBACKS_GROUP));
    EXPECT_TRUE(Interpreter::isExternDefine("HAS_EDITOR2"));
    EXPECT_TRUE(Interpreter::isExternLibrary("editor2_callbacks"));
    EXPECT_TRUE(Interpreter::isExternFunction("editor2_callbacks.manipulatorPressed"));
    EXPECT_EQ(tracker_->objectName(), QStringLiteral("Tracker"));
    EXPECT_EQ(tracker_->windowTitle(), QStringLiteral("Tracker"));

    delete tracker_;
    EXPECT_FALSE(Interpreter::isGroup(Tracker::CALLBACKS_GROUP));
    EXPECT_FALSE(Interpreter::isExternFunction("editor2_callbacks.manipulatorPressed"));
}

TEST_F(TrackerTest, ManipulatorCallbacks_RepeatedPress_EmitOncePerHold)
{
    QSignalSpy pressed(tracker_, &Tracker::manipulatorPressed);
    QSignalSpy released(tracker_, &Tracker::manipulatorReleased);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    EXPECT_EQ(pressed.count(), 1);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorReleased");
    EXPECT_EQ(released.count(), 1);
    Interpreter::runExternFunction("editor2_callbacks.manipulatorPressed");
    EXPECT_EQ(pressed.count(), 2);
}

TEST_F(TrackerTest, Init_RegistersWindowAndClearsTrackOnWorldChanges_ShutdownUndoesIt)
{
    tracker_->init(nullptr, &logic_);
    EXPECT_TRUE(WindowManager::contains(QStringLiteral("Tracker")));
    emit logic_.onWorldInit();
    emit logic_.onWorldShutdown();
    EXPECT_EQ(script_.calls, (std::vector<std::string>{"clear_track", "clear_track"}));

    script_.calls.clear();
    tracker_->shutdown();
    EXPECT_FALSE(WindowManager::contains(QStringLiteral("Tracker")));
    emit logic_.onWorldInit();
    EXPECT_EQ(script_.calls, std::vector<std::string>{"tracker_shutdown"});
}

TEST_F(TrackerTest, Update_FollowsSwitch_HideUpdatesOnceRegardless)
{
    tracker_->setUpdateEnabled(false);
    tracker_->onUpdate();
    EXPECT_TRUE(script_.calls.empty());
    tracker_->setUpdateEnabled(true);
    tracker_->onUpdate();
    EXPECT_EQ(script_.calls, std::vector<std::string>{"tracker_update"});

    tracker_->init(nullptr, &logic_);
    tracker_->setUpdateEnabled(false);
    WindowManager::show(tracker_);
    script_.calls.clear();
    WindowManager::hide(tracker_);
    EXPECT_EQ(script_.calls, std::vector<std::string>{"tracker_update"});
}

TEST_F(TrackerTest, Viewport_NullPointsAtWindow_ShowRebindsRemembered)
{
    // Only compared, never used: the tracker keeps the viewport for the script.
    auto *viewport = reinterpret_cast<ViewportWindowScene *>(&view_);
    tracker_->init(nullptr, &logic_);
    WindowManager::show(tracker_);
    EXPECT_EQ(tracker_->getScriptViewport(), nullptr);
    tracker_->setViewport(viewport);
    tracker_->setViewport(nullptr);
    EXPECT_EQ(tracker_->getScriptViewport(), nullptr);
    WindowManager::hide(tracker_);
    WindowManager::show(tracker_);
    EXPECT_EQ(tracker_->getScriptViewport(), viewport);
}

using TrackerDeathTest = TrackerTest;

TEST_F(TrackerDeathTest, BrokenOrder_Aborts)
{
    EXPECT_DEATH(tracker_->shutdown(), "ASSERTION FAILED: engine_");
    EXPECT_DEATH(Interpreter::runExternFunction("editor2_callbacks.manipulatorReleased"),
                 "ASSERTION FAILED: manipulator_activated_");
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
        depr::g.asset_manager = project_.assetManager();
        Korvane::Editor::load("editor2/editor.ypk");
        tracker_ = new Tracker(&view_);
        tracker_->init(project_.assetManager(), &logic_);
    }
    ~TrackerActionsTest() override
    {
        tracker_->shutdown();
        depr::g.asset_manager = nullptr;
    }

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
    EXPECT_TRUE(QFile::exists(saved + ".meta"));
    EXPECT_EQ(tracker_->windowTitle(), "Tracker - saved");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("node=\"110\" position=\"4 3 -6\""));

    dialogs_.expect(Kind::Question, "Confirm").withText("Clear tracks?").answer(QMessageBox::No);
    tracker_->onClearClicked();
    EXPECT_EQ(tracker_->windowTitle(), "Tracker - saved");
    dialogs_.expect(Kind::Question, "Confirm").answer(QMessageBox::Yes);
    tracker_->onClearClicked();
    EXPECT_EQ(tracker_->windowTitle(), "Tracker");

    tracker_->loadTrack(Korvane::KGUID::fromString("5c0000000000000000000000000000000000a060"));
    emit logic_.onWorldInit();
    EXPECT_EQ(tracker_->windowTitle(), "Tracker") << "a world clears the tracks without asking";
}
