/*
 * Drives the editor presenter through activate_asset and checks where each asset ends up. Files
 * and programs go to the shell recorder, worlds and their settings to the world controls, and
 * graphs to the material graph manager. Animations open as top-level MeshAnimationsWidget
 * previews, and packages open an import window or a failure box. SetUp writes extra assets and
 * their metas into the sample project before start(). ScriptedDialogs answers the boxes.
 * close_editor is checked both with a cancelled save question and with a real quit from the
 * application loop.
 */
#include "PresenterFixture.h"

#include <packages/Package.h>

#include <editor_core/csharp/Manager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_editor/MaterialGraphWindow.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/preview/MeshAnimationsWidget.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/windows/View.h>
#include <editor_core/world/WorldControls.h>
#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>

#include <korvane/KorvaneWorld.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using Korvane::KGUID;
using presentertest::showcase;
using testsupport::Kind;

namespace {

// Creates the parent folders first, because the fixture writes into folders the sample may not
// have. In a void helper, ASSERT_TRUE only returns from this function, so the caller carries on
// after a failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An asset of the fixture: the file and its meta, with a source runtime "b<tail>" and, when
// `primary_ext` is given, a primary runtime "c<tail>".
void addAsset(const QString &data, const QString &path, const char *tail, int type, const QByteArray &content,
              int flags = 0, const char *primary_ext = nullptr, int primary_type = 0)
{
    // A shared prefix. Adding a letter and a tail gives the asset GUID ("a"), the source runtime
    // ("b") and the primary runtime ("c"); for example, tail "0e1" yields …a0e1 and …b0e1. The
    // tests later name these through showcase with the same letter and tail.
    const QByteArray head = "5c0000000000000000000000000000000000";
    // The source runtime takes the file's base name, for example "graph_child" for
    // materials/graph_child.mat.
    QByteArray meta = "<asset version=\"2.19.0.3\" guid=\"" + head + "a" + tail + "\" type=\"" +
                      QByteArray::number(type) + "\">\n\t<flags>" + QByteArray::number(flags) +
                      "</flags>\n\t<runtimes>\n\t\t<runtime guid=\"" + head + "b" + tail + "\" type=\"0\" name=\"" +
                      QFileInfo(path).baseName().toUtf8() + "\" source=\"1\"/>\n";
    // Only blocked.mgraph passes primary_ext here, so it is the one asset with a primary runtime
    // as well.
    if (primary_ext) {
        meta += "\t\t<runtime guid=\"" + head + "c" + tail + "\" type=\"" + QByteArray::number(primary_type) +
                "\" name=\"" + QFileInfo(path).baseName().toUtf8() + "\" primary=\"1\" ext=\"" + primary_ext + "\"/>\n";
    }
    meta += "\t</runtimes>\n</asset>\n";
    writeFile(data + path, content);
    writeFile(data + path + ".meta", meta);
}

QByteArray materialWithParent(const char *parent_tail)
{
    return QByteArray("<material version=\"2.19.0.3\" name=\"m\" parent=\"guid://5c0000000000000000000000000000000000") +
           parent_tail + "\"/>\n";
}

// The started editor over the sample and what it lacks: a material under the glass graph,
// broken and cyclic parent chains, a graph blocked for editing, animations without frames or
// form, and packages that are none.
class PresenterActivationTest : public presentertest::StartedEditorTest
{
protected:
    void SetUp() override
    {
        const QString data = project_.dataPath();
        // graph_child's parent "c023" is, by the letter scheme, the primary runtime of the
        // sample's glass graph, whose source runtime the tests reach as "b023".
        addAsset(data, "materials/graph_child.mat", "0e1", 4, materialWithParent("c023"));
        addAsset(data, "materials/cycle_a.mat", "0e2", 4, materialWithParent("b0e3"));
        addAsset(data, "materials/cycle_b.mat", "0e3", 4, materialWithParent("b0e2"));
        addAsset(data, "materials/lost_parent.mat", "0e4", 4, materialWithParent("dead"));
        // blocked.mgraph gets the glass graph's bytes unchanged, so it differs from glass only in
        // its meta: flags 1 and a primary runtime with ext "mat".
        QFile glass(data + "materials/glass.mgraph");
        ASSERT_TRUE(glass.open(QIODevice::ReadOnly));
        addAsset(data, "materials/blocked.mgraph", "0e5", 26, glass.readAll(), 1, "mat", 5);
        // Animations with zero frames and with unfinished XML, then packages that are plain text
        // and that have no bytes at all.
        addAsset(data, "animations/empty.anim", "0e6", 3, "<animation version=\"2.19.0.3\" frames=\"0\"/>\n");
        addAsset(data, "animations/bad.anim", "0e7", 3, "<animation frames=\"many\"");
        addAsset(data, "packages/corrupt.zpackage", "0e8", 25, "this is no package");
        addAsset(data, "packages/empty.zpackage", "0e9", 25, "");
        // A real package is built in a scratch folder with pkg::Package and its bytes are copied
        // in. The truncated copy keeps the first half of them, for example 40 of 80 bytes.
        QTemporaryDir scratch;
        const QString made = scratch.filePath(QStringLiteral("made.zpackage"));
        pkg::Package package;
        ASSERT_TRUE(package.create(made));
        ASSERT_TRUE(package.writeFile(QStringLiteral("data/notes.txt"), "notes", 5));
        ASSERT_TRUE(package.close());
        QFile bytes(made);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        const QByteArray whole = bytes.readAll();
        addAsset(data, "packages/good.zpackage", "0ea", 25, whole);
        addAsset(data, "packages/truncated.zpackage", "0eb", 25, whole.left(whole.size() / 2));
        // Starts the editor only after every extra file and meta is on disk.
        ASSERT_TRUE(start());
        view_->show();
    }
    void TearDown() override
    {
        // Previews are found among the application's top-level widgets, so any that a test left
        // open are deleted here, before the base fixture tears down the editor.
        for (QWidget *preview : previews())
            delete preview;
        StartedEditorTest::TearDown();
    }

    static QList<MeshAnimationsWidget *> previews()
    {
        // Every top-level MeshAnimationsWidget; the tests count open previews through this.
        QList<MeshAnimationsWidget *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<MeshAnimationsWidget *>(widget))
                found.append(preview);
        return found;
    }
    // The graph window the manager holds for the given GUID; the tests compare it with nullptr for
    // "none open".
    static QWidget *graphWindow(const char *tail) { return MaterialEditor::UIMatGraphManager::get()->window(showcase(tail)); }
    // The absolute data path, which is the form shell requests carry as their target.
    QString pathOf(const char *file) const { return QDir(project_.dataPath()).filePath(QString::fromLatin1(file)); }

    void activate(const char *tail) { presenter_->activate_asset(showcase(tail)); }
    void openCity()
    {
        // Later steps rely on the city being the open world, so the loaded path is checked right
        // away.
        activate("a050");
        ASSERT_STREQ(Korvane::World::getPath(), "levels/city.world");
    }

    // The tests read what the editor asked of the shell from requests().
    testsupport::ShellRecorder shell_;
};

} // namespace

TEST_F(PresenterActivationTest, Activate_FilesGoToTheirDefaultApplication)
{
    const struct
    {
        const char *tail;
        const char *file;
    } cases[] = {{"a010", "textures/wood_alb.png"},   {"a066", "gui/hud.ui"},
                 {"a067", "shaders/glow.shader"},     {"a020", "materials/wood.mat"},
                 {"a0e2", "materials/cycle_a.mat"},   {"a0e4", "materials/lost_parent.mat"},
                 {"a064", "components/Spinner.cs"}};
    // The count is taken before each activation, so the check proves it added exactly one request
    // and that last() is that request. The cyclic and broken-parent materials are among the cases
    // that open as plain files.
    for (const auto &c : cases) {
        const int before = shell_.requests().size();
        activate(c.tail);
        ASSERT_EQ(shell_.requests().size(), before + 1) << c.file;
        EXPECT_EQ(shell_.requests().last().action, core::ShellAction::OpenFile) << c.file;
        EXPECT_EQ(shell_.requests().last().target, pathOf(c.file));
    }
    // The C# source goes to the external editor once one is set, as the one argument.
    settings_.editor().externalCSharpEditor.set(QStringLiteral("/opt/code editor/edit"));
    activate("a064");
    // Once externalCSharpEditor holds a program path, RunProgram replaces OpenFile. The target is
    // that path unchanged, space included.
    EXPECT_EQ(shell_.requests().last().action, core::ShellAction::RunProgram);
    EXPECT_EQ(shell_.requests().last().target, QStringLiteral("/opt/code editor/edit"));
    EXPECT_EQ(shell_.requests().last().arguments, QStringList{pathOf("components/Spinner.cs")});
}

TEST_F(PresenterActivationTest, Activate_WorldOpens_SettingsApplyWithoutSaving_PresetPlays)
{
    QFile world(pathOf("levels/city.world"));
    ASSERT_TRUE(world.open(QIODevice::ReadOnly));
    // The world file's bytes are kept to show afterwards that applying settings wrote nothing to
    // disk.
    const QByteArray before = world.readAll();
    openCity();
    WorldControls *controls = depr::g.world_controls;
    // Activated with the city open; each applies its "b" runtime, for example a051 applies b051.
    activate("a051");
    activate("a052");
    activate("a053");
    EXPECT_EQ(controls->appliedSettings(WorldControls::RenderSettings), showcase("b051"));
    EXPECT_EQ(controls->appliedSettings(WorldControls::SoundSettings), showcase("b052"));
    EXPECT_EQ(controls->appliedSettings(WorldControls::PhysicsSettings), showcase("b053"));
    EXPECT_FALSE(controls->isWorldDirty());
    // Rewinds the still-open file and reads it whole again for the comparison.
    world.seek(0);
    EXPECT_EQ(world.readAll(), before);

    activate("a065");
    // The preset plays as one process under the asset's own GUID.
    EXPECT_EQ(depr::g.cs_manager->playProcesses(), QList<KGUID>{showcase("a065")});
    // Scripts, tracks, unknown GUIDs and runtimes other than animations do nothing.
    for (const char *tail : {"a060", "a040", "c042", "ffff"})
        activate(tail);
    // No activation in this whole test produced a shell request or a preview, including the world,
    // settings and preset ones above.
    EXPECT_TRUE(shell_.requests().isEmpty());
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(PresenterActivationTest, Activate_Graphs_OneWindowEach_BlockedOnesStayShut)
{
    activate("a023");
    auto *glass = qobject_cast<MaterialEditor::MaterialGraphWindow *>(graphWindow("b023"));
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->subgraphs(), QStringList{QStringLiteral("materials/glass_tint.msubgraph")});
    EXPECT_EQ(glass->outputMaterial(), QStringLiteral("glass"));
    // A second activation reuses the existing window rather than opening another, as the pointer
    // comparison shows.
    activate("a023");
    EXPECT_EQ(graphWindow("b023"), glass);
    activate("a024");
    EXPECT_NE(graphWindow("b024"), nullptr);
    // The blocked graph, whose meta carries flags 1, gets no window.
    activate("a0e5");
    EXPECT_EQ(graphWindow("b0e5"), nullptr);
    // Two windows: glass and the subgraph at b024; the blocked graph added none.
    EXPECT_EQ(MaterialEditor::UIMatGraphManager::get()->openWindows().size(), 2u);
    EXPECT_TRUE(shell_.requests().isEmpty());
}

TEST_F(PresenterActivationTest, OpenBaseMaterialGraph_OnlyForEditableGraphsWithAMaterial)
{
    EXPECT_FALSE(presenter_->open_base_material_graph(showcase("c0e5")));  // blocked graph
    EXPECT_FALSE(presenter_->open_base_material_graph(showcase("b020")));  // base is a plain material
    EXPECT_FALSE(presenter_->open_base_material_graph(showcase("b024")));  // subgraph: no material
    EXPECT_FALSE(presenter_->open_base_material_graph(showcase("b0e2")));  // cycle
    // b0e1 is graph_child's source runtime, and its parent is the glass graph's primary runtime,
    // so the glass graph window opens.
    EXPECT_TRUE(presenter_->open_base_material_graph(showcase("b0e1")));
    EXPECT_NE(graphWindow("b023"), nullptr);

    // Activating a material under the graph opens the graph, not the file.
    activate("a0e1");
    // Still one window, because the graph opened above is reused.
    EXPECT_EQ(MaterialEditor::UIMatGraphManager::get()->openWindows().size(), 1u);
    EXPECT_TRUE(shell_.requests().isEmpty());

    // The materials window asks the same of its materials.
    delete graphWindow("b023");
    // With the window gone, the list activation below has to open it anew.
    ASSERT_EQ(graphWindow("b023"), nullptr);
    // The materials list is picked out by its window title among the QListViews under the main
    // view.
    QListView *materials = nullptr;
    for (QListView *view : view_->findChildren<QListView *>())
        if (view->windowTitle() == QStringLiteral("Materials"))
            materials = view;
    ASSERT_NE(materials, nullptr);
    // The search starts at row 0 and stops at the first exact match (hits is 1).
    const QModelIndexList child =
        materials->model()->match(materials->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("graph_child.mat"), 1,
                                  Qt::MatchExactly);
    ASSERT_EQ(child.size(), 1);
    // Emitted as the view would on a double click or Enter; the checks below expect the graph
    // window, not a shell request.
    emit materials->activated(child.first());
    EXPECT_NE(graphWindow("b023"), nullptr);
    EXPECT_TRUE(shell_.requests().isEmpty());
}

TEST_F(PresenterActivationTest, Previews_TitledOnePerActivation_ClosedWithTheMainWindow)
{
    activate("a041");
    // Activating the same animation twice gives two previews; unlike graph windows, previews are
    // not reused.
    activate("a041");
    activate("d042");  // the "open" animation inside the crate model
    QStringList titles;
    for (MeshAnimationsWidget *preview : previews())
        titles.append(preview->windowTitle());
    // Sorting removes any dependence on the order topLevelWidgets returns.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"animations/wave.anim", "animations/wave.anim", "models/crate.model"}));

    // Files without frames or form show nothing.
    activate("a0e6");
    activate("a0e7");
    // Still three: the frameless and malformed animations opened nothing.
    EXPECT_EQ(previews().size(), 3);

    // The user closes one; the main window closes the others.
    previews().first()->close();
    // The closed preview leaves the top-level list only once posted deferred deletions have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(previews().size(), 2);
    // A close event sent directly to the main view, the way the window system would deliver it.
    QCloseEvent close;
    QCoreApplication::sendEvent(view_.get(), &close);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(PresenterActivationTest, Packages_ImportWindowOrFailureBox)
{
    // good.zpackage opens an import window titled with the file name. It is found among all
    // widgets and deleted by the test.
    activate("a0ea");
    QWidget *import = nullptr;
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->windowTitle() == QStringLiteral("Import Package (good.zpackage)"))
            import = widget;
    ASSERT_NE(import, nullptr);
    delete import;

    testsupport::ScriptedDialogs dialogs;
    // Compared as 16-pixel images because QIcon has no equality operator. The null check makes
    // sure the resource actually loaded.
    const QImage package_icon = QIcon(QStringLiteral(":/images/assets/package.png")).pixmap(16).toImage();
    ASSERT_FALSE(package_icon.isNull());
    // One modal box per bad package, each closed with Ok after its icon is checked.
    for (const char *name : {"corrupt.zpackage", "empty.zpackage", "truncated.zpackage"})
        dialogs.expect(Kind::Modal, QStringLiteral("Import Package (%1)").arg(QLatin1String(name)))
            .onDialog([&package_icon](QDialog *box) {
                EXPECT_EQ(box->windowIcon().pixmap(16).toImage(), package_icon);
                box->done(QMessageBox::Ok);
            });
    activate("a0e8");
    activate("a0e9");
    activate("a0eb");
    // All three boxes were shown and answered; the good package needed none.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(PresenterActivationTest, CloseEditor_DirtyWorldKeptOnCancel_ElseStateSaved)
{
    openCity();
    depr::g.world_controls->setWorldDirty(true);
    // The saved layout is removed first, so its presence at the end shows that the editor saved
    // its state.
    settings_.windows().layout.remove();
    testsupport::ScriptedDialogs dialogs;
    // Cancel must keep the editor open and save nothing, so no layout is written.
    dialogs.expect(Kind::Question, QStringLiteral("Save World")).answer(QMessageBox::Cancel);
    presenter_->close_editor();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(settings_.windows().layout.exists());

    // Allowed, it quits: run inside the application's own loop, which that ends (and whose end
    // leaves the application able to run event loops for the tests after this one).
    depr::g.world_controls->setWorldDirty(false);
    // Queued so that close_editor runs inside the loop exec() starts below.
    QTimer::singleShot(0, presenter_.get(), [this] { presenter_->close_editor(); });
    // After 10000 ms the guard ends the loop with code 1, so a quit that never comes fails the
    // check instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    // Zero comes from the editor's own quit; 1 would mean the guard fired.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(settings_.windows().layout.exists());
}
