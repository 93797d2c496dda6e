/*
 * Checks the helpers that walk a package tree, add up its sizes and carry check states between
 * folders and their rows, both on the source TreeModel and through a DependenciesProxyModel that
 * can hide dependency rows. Every case starts from the seven-row tree that SetUp builds, as drawn
 * above the fixture, with every row checked. An invalid parent index stands for the whole tree.
 * When the proxy is the model passed, indexes come from viaProxy. Check states are written through
 * setData with CheckStateRole and read back through StateRole as integers, 0 for unchecked and 2
 * for checked.
 */
#include <packages/model/ModelUtils.h>

#include <packages/model/DependenciesProxyModel.h>
#include <packages/model/ModelItem.h>

#include <editor_core/models/TreeModel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Korvane::KGUID;

// Shared by a1, a2, b1 and broken, so no assertion can tell rows apart by GUID.
const KGUID Guid = KGUID::fromString("5c0000000000000000000000000000000000a020");

// Icon callback given to every item; a null icon means no row needs a thumbnail.
QIcon noIcon(const QModelIndex &)
{
    return {};
}

// dir_a/            folder
//   a1 [10]         asset
//   a2 [20]         dependency
//   dir_b/          folder
//     b1 [5]        always included
// broken            defective
// f1 [1]            plain file
class ModelUtilsTest : public ::testing::Test
{
protected:
    // Children are pushed before their folder joins its parent, and the proxy gets its source
    // last, so it maps the complete tree from the start.
    void SetUp() override
    {
        dir_a_ = new pkg::DirModelItem("/p/dir_a", noIcon);
        a1_ = new pkg::AssetModelItem("/p/dir_a/a1", noIcon, Guid, 10, false);
        a2_ = new pkg::AssetModelItem("/p/dir_a/a2", noIcon, Guid, 20, true);
        dir_b_ = new pkg::DirModelItem("/p/dir_a/dir_b", noIcon);
        b1_ = new pkg::AssetModelItem("/p/dir_a/dir_b/b1", noIcon, Guid, 5, false);
        // Set before b1 joins the tree, so b1 is never a user-checkable row here.
        b1_->setAlwaysIncluded(true);
        broken_ = new pkg::DefectiveAssetModelItem("/p/broken", noIcon, Guid, false);
        f1_ = new pkg::AssetModelItem("/p/f1", noIcon, KGUID(), 1, false);
        dir_b_->pushBack(b1_);
        dir_a_->pushBack(a1_);
        dir_a_->pushBack(a2_);
        dir_a_->pushBack(dir_b_);
        model_.rootItem()->pushBack(dir_a_);
        model_.rootItem()->pushBack(broken_);
        model_.rootItem()->pushBack(f1_);
        proxy_.setSourceModel(&model_);
    }

    // Writes a check state through the source model's setData, as a view would.
    void check(pkg::ModelItem *item, int state) { model_.setData(item->index(), state, Qt::CheckStateRole); }
    static int state(pkg::ModelItem *item) { return item->data(0, pkg::StateRole).toInt(); }
    // Invalid when the proxy hides the row, as it does for a2 once dependencies are hidden.
    QModelIndex viaProxy(pkg::ModelItem *item) const { return proxy_.mapFromSource(item->index()); }

    // The visited rows' labels, first letters only.
    std::vector<std::string> visitedChecked(const QAbstractItemModel &model)
    {
        std::vector<std::string> names;
        pkg::forEachCheckedItem(model, {}, [&names](const QModelIndex &index) {
            // Keeps the last '/'-separated part of PathRole, e.g. "/p/dir_a/dir_b/b1" gives "b1";
            // returning true lets the walk go on.
            names.push_back(index.data(pkg::PathRole).toString().section('/', -1).toStdString());
            return true;
        });
        return names;
    }

    core::TreeModel model_;
    pkg::DependenciesProxyModel proxy_;
    // Raw pointers into the tree built in SetUp; the items are handed to pushBack and never
    // deleted in this file.
    pkg::DirModelItem *dir_a_, *dir_b_;
    pkg::AssetModelItem *a1_, *a2_, *b1_, *f1_;
    pkg::DefectiveAssetModelItem *broken_;
};

TEST_F(ModelUtilsTest, Walks_CheckedRowsBeforeTheirChildrenAndTheirSizes)
{
    // With every row checked, rows come in pre-order, each parent before its children.
    EXPECT_EQ(visitedChecked(model_), (std::vector<std::string>{"dir_a", "a1", "a2", "dir_b", "b1", "broken", "f1"}));
    // 36 = a1 10 + a2 20 + b1 5 + f1 1; broken and the folders add nothing.
    EXPECT_EQ(pkg::checkedSize(model_, {}), 36u);

    check(a1_, 0);
    check(dir_b_, 0);
    // An unchecked row is skipped together with its subtree, so b1 goes with dir_b even though it
    // is always included.
    EXPECT_EQ(visitedChecked(model_), (std::vector<std::string>{"dir_a", "a2", "broken", "f1"}));
    // 21 = a2 20 + f1 1.
    EXPECT_EQ(pkg::checkedSize(model_, {}), 21u);

    proxy_.setShowDependencies(false);
    EXPECT_EQ(visitedChecked(proxy_), (std::vector<std::string>{"dir_a", "broken", "f1"}));
    // With dependencies hidden, a2 drops out too, leaving f1's 1.
    EXPECT_EQ(pkg::checkedSize(proxy_, {}), 1u);

    int visited = 0;
    // forEachItem stops at the first false: the third call returns false, so the walk ends after
    // three rows and reports false.
    EXPECT_FALSE(pkg::forEachItem(model_, {}, [&visited](const QModelIndex &) { return ++visited < 3; }));
    EXPECT_EQ(visited, 3);
    visited = 0;
    // A callback that never returns false visits all seven rows, the unchecked a1 and dir_b
    // included, and the walk returns true.
    EXPECT_TRUE(pkg::forEachItem(model_, {}, [&visited](const QModelIndex &) { return ++visited > 0; }));
    EXPECT_EQ(visited, 7);
}

TEST_F(ModelUtilsTest, HasChecked_OnlyAssetOrFileRowsCount)
{
    check(f1_, 0);
    check(a1_, 0);
    proxy_.setShowDependencies(false);
    // b1 is always included, broken keeps its state.
    EXPECT_TRUE(pkg::hasChecked(proxy_, {}));
    // Below dir_b, the always-included b1 counts as checked.
    EXPECT_TRUE(pkg::hasChecked(proxy_, viaProxy(dir_b_)));

    // Below dir_a, through the proxy, only a checked folder is left.
    dir_b_->pushBack(new pkg::DirModelItem("/p/dir_a/dir_b/empty", noIcon));
    b1_->setAlwaysIncluded(false);
    check(b1_, 0);
    // In the source, dir_a stays checked because the dependency a2 is still checked.
    EXPECT_EQ(state(dir_a_), 2);
    // Through the proxy, a2 is hidden and a1 and b1 are unchecked, so the folders alone give
    // false.
    EXPECT_FALSE(pkg::hasChecked(proxy_, viaProxy(dir_a_)));
    // The source model still sees a2.
    EXPECT_TRUE(pkg::hasChecked(model_, dir_a_->index()));
    // broken, still checked, keeps the top level true.
    EXPECT_TRUE(pkg::hasChecked(proxy_, {}));
}

TEST_F(ModelUtilsTest, SetCheckStateRecursive_FolderFollowsItsUserCheckableChildren)
{
    // Its only child is always included: the folder ends unchecked whatever was asked.
    pkg::setCheckStateRecursive(model_, dir_b_->index(), 2);
    EXPECT_EQ(state(dir_b_), 0);
    EXPECT_EQ(state(b1_), 2);

    // On the source model, unchecking reaches every row below, the dependency a2 included.
    pkg::setCheckStateRecursive(model_, dir_a_->index(), 0);
    EXPECT_EQ((std::vector<int>{state(dir_a_), state(a1_), state(a2_), state(dir_b_)}), (std::vector<int>{0, 0, 0, 0}));

    // Through the proxy the hidden dependency keeps its state.
    proxy_.setShowDependencies(false);
    // Only rows the proxy shows change: a1 becomes 2, and dir_b stays 0 because its only child b1
    // is not user-checkable.
    pkg::setCheckStateRecursive(proxy_, viaProxy(dir_a_), 2);
    EXPECT_EQ((std::vector<int>{state(dir_a_), state(a1_), state(a2_), state(dir_b_)}), (std::vector<int>{2, 2, 0, 0}));

    // On a leaf, only that row is set.
    pkg::setCheckStateRecursive(proxy_, viaProxy(f1_), 0);
    EXPECT_EQ(state(f1_), 0);
}

TEST_F(ModelUtilsTest, UpdateCheckStates_BottomUpFromUserCheckableRows)
{
    check(a1_, 0);
    // The result is the state worked out for the given parent: 2, since dir_a (held by a2) and f1
    // are checked.
    EXPECT_EQ(pkg::updateCheckStates(model_, {}), 2);
    // dir_b has no user-checkable row; a2 keeps dir_a checked.
    EXPECT_EQ(state(dir_b_), 0);
    EXPECT_EQ(state(dir_a_), 2);

    proxy_.setShowDependencies(false);
    // With a2 hidden, dir_a has no checked user-checkable row and drops to 0; f1 keeps the root at
    // 2.
    EXPECT_EQ(pkg::updateCheckStates(proxy_, {}), 2);
    EXPECT_EQ(state(dir_a_), 0);
    check(f1_, 0);
    // With f1 unchecked the root reads 0, so the defective row broken does not hold it checked.
    EXPECT_EQ(pkg::updateCheckStates(proxy_, {}), 0);
}

TEST_F(ModelUtilsTest, UpdateParentCheckState_UpToTheTopLevel)
{
    // Brings every folder in line first, so dir_a starts from a computed state.
    pkg::updateCheckStates(model_, {});
    check(a1_, 0);
    check(a2_, 0);
    // Walking up from a1: both files under dir_a are unchecked and dir_b is not user-checkable, so
    // dir_a becomes 0.
    pkg::updateParentCheckState(model_, a1_->index());
    EXPECT_EQ(state(dir_a_), 0);

    check(a2_, 2);
    // One checked child is enough to check dir_a again.
    pkg::updateParentCheckState(model_, a2_->index());
    EXPECT_EQ(state(dir_a_), 2);

    QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
    // f1 sits directly under the root, so nothing above it changes and no dataChanged is sent.
    pkg::updateParentCheckState(model_, f1_->index());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ModelUtilsTest, Indexes_KindAndGuidRead)
{
    EXPECT_TRUE(pkg::isItemIndex(a1_->index()));
    EXPECT_TRUE(pkg::isItemIndex(broken_->index()));
    EXPECT_FALSE(pkg::isItemIndex(dir_a_->index()));
    EXPECT_FALSE(pkg::isItemIndex(QModelIndex()));
    // An invalid index is the root, which counts as a folder.
    EXPECT_TRUE(pkg::isDirIndex(QModelIndex()));
    EXPECT_EQ(pkg::itemGuid(a1_->index()), Guid);
    EXPECT_FALSE(pkg::itemGuid(dir_a_->index()).isValid());

    // A row built outside TreeModel, filled only through roles.
    QStandardItemModel other;
    auto *row = new QStandardItem;
    row->setData(QString(40, QLatin1Char('a')), pkg::GuidRole);
    row->setData(QStringLiteral("x"), pkg::KindRole);
    other.appendRow(row);
    EXPECT_FALSE(pkg::itemGuid(row->index()).isValid());
    // An unknown KindRole value still counts as an item row, while itemGuid returns no valid GUID
    // for this row.
    EXPECT_TRUE(pkg::isItemIndex(row->index()));
}

TEST_F(ModelUtilsTest, ModelAndProxy_PassTheModelTester)
{
    // In fatal mode, the testers abort on the first broken model rule during every change below,
    // while they live.
    QAbstractItemModelTester source_tester(&model_, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxy_tester(&proxy_, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy_.setShowDependencies(false);
    EXPECT_FALSE(viaProxy(a2_).isValid());
    // dir_a shows a1 and dir_b; a2 is filtered out.
    EXPECT_EQ(proxy_.rowCount(viaProxy(dir_a_)), 2);
    pkg::setCheckStateRecursive(proxy_, viaProxy(dir_a_), 0);
    // A child added under a2 while the proxy hides a2; showing dependencies afterwards makes the
    // proxy map the new row.
    a2_->pushBack(new pkg::AssetModelItem("/p/dir_a/a2/x", noIcon, Guid, 1, false));
    proxy_.setShowDependencies(true);
    EXPECT_EQ(proxy_.rowCount(viaProxy(a2_)), 1);
    // Turns a visible row into a dependency while dependencies are shown.
    model_.setData(a1_->index(), true, pkg::DependencyRole);
}

} // namespace
