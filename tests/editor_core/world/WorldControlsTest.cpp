/*
 * Tests the world controls on a copy of a sample project with a running engine. It covers opening
 * worlds by GUID and tracking whether the world differs from its saved file as undo steps are
 * applied, undone and redone. It also covers asking before a close or an open drops changes, and
 * saving, including save-as, saves that run out of memory and saves to a read-only mount. Each
 * test starts from the fixture, which copies the sample into a temporary folder, starts the engine
 * there and initialises the controls. Most tests then open the city world. Dialog answers are
 * scripted before the call that asks the question.
 */
#include <editor_core/world/WorldControls.h>

#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/SetNodeTransformAction.h>
#include <editor_core/undo/Undo.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using Korvane::KGUID;
using Korvane::World;
using testsupport::Kind;
using namespace KorvaneEditor;

namespace {

// Builds a test GUID by adding the tail to a fixed 36-character prefix; a four-character tail
// gives 40 characters, as the error line for "0bad" shows in full.
KGUID guid(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

// The tests expect both GUIDs to open levels/city.world, and both report CityAsset as the world's
// asset GUID.
const KGUID CityAsset = guid("a050");
const KGUID CityFile = guid("b050");

// Returns an empty array when the file cannot be opened, so a contents check on an unreadable file
// simply fails.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the sample with the engine running on it; the world controls follow the undo
// history.
class WorldControlsTest : public ::testing::Test
{
protected:
    // The sample is copied before the engine starts on it, so saves write into the temporary copy;
    // the controls are initialised last, once the engine runs.
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath("Showcase"), folder_.path()));
        engine_ = std::make_unique<Korvane::testing::EngineScope>(folder_.path());
        ASSERT_TRUE(engine_->engine());
        controls_.init();
    }

    // Ends in a slash so relative world paths such as levels/city.world can be appended directly.
    QString dataPath() const { return folder_.path() + "/data/"; }

    // A change of the world through the undo history.
    static void moveTree()
    {
        // Each call is one undo step that sets the tree node's transform to a translation of 7
        // along x; two calls leave the node in the same place but add two steps.
        Undo::apply(std::make_unique<SetNodeTransformAction>(World::getNodeByName("tree"),
                                                             Korvane::Math::translate({7, 0, 0})));
    }

    // Declared before the engine scope, so it is destroyed after it, since members are destroyed
    // in reverse order; the engine shuts down before its folder is removed.
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    testsupport::ScriptedDialogs dialogs_;
    Selection selection_;
    Undo undo_;
    // Declared after the undo history and selection, so it is built after them and destroyed
    // before them.
    WorldControls controls_;
};

TEST_F(WorldControlsTest, OpenWorld_ByAssetOrFileGUID_OpenWithItsAssetGUID)
{
    EXPECT_FALSE(controls_.isWorldLoaded());
    EXPECT_FALSE(controls_.getWorldAssetGUID().isValid());
    EXPECT_EQ(WorldControls::getWorldName(), QString());
    // Both GUIDs must lead to the same world and asset GUID; the second round opens the world that
    // is already open.
    for (const KGUID &id : {CityAsset, CityFile}) {
        ASSERT_TRUE(controls_.openWorld(id));
        EXPECT_TRUE(controls_.isWorldLoaded());
        EXPECT_STREQ(World::getPath(), "levels/city.world");
        EXPECT_EQ(controls_.getWorldAssetGUID(), CityAsset);
        EXPECT_EQ(WorldControls::getWorldName(), "levels/city");
    }

    Korvane::testing::LogCapture log;
    // The unknown GUID is refused by the controls with their own error line, while the node file's
    // GUID gets as far as the world loader, which refuses it because it is not a world file.
    EXPECT_FALSE(controls_.openWorld(guid("0bad")));
    EXPECT_FALSE(controls_.openWorld(guid("b040")));
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              (std::vector<std::string>{
                  "WorldControls: no file has the GUID 5c00000000000000000000000000000000000bad\n",
                  "World::loadWorld(): \"nodes/rock_pile.node\" is not a world file\n"}));
    EXPECT_EQ(controls_.getWorldAssetGUID(), CityAsset) << "the open world stays";
}

TEST_F(WorldControlsTest, DirtyState_WorldStepsOnly_SaveMakesItClean)
{
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    QSignalSpy dirty(&controls_, &WorldControls::dirtyStateChanged);
    std::vector<std::string> events;
    QObject::connect(&controls_, &WorldControls::aboutToSave, &controls_,
                     [&events] { events.push_back("about to save"); });
    QObject::connect(&controls_, &WorldControls::saveFinished, &controls_,
                     [&events](bool saved) { events.push_back(saved ? "saved" : "not saved"); });

    // A selection made as its own undo step, to show that steps that change no world leave the
    // dirty flag alone.
    Undo::begin();
    SelectionAction::applySelection(SelectorNodes::createObjectsSelector({World::getNodeByName("tree")}));
    Undo::commit();
    EXPECT_FALSE(controls_.isWorldDirty()) << "selecting changes no world";
    moveTree();
    moveTree();
    EXPECT_TRUE(controls_.applyUnfinishedChangesAndGetDirtyState());
    Undo::undo();
    // One signal only: the first move turns the flag from false to true, the second move keeps it
    // true, and undoing the second move leaves the first one applied.
    EXPECT_EQ(dirty.count(), 1);

    // A plain save writes to the world's current file, with the about-to-save and save-finished
    // signals around it, in that order.
    ASSERT_TRUE(controls_.saveWorld(false));
    EXPECT_EQ(events, (std::vector<std::string>{"about to save", "saved"}));
    EXPECT_FALSE(controls_.isWorldDirty());
    ASSERT_EQ(dirty.count(), 2);
    // The second signal is the save clearing the flag.
    EXPECT_EQ(dirty.at(1).at(0).toBool(), false);
    // The transform is saved as sixteen numbers with the 7 as the thirteenth, so the file holds
    // the first move, which is still applied after the undo.
    EXPECT_TRUE(readBytes(dataPath() + "levels/city.world").contains("<transform>1 0 0 0 0 1 0 0 0 0 1 0 7 0 0 1"));
}

// A listener of the dirty state that runs out of memory while it is told has the change again
// at the next step that sets the state, even one that leaves the state as it is.
TEST_F(WorldControlsTest, DirtyState_ListenerRanOutOfMemory_ToldAgainAtTheNextStep)
{
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    bool out_of_memory = false;
    std::vector<bool> heard;
    // While out_of_memory is set the listener throws instead of recording, and the exception
    // leaves saveWorld, so the false from the first save never reaches heard.
    QObject::connect(&controls_, &WorldControls::dirtyStateChanged, &controls_, [&](bool dirty) {
        if (out_of_memory)
            throw std::bad_alloc();
        heard.push_back(dirty);
    });
    moveTree();
    out_of_memory = true;
    EXPECT_THROW(controls_.saveWorld(false), std::bad_alloc);
    EXPECT_FALSE(controls_.isWorldDirty()) << "the world was written";
    out_of_memory = false;
    ASSERT_TRUE(controls_.saveWorld(false));
    // True comes from the move and false from the second save, which finds the world already clean
    // yet still delivers the false that was missed.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WorldControlsTest, DirtyState_UndoneBackToTheSavedWorld_CleanAgainUnlessChangedOutsideTheHistory)
{
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    QSignalSpy dirty(&controls_, &WorldControls::dirtyStateChanged);
    moveTree();
    Undo::undo();
    EXPECT_FALSE(controls_.isWorldDirty()) << "back to the world as opened";
    Undo::redo();
    EXPECT_TRUE(controls_.isWorldDirty());
    // Three signals: true at the move, false at the undo, true again at the redo.
    EXPECT_EQ(dirty.count(), 3);

    ASSERT_TRUE(controls_.saveWorld(false));
    Undo::undo();
    // After the save the clean point is the moved world, so undoing the move makes the world
    // differ from its file.
    EXPECT_TRUE(controls_.isWorldDirty()) << "the saved world had the move";
    Undo::redo();
    EXPECT_FALSE(controls_.isWorldDirty());

    // A step undone and replaced by another never leads back to the saved world.
    Undo::undo();
    moveTree();
    EXPECT_TRUE(controls_.isWorldDirty());
    ASSERT_TRUE(controls_.saveWorld(false));
    Undo::reset();
    EXPECT_FALSE(controls_.isWorldDirty()) << "forgetting the history changes no world";

    // A change outside the history (a bake, say) stays until the world is saved.
    moveTree();
    // Marking the world dirty by hand after the move means the undo that follows cannot bring it
    // back to clean; only the save clears the flag.
    controls_.setWorldDirty(true);
    Undo::undo();
    EXPECT_TRUE(controls_.isWorldDirty());
    ASSERT_TRUE(controls_.saveWorld(false));
    EXPECT_FALSE(controls_.isWorldDirty());
}

TEST_F(WorldControlsTest, CheckSave_EachAnswer_SavesKeepsOrDiscards)
{
    // One row per answer: can_cancel goes to checkSave, answer is the button the scripted question
    // returns (negative means the question is declined), result is checkSave's expected return,
    // and saved says whether the file must change.
    struct Case
    {
        const char *name;
        bool can_cancel;
        int answer;
        bool result;
        bool saved;
    };
    // Declining a question that has no Cancel button counts as going on without saving: checkSave
    // returns true, nothing is written and the world stays dirty.
    const Case cases[] = {
        {"save", true, QMessageBox::Save, true, true},
        {"discard", true, QMessageBox::Discard, true, false},
        {"cancel", true, QMessageBox::Cancel, false, false},
        {"escape without cancel", false, -1, true, false},
    };
    const QByteArray original = readBytes(dataPath() + "levels/city.world");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round writes the original bytes back and reloads the world, so a save made in one
        // round does not change the next round's starting file.
        QFile file(dataPath() + "levels/city.world");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
        file.close();
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        // Cleared so that the first checkSave finds nothing to save and shows no question.
        controls_.setWorldDirty(false);
        EXPECT_TRUE(controls_.checkSave(c.can_cancel)) << "nothing to save: no question";
        moveTree();
        testsupport::ScriptedDialogs::Expectation &question =
            dialogs_.expect(Kind::Question, "Save World").withText("\"levels/city\"");
        if (c.answer < 0)
            question.decline();
        else
            question.answer(c.answer);
        // Only the Save answer writes the file and clears the flag, which the two checks after the
        // call confirm.
        EXPECT_EQ(controls_.checkSave(c.can_cancel), c.result);
        // The question offers Cancel only when checkSave is told the user may cancel.
        EXPECT_EQ(bool(dialogs_.requests().last().buttons & QMessageBox::Cancel), c.can_cancel);
        EXPECT_EQ(controls_.isWorldDirty(), !c.saved);
        EXPECT_EQ(readBytes(dataPath() + "levels/city.world") != original, c.saved);
    }
}

TEST_F(WorldControlsTest, CloseAndOpen_UserKeepsTheWorld_NothingChanges)
{
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    moveTree();
    // Cancel keeps the dirty world open: both close and open return false, and the world and its
    // flag stay.
    dialogs_.expect(Kind::Question, "Save World").answer(QMessageBox::Cancel);
    EXPECT_FALSE(controls_.closeWorld());
    dialogs_.expect(Kind::Question, "Save World").answer(QMessageBox::Cancel);
    EXPECT_FALSE(controls_.openWorld(CityAsset));
    EXPECT_TRUE(controls_.isWorldLoaded());
    EXPECT_TRUE(controls_.isWorldDirty());

    // Discard closes the world without saving and clears the dirty flag and the asset GUID.
    dialogs_.expect(Kind::Question, "Save World").answer(QMessageBox::Discard);
    EXPECT_TRUE(controls_.closeWorld());
    EXPECT_FALSE(controls_.isWorldLoaded());
    EXPECT_FALSE(controls_.isWorldDirty());
    EXPECT_FALSE(controls_.getWorldAssetGUID().isValid());
    EXPECT_TRUE(controls_.closeWorld()) << "no world: nothing to ask";
}

TEST_F(WorldControlsTest, OpenWorld_RefusedOnceTheOpenWorldClosed_NoWorldAndNothingToSave)
{
    // A world with a node reference: when memory runs out making the nodes of its file, the
    // open world has closed already. Each engine allocation fails in turn until one does.
    QFile world(dataPath() + "levels/refs.world");
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    world.write("<world version=\"2.19.0.3\">\n"
                "\t<node type=\"3\" id=\"1\" name=\"rocks_reference\" reference=\"nodes/rock_pile.node\"/>\n"
                "</world>\n");
    world.close();
    Korvane::FileSystem::rescan();
    const KGUID refs = Korvane::FileSystem::getGUID("levels/refs.world");
    bool closed = false;
    // The count given to the failing-allocation guard rises by one each round. The loop stops at
    // the first round that leaves no world loaded, or after 2000 rounds.
    for (int64_t succeeding = 0; succeeding < 2000 && !closed; ++succeeding) {
        // A round whose failure came before the close leaves the city world open and dirty;
        // clearing the flag lets it be reopened without a question.
        controls_.setWorldDirty(false);
        ASSERT_TRUE(controls_.openWorld(CityAsset));
        moveTree();
        // The move makes the world dirty, so opening the refs world asks first, and Discard lets
        // it go on to close the city world.
        dialogs_.expect(Kind::Question, "Save World").answer(QMessageBox::Discard);
        Korvane::testing::LogCapture log;
        bool opened = false;
        {
            // The guard covers only the open of the refs world; the reopen of the city world and
            // the move above run with normal allocation.
            const Korvane::testing::ScopedFailingAllocation failing(succeeding);
            opened = controls_.openWorld(refs);
        }
        // Only the round where the failure came after the city world closed is checked: the open
        // must fail, log the out-of-memory line, and leave neither a world nor anything to save.
        closed = !World::isLoaded();
        if (closed) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(log.contains("World::loadWorld(): out of memory in \"levels/refs.world\" file"));
            EXPECT_FALSE(controls_.isWorldLoaded());
            EXPECT_FALSE(controls_.isWorldDirty()) << "nothing is left to save";
        }
    }
    // Some round under the cap must have reached the point after the close.
    EXPECT_TRUE(closed);
}

TEST_F(WorldControlsTest, SaveAs_ChosenFile_WorldMovesThere)
{
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    // A declined file dialog refuses the save and leaves the world at its path.
    dialogs_.expect(Kind::SaveFile, "Save World As").decline();
    EXPECT_FALSE(controls_.saveWorld(true));
    EXPECT_STREQ(World::getPath(), "levels/city.world");

    moveTree();
    // The chosen path is absolute, under the data folder, and the world then reports it relative,
    // as levels/copy.world.
    dialogs_.expect(Kind::SaveFile, "Save World As").answerPath(dataPath() + "levels/copy.world");
    ASSERT_TRUE(controls_.saveWorld(true));
    EXPECT_STREQ(World::getPath(), "levels/copy.world");
    EXPECT_FALSE(controls_.isWorldDirty());
    EXPECT_TRUE(readBytes(dataPath() + "levels/copy.world").contains("0 7 0 0 1</transform>"));
    // The old file keeps the tree unmoved, so save-as wrote only the new file.
    EXPECT_FALSE(readBytes(dataPath() + "levels/city.world").contains("0 7 0 0 1</transform>"));
}

// Memory that runs out anywhere in a save, short of one block or gone for good from there on: the
// save is refused, told in one box and a line saying why, the world stays dirty and its file as
// it was; every save that began has finished, and the next save works.
TEST_F(WorldControlsTest, Save_MemoryRunsOutAtEachAllocation_RefusedOnceAndTheNextSaveWorks)
{
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    const QString file = dataPath() + "levels/city.world";
    std::vector<std::string> events;
    QObject::connect(&controls_, &WorldControls::aboutToSave, &controls_,
                     [&events] { events.push_back("about to save"); });
    QObject::connect(&controls_, &WorldControls::saveFinished, &controls_,
                     [&events](bool saved) { events.push_back(saved ? "saved" : "not saved"); });
    const std::string refusal =
        "Critical \"Save World\": The world could not be saved to \"levels/city.world\". The log tells why.";
    using Korvane::testing::Shortage;
    // Each kind of shortage moves the tree again, because the round before ended with a save that
    // left the world clean.
    for (const Shortage shortage : {Shortage::Once, Shortage::Lasting}) {
        SCOPED_TRACE(int(shortage));
        moveTree();
        const QByteArray before = readBytes(file);
        bool saved = false;
        std::vector<std::string> dialogs;
        Korvane::testing::LogCapture log;
        int refused = 0;
        // One save attempt; events, log and recorded dialogs are reset first so each check below
        // sees only this attempt.
        const auto save = [&] {
            events.clear();
            log.clear();
            const testsupport::RecordedDialogs recorded;
            saved = controls_.saveWorld(false);
            dialogs = recorded.requests();
        };
        // The second callable checks each refused attempt; the checks after the call describe the
        // last attempt, which must have saved.
        Korvane::testing::failEachAllocation(
            save,
            [&](int64_t) {
                ++refused;
                EXPECT_FALSE(saved);
                EXPECT_EQ(events, (std::vector<std::string>{"about to save", "not saved"}));
                EXPECT_EQ(dialogs, std::vector<std::string>{refusal});
                EXPECT_TRUE(log.contains("out of memory"));
                EXPECT_TRUE(controls_.isWorldDirty());
                // The file must match its earlier bytes exactly, so a refused save leaves no
                // partial write.
                EXPECT_EQ(readBytes(file), before);
            },
            shortage);
        // More than 20 refusals means the save met at least 21 failing allocations before an
        // attempt finished.
        EXPECT_GT(refused, 20);
        EXPECT_TRUE(saved);
        EXPECT_EQ(events, (std::vector<std::string>{"about to save", "saved"}));
        EXPECT_TRUE(dialogs.empty());
        EXPECT_FALSE(controls_.isWorldDirty());
        EXPECT_TRUE(readBytes(file).contains("<transform>1 0 0 0 0 1 0 0 0 0 1 0 7 0 0 1"));
    }
}

TEST_F(WorldControlsTest, Save_ReadOnlyMount_UserToldAndStillDirty)
{
    const QString locked = folder_.path() + "/locked/";
    ASSERT_TRUE(QDir().mkpath(locked));
    // A read-only mount over a new folder inside the copy; the save-as below is pointed at it.
    ASSERT_TRUE(Korvane::FileSystem::addMount(locked.toUtf8().constData(), Korvane::FileSystemMount::ReadOnly));
    ASSERT_TRUE(controls_.openWorld(CityAsset));
    moveTree();

    // Two dialogs are scripted in order: the save-as dialog picks a file on the read-only mount,
    // then a critical box naming that path reports the refusal.
    dialogs_.expect(Kind::SaveFile, "Save World As").answerPath(locked + "city.world");
    dialogs_.expect(Kind::Critical, "Save World").withText(locked + "city.world");
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(controls_.saveWorld(true));
    EXPECT_TRUE(controls_.isWorldDirty());
    EXPECT_FALSE(QFile::exists(locked + "city.world"));
    // The refused save logs exactly one error line.
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
}

} // namespace
