/*
 * Tests the properties presenter, which fills a read-only field tree for whatever the global
 * selection holds: nodes of the loaded city world or assets of the showcase sample. The fixture
 * sets the global editor logic, loads the world and gives the presenter the asset manager and
 * asset presenter, and init then binds it to the shared view. Helpers read top-level fields and
 * their children by label. Further tests add inspector windows, lock them, and run a batch node
 * rename through undo and redo to see which windows follow it.
 */
#include <editor_core/properties/Presenter.h>

#include "../asset_browser/ShowcaseEditor.h"

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/inspector/InspectorPrivate.h>
#include <editor_core/properties/FieldsView.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/RenameNodesAction.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneWorld.h>

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

using Korvane::KGUID;
using Korvane::World;
using editortest::showcaseGuid;

namespace {

const KGUID Rock = showcaseGuid("a021");

// The value of a top-level field; "<missing>" when the view has no such field.
QString field(const QTreeWidget &view, const QString &name)
{
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        if (view.topLevelItem(i)->text(0) == name)
            return view.topLevelItem(i)->text(1);
    }
    return QStringLiteral("<missing>");
}

QStringList childValues(const QTreeWidget &view, const QString &name)
{
    QStringList values;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = view.topLevelItem(i);
        // Collects column 1 of every child of each top-level row with that label, in order.
        for (int child = 0; item->text(0) == name && child < item->childCount(); ++child)
            values.append(item->child(child)->text(1));
    }
    return values;
}

bool anyEditable(const QTreeWidget &view)
{
    // Walks every item at any depth; the iterator's constructor takes a non-const tree, hence the
    // cast.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&view)); *it; ++it) {
        if ((*it)->flags() & Qt::ItemIsEditable)
            return true;
    }
    // Even with no editable item, edit triggers on the view would allow editing, so they must be
    // off as well.
    return view.editTriggers() != QAbstractItemView::NoEditTriggers;
}

void selectNode(const char *name)
{
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector(
        Korvane::Vector<Korvane::Ptr<Korvane::Node>>({World::getNodeByName(name)})));
}

void selectAsset(const KGUID &guid)
{
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector(Korvane::Vector<KGUID>({guid})));
}

// The Parameters window over the sample with its city world open, the editor logic and the undo
// history as the editor has them.
class PropertiesTest : public editortest::ShowcaseEditor
{
protected:
    void SetUp() override
    {
        ShowcaseEditor::SetUp();
        if (HasFatalFailure())
            return;
        // The editor logic is set globally before the world loads and cleared in TearDown after
        // the world closes, so the global never points at the destroyed member.
        depr::g.editor = &logic_;
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        assets_ = makeAssetPresenter();
        presenter_ = std::make_unique<prop::Presenter>(project_.assetManager(), assets_.get(), nullptr);
        presenter_->init(&view_);
        // init binds the presenter to the shared view; if view() is still unset, the test stops
        // here.
        ASSERT_TRUE(presenter_->view());
    }

    void TearDown() override
    {
        // Teardown runs in reverse order of construction, because the presenter holds a raw
        // pointer to the asset presenter.
        presenter_.reset();
        assets_.reset();
        World::closeWorld();
        depr::g.editor = nullptr;
        ShowcaseEditor::TearDown();
    }

    EditorLogic logic_;
    KorvaneEditor::Undo undo_;
    std::unique_ptr<as::Presenter> assets_;
    std::unique_ptr<prop::Presenter> presenter_;
};

TEST_F(PropertiesTest, SelectedNode_ShowsItsFieldsReadOnly)
{
    const prop::FieldsView &view = *presenter_->view();
    EXPECT_EQ(KorvaneEditor::WindowManager::find(QStringLiteral("properties_w")), &view);
    // Nothing is selected yet, so the tree is empty.
    EXPECT_EQ(view.topLevelItemCount(), 0);

    selectNode("tree");
    EXPECT_EQ(field(view, "Name"), QStringLiteral("tree"));
    EXPECT_EQ(field(view, "ID"), QStringLiteral("103"));
    EXPECT_EQ(field(view, "Type"), QStringLiteral("ObjectMeshStatic (36)"));
    EXPECT_EQ(field(view, "Position"), QStringLiteral("4, 0, 0"));
    EXPECT_EQ(field(view, "Mesh"), QStringLiteral("meshes/tree.mesh"));
    EXPECT_TRUE(childValues(view, "Surfaces").contains(QStringLiteral("materials/wood.mat")));
    EXPECT_FALSE(anyEditable(view));

    // A node changed behind the view shows anew on a property notification.
    World::getNodeByName("tree")->setName("oak");
    // The GUID passed is Rock's, not the node's, yet the node's fields are read again and show the
    // new name.
    presenter_->changed(Rock);
    EXPECT_EQ(field(view, "Name"), QStringLiteral("oak"));
}

TEST_F(PropertiesTest, SelectedAsset_ShowsItsFieldsReadOnly_RequestsNameIt)
{
    const prop::FieldsView &view = *presenter_->view();
    selectAsset(Rock);
    EXPECT_EQ(field(view, "Path"), QStringLiteral("materials/rock.mat"));
    EXPECT_EQ(field(view, "Type"), QStringLiteral("Material"));
    EXPECT_EQ(field(view, "GUID"), QStringLiteral("5c0000000000000000000000000000000000a021"));
    EXPECT_EQ(childValues(view, "Runtimes"), QStringList({"5c0000000000000000000000000000000000b021"}));
    EXPECT_FALSE(anyEditable(view));

    QSignalSpy using_it(presenter_.get(), &prop::Presenter::showAssetsUsingThisOneRequest);
    QSignalSpy exported(presenter_.get(), &prop::Presenter::exportAsPackageRequest);
    // Triggers each of the two entries by its text.
    for (QAction *action : view.actions()) {
        if (action->text() == QLatin1String("Show Assets Using This One") || action->text() == QLatin1String("Export as Package"))
            action->trigger();
    }
    ASSERT_EQ(using_it.size(), 1);
    // The request carries the selection's GUIDs, here only Rock.
    EXPECT_EQ(using_it.first().first().value<Korvane::Vector<KGUID>>(), Korvane::Vector<KGUID>({Rock}));
    EXPECT_EQ(exported.size(), 1);

    // Nothing shown, nothing asked.
    KorvaneEditor::Selection::clear();
    // With nothing selected, triggering an action emits no further request.
    view.actions().first()->trigger();
    EXPECT_EQ(using_it.size(), 1);
}

TEST_F(PropertiesTest, Inspector_LockedWindowsKeepWhatTheyShow_UntilUnlocked)
{
    depr::InspectorPrivate inspector(nullptr, project_.assetManager(), assets_.get(), nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
    // The first added window is named parameters_1 and is registered with the window manager.
    auto *first = static_cast<prop::FieldsView *>(inspector.add());
    EXPECT_EQ(first->objectName(), QStringLiteral("parameters_1"));
    EXPECT_TRUE(KorvaneEditor::WindowManager::contains(QStringLiteral("parameters_1")));

    selectNode("sun");
    EXPECT_EQ(field(*first, "Name"), QStringLiteral("sun"));
    // Returns the windows it locked, here only first; the main view keeps following the selection.
    const Korvane::Vector<QWidget *> locked = inspector.lockSelection();
    EXPECT_EQ(locked, Korvane::Vector<QWidget *>({first}));
    selectAsset(Rock);
    EXPECT_EQ(field(*first, "Name"), QStringLiteral("sun"));
    EXPECT_EQ(field(*presenter_->view(), "Path"), QStringLiteral("materials/rock.mat"));
    // Unlocking lets the window catch up with the current selection at once.
    inspector.unlockSelection(locked);
    EXPECT_EQ(field(*first, "Path"), QStringLiteral("materials/rock.mat"));
}

// A batch rename is one step that renames without changing the selection: the shown node's
// name and its parent's follow it, its undo and its redo, in the main window and in added ones,
// locked or not.
TEST_F(PropertiesTest, RenameNodes_ShownNameAndParentFollowTheRenameItsUndoAndRedo)
{
    depr::InspectorPrivate inspector(nullptr, project_.assetManager(), assets_.get(), nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
    const auto *added = static_cast<prop::FieldsView *>(inspector.add());
    auto *locked = static_cast<prop::FieldsView *>(inspector.add());
    selectNode("hidden_box");
    // Locked while hidden_box is shown, so it keeps that node while the other windows move on to
    // sun.
    locked->setLocked(true);
    selectNode("sun");
    const prop::FieldsView *following[] = {presenter_->view(), added};

    // Each step runs its action, then gives the name expected in the following windows and the
    // name and parent expected in the locked window.
    const struct
    {
        const char *step;
        // A lambda without captures and a static member function both convert to this plain
        // function pointer.
        void (*make)();
        const char *shown;
        const char *locked;
        const char *locked_parent;
    } steps[] = {
        {"rename",
         [] {
             // Renames three nodes as one undo action (sun to moon, hidden to attic, hidden_box to
             // crate), so both the locked window's node and its parent change.
             KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::RenameNodesAction>(
                 Korvane::Vector<Korvane::Ptr<Korvane::Node>>(
                     {World::getNodeByName("sun"), World::getNodeByName("hidden"), World::getNodeByName("hidden_box")}),
                 Korvane::Vector<Korvane::String>(
                     {Korvane::String("moon"), Korvane::String("attic"), Korvane::String("crate")})));
         },
         "moon", "crate", "attic"},
        {"undo", &KorvaneEditor::Undo::undo, "sun", "hidden_box", "hidden"},
        {"redo", &KorvaneEditor::Undo::redo, "moon", "crate", "attic"},
    };
    for (const auto &step : steps) {
        step.make();
        for (const prop::FieldsView *view : following)
            EXPECT_EQ(field(*view, "Name"), QString::fromUtf8(step.shown)) << step.step;
        EXPECT_EQ(field(*locked, "Name"), QString::fromUtf8(step.locked)) << step.step;
        EXPECT_EQ(field(*locked, "Parent"), QString::fromUtf8(step.locked_parent)) << step.step;
    }
}

// A property's name is its file's: the rename is on disk at once; assets of other types in the
// selection are left alone.
TEST_F(PropertiesTest, BatchRename_SelectedPropertiesRenamedOnDisk)
{
    const KGUID crate = showcaseGuid("a062");
    KorvaneEditor::Selection::setSelector(
        KorvaneEditor::SelectorGUIDs::createAssetsSelector(Korvane::Vector<KGUID>({crate, Rock})));
    // Both selected assets go through the same callback, but only the property file gets old_; the
    // material keeps its name.
    presenter_->batchRenameTriggered([](const char *name) { return Korvane::String((std::string("old_") + name).c_str()); });
    // crate.prop becomes old_crate.prop in the props folder, both in the asset manager and on
    // disk.
    EXPECT_EQ(project_.assetManager()->filePath(crate), project_.dataPath() + QStringLiteral("props/old_crate.prop"));
    EXPECT_TRUE(QFile::exists(project_.dataPath() + QStringLiteral("props/old_crate.prop")));
    EXPECT_TRUE(QFile::exists(project_.dataPath() + QStringLiteral("materials/rock.mat")));
}

} // namespace
