/*
 * Builds the dependency windows from presenter data and checks their tree rows, mostly on the
 * walked "Showcase" project. rowsOf flattens a window's QTreeWidget into "name | path | type"
 * strings, with each child row indented by two spaces under its group. The Showcase walk is done
 * once per suite and its records are shared by the window tests. The windows are also checked for
 * how they react to assetChanged and assetRemoved, and for the context-menu action that emits
 * showWhatAssetsUsed. A final test uses the deps fixture for lost references and a reference
 * cycle.
 */
#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/as_deps/DependencyWindows.h>
#include <editor_core/jobs/ProgressListener.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneGUID.h>

#include <QAction>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using as_deps::DependencyWindow;
using Korvane::KGUID;

// Appends the tail to a fixed prefix to form the GUID text.
KGUID showcase(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

class AcceptingListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

Korvane::Vector<deps::FileDependencies> walk(std::unique_ptr<deps::DependenciesWalkerWorker> worker)
{
    AcceptingListener listener;
    EXPECT_TRUE(worker && worker->runWork(&listener));
    return worker ? worker->takeFiles() : Korvane::Vector<deps::FileDependencies>();
}

// Finds the window's tree. findChild returns null when there is none.
QTreeWidget *tableOf(const DependencyWindow &window)
{
    return window.findChild<QTreeWidget *>();
}

// Each row as "name | path | type", a group's rows indented below it.
QStringList rowsOf(const DependencyWindow &window)
{
    QStringList rows;
    const QTreeWidget *table = tableOf(window);
    // Reads only two levels: top-level groups and their direct children.
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *group = table->topLevelItem(i);
        rows << group->text(0) + " | " + group->text(1) + " | " + group->text(2);
        for (int j = 0; j < group->childCount(); ++j) {
            const QTreeWidgetItem *row = group->child(j);
            rows << "  " + row->text(0) + " | " + row->text(1) + " | " + row->text(2);
        }
    }
    return rows;
}

// The sample project, walked once for all its windows.
class ShowcaseWindowsTest : public ::testing::Test
{
protected:
    // Built in the order project, presenter, records. Teardown deletes them in reverse, so the
    // records and presenter go before the project they were made from.
    static void SetUpTestSuite()
    {
        project_ = new testsupport::ProjectFixture(QStringLiteral("Showcase"));
        presenter_ = new as_deps::DependenciesPresenter(project_->assetManager(), nullptr);
        files_ = new Korvane::Vector<deps::FileDependencies>(walk(presenter_->createWorkerToSearchDependenciesForAllAssets()));
    }
    static void TearDownTestSuite()
    {
        delete files_;
        delete presenter_;
        delete project_;
    }
    void SetUp() override { ASSERT_TRUE(project_->isValid()); }

    static testsupport::ProjectFixture *project_;
    static as_deps::DependenciesPresenter *presenter_;
    static Korvane::Vector<deps::FileDependencies> *files_;
};

testsupport::ProjectFixture *ShowcaseWindowsTest::project_ = nullptr;
as_deps::DependenciesPresenter *ShowcaseWindowsTest::presenter_ = nullptr;
Korvane::Vector<deps::FileDependencies> *ShowcaseWindowsTest::files_ = nullptr;

TEST_F(ShowcaseWindowsTest, UsingThisOne_ListsTheAssetsReferencingEachTarget)
{
    const as_deps::UsingThisOneWindow window(presenter_->createDataForWhoUsesAssets({showcase("a010")}, *files_), nullptr);
    EXPECT_EQ(window.windowTitle(), "Assets Using This One");
    // The target is the top-level row and each of its users is a child row.
    EXPECT_EQ(rowsOf(window), (QStringList{"wood_alb.png | textures/wood_alb.png | Texture",
                                           "  unused.mat | materials/unused.mat | Material",
                                           "  wood.mat | materials/wood.mat | Material"}));
}

TEST_F(ShowcaseWindowsTest, NodesUsingThisOne_ListsTheWorldsNodes_NoWorldNoNodes)
{
    const KGUID tree = showcase("a030");
    const as_deps::NodesUsingThisOneWindow window(presenter_->createDataForNodesWhatUseAssets(showcase("a050"), {tree}, *files_),
                                                  nullptr);
    const QStringList rows = rowsOf(window);
    // Asserted first so that rows[0] can be indexed.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], "tree.mesh | meshes/tree.mesh | Mesh");
    EXPECT_TRUE(rows.contains("  tree | levels/city.world | World Node")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("  bushes | levels/city.world | World Node")) << rows.join('\n').toStdString();

    const as_deps::NodesUsingThisOneWindow no_world(presenter_->createDataForNodesWhatUseAssets(KGUID(), {tree}, *files_),
                                                    nullptr);
    // Without a world, the target gets a single placeholder child whose path and type are empty.
    EXPECT_EQ(rowsOf(no_world), (QStringList{"tree.mesh | meshes/tree.mesh | Mesh", "  No node of the world uses it. |  | "}));
}

TEST_F(ShowcaseWindowsTest, Used_ListsWhatEachTargetReferences_ItsParentToo)
{
    const KGUID wood = showcase("a020");
    const as_deps::UsedWindow window(
        presenter_->createDataForWhatAssetsUse({wood}, walk(presenter_->createWorkerToSearchDependencies({wood}))), nullptr);
    const QStringList rows = rowsOf(window);
    // The material's parent base.mat is listed among what it uses.
    EXPECT_EQ(rows, (QStringList{"wood.mat | materials/wood.mat | Material", "  base.mat | core/materials/base.mat | Material",
                                 "  wood_alb.png | textures/wood_alb.png | Texture",
                                 "  wood_n.png | textures/wood_n.png | Texture"}))
        << rows.join('\n').toStdString();
}

TEST_F(ShowcaseWindowsTest, RowsFollowTheAssetManager_ContextMenuAsksAboutTheSelection)
{
    as_deps::UsingThisOneWindow window(presenter_->createDataForWhoUsesAssets({showcase("a010")}, *files_), nullptr);
    QTreeWidget *table = tableOf(window);

    // A changed asset keeps its row and is only shown in italics. child(1) is wood.mat in the
    // order shown by the first test.
    window.assetChanged(showcase("a020"));
    const QTreeWidgetItem *wood = table->topLevelItem(0)->child(1);
    EXPECT_TRUE(wood->font(0).italic()) << "marked as changed since the search";
    EXPECT_FALSE(table->topLevelItem(0)->child(0)->font(0).italic());

    // Asking about the selection: asset rows only, each once.
    QSignalSpy used(&window, &DependencyWindow::showWhatAssetsUsed);
    table->selectAll();
    const QList<QAction *> actions = table->actions();
    // The tree's third action emits showWhatAssetsUsed for the selected assets.
    ASSERT_EQ(actions.size(), 3);
    actions[2]->trigger();
    ASSERT_EQ(used.size(), 1);
    const Korvane::Vector<KGUID> asked = used[0][0].value<Korvane::Vector<KGUID>>();
    // Selecting every row yields the target and its two users as three distinct GUIDs.
    EXPECT_EQ(asked.size(), 3);
    for (const char *tail : {"a010", "a025", "a020"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), showcase(tail)), asked.end()) << tail;

    window.assetRemoved(showcase("a020"));
    // Removing a user drops only its row, leaving one child.
    EXPECT_EQ(table->topLevelItem(0)->childCount(), 1);
    window.assetRemoved(showcase("a010"));
    EXPECT_EQ(table->topLevelItemCount(), 0) << "a removed target goes with its rows";
}

// The deps fixture's lost references and cycle.
TEST(DependencyWindowsTest, LostReferencesShowAsLostRows_ACycleEnds)
{
    testsupport::ProjectFixture project(QStringLiteral("deps"));
    ASSERT_TRUE(project.isValid());
    const as_deps::DependenciesPresenter presenter(project.assetManager(), nullptr);
    // These GUID texts have the same form as fixture() builds in the presenter tests.
    const KGUID world = KGUID::fromString("d00000000000000000000000000000000000a501");
    const KGUID cycle = KGUID::fromString("d00000000000000000000000000000000000a201");
    const KGUID gone = KGUID::fromString("d00000000000000000000000000000000000e501");
    const Korvane::Vector<KGUID> targets = {world, gone};
    const as_deps::UsedWindow window(presenter.createDataForWhatAssetsUse(targets, walk(presenter.createWorkerToSearchDependencies(targets))),
                                     nullptr);
    const QStringList rows = rowsOf(window);
    // A lost reference shows its GUID text in the path column and "Missing" as its type.
    EXPECT_TRUE(rows.contains("  Lost | d00000000000000000000000000000000000e501 | Missing")) << rows.join('\n').toStdString();
    EXPECT_EQ(rows.last(), "  It uses nothing. |  | ");
    // The unknown target becomes a top-level Lost row whose only child is the "It uses nothing."
    // placeholder, which is why that placeholder is the last row.
    EXPECT_TRUE(rows.contains("Lost | d00000000000000000000000000000000000e501 | Missing")) << "a target that names nothing";

    const as_deps::UsingThisOneWindow users(
        presenter.createDataForWhoUsesAssets({cycle}, walk(presenter.createWorkerToSearchDependenciesForAllAssets())), nullptr);
    // Building the users of a201, an asset in a reference cycle, still ends and yields rows.
    EXPECT_FALSE(rowsOf(users).isEmpty());
}

} // namespace
