/*
 * Tests the impostor grabber window over a copy of the Showcase project with the city world
 * loaded: each test selects scene nodes, sets form inputs found by object name, and checks what
 * the window passes to the GrabberTool it creates. They also check the create button's enabled
 * state, a settings round trip, progress display and whole bakes. A run started by createImpostor
 * is either cancelled through its visible progress dialog or driven to the end by ticking a
 * FrameThreadManager put into the editor globals for that bake only. The config folder variable is
 * set in the constructor, so it is in place for SetUp, the body and TearDown. TearDown clears the
 * globals before closing the world and dropping the project.
 */
#include <tools/impostor_grabber/GrabThreadTemplate.h>
#include <tools/impostor_grabber/GrabberTool.h>
#include <tools/impostor_grabber/MasterThread.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>

#include <editor_core/engine/LoopState.h>
#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/MemoryPolicy.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Impostors::GrabberTool;

// The window over a copy of the sample with its city loaded and a scratch settings folder.
class ImpostorGrabberWindowTest : public ::testing::Test
{
protected:
    // The editor config folder is pointed at the temporary folder, so settings saved by these
    // tests go there rather than into the user's config. dir_ is declared first, so its path
    // exists by the time this body runs.
    ImpostorGrabberWindowTest() { qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8()); }
    ~ImpostorGrabberWindowTest() override { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

    void SetUp() override
    {
        testsupport::ProjectFixture::Options options;
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a valid
        // project and a loaded world.
        ASSERT_TRUE(project_->isValid());
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
        // The window reaches assets through this global. TearDown nulls it before resetting the
        // project, so the global never outlives the fixture that supplied it.
        depr::g.asset_manager = project_->assetManager();
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the global is cleared first, then the world is closed, then the
        // project is released.
        depr::g.asset_manager = nullptr;
        Korvane::World::closeWorld();
        project_.reset();
    }

    template <typename Widget>
    static Widget *input(const ImpostorGrabberWindow &window, const char *name)
    {
        // A missing widget records a non-fatal failure that names it, and the lookup returns
        // nullptr.
        Widget *widget = window.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    static void select(std::initializer_list<const char *> names)
    {
        Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
        for (const char *name : names)
            nodes.append(Korvane::World::getNodeByName(name));
        // Goes through SelectionAction, as the editor's own selection path does. An empty name
        // list gives an empty node selector, which the CreateButton test uses to clear the
        // selection.
        KorvaneEditor::SelectionAction::applySelection(KorvaneEditor::SelectorNodes::createObjectsSelector(nodes));
    }

    // The outputs the window gives the tool it makes for the base name "tree".
    static GrabberTool *create(ImpostorGrabberWindow &window)
    {
        // The directory is only recorded in the params; the tests that use this helper cancel the
        // run. The base name becomes the stem of every output, e.g. "tree_alb.tiff".
        window.createImpostor(QStringLiteral("/nowhere"), QStringLiteral("tree"));
        // The window parents the tool to itself, so findChild returns it, or nullptr if no run was
        // started.
        return window.findChild<GrabberTool *>();
    }

    // The progress dialog of the run under way.
    static QProgressDialog *progressDialog()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Only a visible dialog counts, so a dialog that a finished or failed run has hidden
            // reads as none.
            if (auto *dialog = qobject_cast<QProgressDialog *>(top); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Small bakes: 64 pixels, 4 x 1 views, no supersampling; the albedo and opacity maps only.
    static void smallBake(const ImpostorGrabberWindow &window)
    {
        // The boxes are set by item text: 64 px resolution, 4 phi views, 1 theta view and 1x
        // supersampling.
        input<QComboBox>(window, "resolution")->setCurrentText(QStringLiteral("64"));
        input<QComboBox>(window, "phi")->setCurrentText(QStringLiteral("4"));
        input<QComboBox>(window, "theta")->setCurrentText(QStringLiteral("1"));
        input<QComboBox>(window, "supersampling")->setCurrentText(QStringLiteral("1x"));
        for (const char *name : {"normal", "shading", "translucence", "depth"})
            input<QAbstractButton>(window, name)->setChecked(false);
    }

    // Ticks the frame tasks until the window's bake has gone, awaiting every copy and save.
    static void runBake(const ImpostorGrabberWindow &window, FrameThreadManager &frames)
    {
        // The loop ends once the window no longer has a GrabberTool child. The 10000-tick cap
        // keeps a stuck bake from hanging the test.
        for (int i = 0; i < 10000 && window.findChild<GrabberTool *>(); ++i) {
            // masterTask() can be null before the run starts or after it ends, so it is checked on
            // every tick.
            if (Impostors::MasterThread *master = window.findChild<GrabberTool *>()->masterTask()) {
                // The saver and copy futures are awaited before frames.update(), so each tick sees
                // the work of the last one as finished.
                master->saver().waitForFinished();
                // Only a GrabThreadTemplate grab thread has a copy job to wait on; other grab
                // thread types are skipped.
                if (auto *grab = dynamic_cast<Impostors::GrabThreadTemplate *>(master->grabThread()))
                    grab->copyJob().waitForFinished();
            }
            frames.update();
            // Deferred deletes are run so that a tool removed with deleteLater is really gone
            // before the loop condition is checked again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Cancels the run through its dialog, as the user would.
    static void cancelRun()
    {
        if (QProgressDialog *dialog = progressDialog())
            dialog->findChild<QPushButton *>()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    KorvaneEditor::Selection selection_;
    KorvaneEditor::Undo undo_;
};

// Default form values: six maps filled, plus the numeric settings checked below.
TEST_F(ImpostorGrabberWindowTest, Defaults_GiveTheToolItsOutputsAndSettings)
{
    ImpostorGrabberWindow window(nullptr);
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("ImpostorGrabberWindow"));
    select({"tree"});
    GrabberTool *tool = create(window);
    ASSERT_TRUE(tool);
    const GrabberTool::Params &p = tool->params();
    // Each pair is an output slot index and the file name expected in it: base name, the map's
    // postfix and its extension.
    const std::pair<int, const char *> outputs[] = {{3, "tree_alb.tiff"}, {5, "tree_n.tiff"},
                                                    {7, "tree_sh.tiff"},  {11, "tree_t.tiff"},
                                                    {12, "tree_depth.texture"}, {13, "tree_opacity.texture"}};
    // Counting the non-empty slots proves that no slot besides these six is filled.
    int wanted = 0;
    for (const QString &output : p.outputs)
        wanted += output.isEmpty() ? 0 : 1;
    EXPECT_EQ(wanted, 6);
    for (const auto &[type, name] : outputs)
        EXPECT_EQ(p.outputs[size_t(type)], QString::fromLatin1(name)) << type;
    EXPECT_EQ(p.directory, QStringLiteral("/nowhere"));
    EXPECT_EQ(p.resolution, 4096);
    EXPECT_EQ(p.supersampling, 4);
    EXPECT_EQ(p.numPhi, 8);
    EXPECT_EQ(p.numTheta, 4);
    EXPECT_FLOAT_EQ(p.aspect, 1.0f);
    EXPECT_EQ(p.padding, 16);
    // createImpostor opened a run and its dialog, so the test cancels it before the window goes
    // away.
    cancelRun();
}

TEST_F(ImpostorGrabberWindowTest, OtherChoices_OtherTypesTrimmedPostfixesAndValues)
{
    ImpostorGrabberWindow window(nullptr);
    window.show();
    select({"tree"});
    // Each alternative choice moves its map one slot lower, 3 to 2, 5 to 4 and 11 to 10, and
    // leaves the default slot empty.
    for (const char *name : {"albedo_without_ssa", "normal_simple", "translucence_simple"})
        input<QRadioButton>(window, name)->setChecked(true);
    // The surrounding spaces are trimmed, so " _x " gives "tree_x.tiff" in the shading slot, 7.
    input<QLineEdit>(window, "shading_postfix")->setText(QStringLiteral(" _x "));
    // The aspect "1/4" becomes 0.25 in the params, and "8x" becomes a supersampling of 8.
    input<QComboBox>(window, "aspect")->setCurrentText(QStringLiteral("1/4"));
    input<QComboBox>(window, "supersampling")->setCurrentText(QStringLiteral("8x"));
    GrabberTool *tool = create(window);
    ASSERT_TRUE(tool);
    const GrabberTool::Params &p = tool->params();
    EXPECT_EQ(p.outputs[2], QStringLiteral("tree_alb.tiff"));
    EXPECT_EQ(p.outputs[4], QStringLiteral("tree_n.tiff"));
    EXPECT_EQ(p.outputs[10], QStringLiteral("tree_t.tiff"));
    EXPECT_EQ(p.outputs[7], QStringLiteral("tree_x.tiff"));
    EXPECT_TRUE(p.outputs[3].isEmpty() && p.outputs[5].isEmpty() && p.outputs[11].isEmpty());
    EXPECT_FLOAT_EQ(p.aspect, 0.25f);
    EXPECT_EQ(p.supersampling, 8);
    cancelRun();
}

TEST_F(ImpostorGrabberWindowTest, CreateButton_OneSizedNodeAndOneMap)
{
    ImpostorGrabberWindow window(nullptr);
    window.show();
    QPushButton *create_button = input<QPushButton>(window, "create");
    select({"tree"});
    // One node with at least one map enables the button. Two nodes, the node cam1, no map ticked,
    // or an empty selection each disable it.
    EXPECT_TRUE(create_button->isEnabled());
    select({"tree", "bushes"});
    EXPECT_FALSE(create_button->isEnabled());
    select({"cam1"});
    EXPECT_FALSE(create_button->isEnabled());
    select({"tree"});
    const char *const rows[] = {"final", "albedo", "normal", "shading", "ao", "ssao", "translucence", "depth", "opacity"};
    for (const char *name : rows)
        input<QAbstractButton>(window, name)->setChecked(false);
    EXPECT_FALSE(create_button->isEnabled());
    // Any single map row is enough; "ao" alone enables the button again.
    input<QAbstractButton>(window, "ao")->setChecked(true);
    EXPECT_TRUE(create_button->isEnabled());
    select({});
    EXPECT_FALSE(create_button->isEnabled());
}

TEST_F(ImpostorGrabberWindowTest, SaveSettings_NextRun_RestoresEveryInput)
{
    {
        // The settings and the window are destroyed at the end of this scope. The second
        // EditorSettings reads back what was saved through the same config folder.
        EditorSettings settings;
        ImpostorGrabberWindow window(nullptr);
        window.show();
        input<QAbstractButton>(window, "final")->setChecked(true);
        input<QLineEdit>(window, "albedo_postfix")->setText(QStringLiteral("_color"));
        input<QComboBox>(window, "normal_ext")->setCurrentText(QStringLiteral(".png"));
        input<QRadioButton>(window, "albedo_without_ssa")->setChecked(true);
        input<QComboBox>(window, "resolution")->setCurrentText(QStringLiteral("1024"));
        input<QComboBox>(window, "padding")->setCurrentText(QStringLiteral("256"));
        window.saveSettings(settings);
    }
    // The inputs are made at the first show, from the settings given before it.
    EditorSettings settings;
    ImpostorGrabberWindow window(nullptr);
    window.restoreSettings(settings);
    // restoreSettings before the first show only keeps the values; no input widget exists yet.
    EXPECT_EQ(window.findChild<QLineEdit *>(), nullptr);
    window.show();
    EXPECT_TRUE(input<QAbstractButton>(window, "final")->isChecked());
    EXPECT_EQ(input<QLineEdit>(window, "albedo_postfix")->text(), QStringLiteral("_color"));
    EXPECT_EQ(input<QComboBox>(window, "normal_ext")->currentText(), QStringLiteral(".png"));
    EXPECT_TRUE(input<QRadioButton>(window, "albedo_without_ssa")->isChecked());
    // The two albedo choices are exclusive, so restoring one leaves the other unchecked.
    EXPECT_FALSE(input<QRadioButton>(window, "albedo_with_ssao")->isChecked());
    EXPECT_EQ(input<QComboBox>(window, "resolution")->currentText(), QStringLiteral("1024"));
    EXPECT_EQ(input<QComboBox>(window, "padding")->currentText(), QStringLiteral("256"));
    // The choice is stored under the form's key path in the config.
    EXPECT_TRUE(settings.config().exists(QStringLiteral("forms/tools/impostor_creator/albedo_without_ssa")));
}

TEST_F(ImpostorGrabberWindowTest, Progress_ShownInPercent)
{
    ImpostorGrabberWindow window(nullptr);
    window.show();
    select({"tree"});
    GrabberTool *tool = create(window);
    ASSERT_TRUE(tool);
    QProgressDialog *dialog = progressDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Impostor Creator"));
    // 0.259 is shown as 25, not 26: the fraction is scaled to percent and the fractional part is
    // dropped.
    emit tool->progress(0.259f);
    EXPECT_EQ(dialog->value(), 25);
    cancelRun();
    // Cancelling returns the engine loop to the same state a finished or failed bake ends in, and
    // removes the tool.
    EXPECT_EQ(engine::LoopState::getState(), 2);
    EXPECT_FALSE(window.findChild<GrabberTool *>());
}

TEST_F(ImpostorGrabberWindowTest, FinishedBake_NodeMadeAndAFailedSaveToldOnce)
{
    ImpostorGrabberWindow window(nullptr);
    window.show();
    select({"tree"});
    smallBake(window);
    // A folder holds the albedo's file name: that save fails, the opacity map's does not.
    const QString folder = project_->dataPath() + QStringLiteral("impostors");
    // A folder with the albedo's file name blocks that one save, while the opacity map still saves
    // next to it.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/tree_alb.tiff")));

    testsupport::ScriptedDialogs dialogs;
    // The scripted answerer expects a single warning with this title whose text names the file
    // that failed.
    dialogs.expect(testsupport::Kind::Warning, QStringLiteral("Impostor Creator")).withText(QStringLiteral("tree_alb.tiff"));
    FrameThreadManager frames;
    // The bake is ticked through the global frame thread manager. It is set only for this run and
    // cleared before the local manager goes out of scope.
    depr::g.frame_thread_manager = &frames;
    window.createImpostor(folder, QStringLiteral("tree"));
    runBake(window, frames);
    depr::g.frame_thread_manager = nullptr;
    EXPECT_FALSE(window.findChild<GrabberTool *>());
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(engine::LoopState::getState(), 2);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/tree_opacity.texture")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/tree_impostor_material.mat")));
    const Korvane::Ptr<Korvane::Node> impostor = Korvane::World::getNodeByName("tree_impostor");
    ASSERT_TRUE(impostor);
    // The impostor is added as a child of the baked node, and one undo removes it again.
    EXPECT_EQ(impostor->getParent().raw(), Korvane::World::getNodeByName("tree").raw());
    KorvaneEditor::Undo::undo();
    EXPECT_FALSE(Korvane::World::getNodeByName("tree_impostor"));
}

// Memory running out in the camera fit stops the bake with a message that says so; nothing is
// made and the editor goes on.
TEST_F(ImpostorGrabberWindowTest, OutOfMemory_ToldAndNothingMade)
{
    ImpostorGrabberWindow window(nullptr);
    window.show();
    select({"tree"});
    smallBake(window);
    const QString folder = project_->dataPath() + QStringLiteral("impostors");
    ASSERT_TRUE(QDir().mkpath(folder));

    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::Warning, QStringLiteral("Impostor Creator")).withText(QStringLiteral("Memory ran out"));
    FrameThreadManager frames;
    depr::g.frame_thread_manager = &frames;
    window.createImpostor(folder, QStringLiteral("tree"));
    ASSERT_TRUE(window.findChild<GrabberTool *>());
    {
        // Allocations fail while this guard lives. failed() confirms that the bake asked for
        // memory and was refused. The guard ends before the checks, so the assertions themselves
        // can allocate.
        const Korvane::testing::ScopedFailingAllocation failing(0);
        runBake(window, frames);
        EXPECT_TRUE(failing.failed());
    }
    depr::g.frame_thread_manager = nullptr;
    EXPECT_FALSE(window.findChild<GrabberTool *>());
    // The failure closes the dialog and removes the tool. No material file or impostor node is
    // left, and the engine loop ends in the same state as after a cancel.
    EXPECT_FALSE(progressDialog());
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(engine::LoopState::getState(), 2);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/tree_impostor_material.mat")));
    EXPECT_FALSE(Korvane::World::getNodeByName("tree_impostor"));
}

} // namespace
