/*
 * Tests the generic tree model, whose TreeItem rows own their children and report changes through
 * the model they belong to. NamedItem gives each row a name, the name's length and a check box,
 * and it counts its own destruction, so the tests see both the signals the model emits and which
 * items it deleted. The fixture builds materials/{wood, rock} and textures under the root, and a
 * QAbstractItemModelTester checks every structural change as it happens.
 */
#include <editor_core/models/TreeModel.h>

#include <editor_core/models/ModelUtils.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using core::TreeItem;
using core::TreeModel;

// A row with a name in column 0, its name's length in column 1, and a check box.
class NamedItem : public TreeItem
{
public:
    // deleted may be null; when it is given, the counter it points to is bumped once when this
    // item is destroyed.
    explicit NamedItem(QString name, int *deleted = nullptr)
        : name_(std::move(name))
        , deleted_(deleted)
    {
    }
    ~NamedItem() override
    {
        if (deleted_)
            ++*deleted_;
    }

    // Column 0 shows the name and column 1 its length, so "rock" shows 4; only column 0 has a
    // check state, and any other role or column gives an empty value.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole)
            return column == 0 ? QVariant(name_) : QVariant(name_.size());
        if (role == Qt::CheckStateRole && column == 0)
            return checked_ ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    bool setData(int column, const QVariant &value, int role) override
    {
        // Returns false, changing nothing, for any other column or role and when the new state
        // equals the current one, so the model reports a change only when one happened.
        if (column != 0 || role != Qt::CheckStateRole || (value.toInt() == Qt::Checked) == checked_)
            return false;
        checked_ = value.toInt() == Qt::Checked;
        return true;
    }

    Qt::ItemFlags flags(int column) const override { return TreeItem::flags(column) | Qt::ItemIsUserCheckable; }

    void rename(const QString &name)
    {
        name_ = name;
        // Goes through the owning model, so the item must already be in a model when it is
        // renamed.
        model()->notifyDataChanged(this, {Qt::DisplayRole});
    }

private:
    QString name_;
    bool checked_ = false;
    int *deleted_;
};

QString nameAt(const QAbstractItemModel &model, const QModelIndex &index)
{
    return model.data(index).toString();
}

class TreeModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model_.setHeader(QStringList{"Name", "Length"});
        // materials/{wood, rock}, textures/{}
        materials_ = new NamedItem("materials", &deleted_);
        materials_->pushBack(new NamedItem("wood", &deleted_));
        materials_->push_back(new NamedItem("rock", &deleted_));
        // Once added under the root, the items belong to the tree, which deletes them; materials_
        // is only a borrowed pointer into it.
        model_.rootItem()->pushBack(materials_);
        model_.rootItem()->pushBack(new NamedItem("textures", &deleted_));
    }

    int deleted_ = 0;
    TreeModel model_;
    // Checks every structural signal against the model's answers; a fault fails the test.
    QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
    NamedItem *materials_ = nullptr;
};

TEST_F(TreeModelTest, Build_RowsColumnsAndIndexesFollowTheTree)
{
    EXPECT_EQ(model_.rowCount(), 2);
    EXPECT_EQ(model_.columnCount(), 2);
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal).toString(), "Length");
    const QModelIndex materials = materials_->index();
    EXPECT_EQ(nameAt(model_, materials), "materials");
    EXPECT_EQ(model_.rowCount(materials), 2);
    const QModelIndex rock = model_.index(1, 1, materials);
    // Row 1, column 1 under materials is rock's length, and "rock" has 4 characters.
    EXPECT_EQ(model_.data(rock).toInt(), 4);
    EXPECT_EQ(model_.parent(rock), materials);
    EXPECT_EQ(model_.itemForIndex(rock), materials_->childAt(1));
    EXPECT_EQ(model_.indexForItem(materials_->childAt(1), 1), rock);
    EXPECT_EQ(materials_->childAt(1)->row(), 1);
    EXPECT_EQ(materials_->size(), 2);
    // The root item stands for the invisible top of the tree, so its index is invalid.
    EXPECT_FALSE(model_.rootItem()->index().isValid());
    EXPECT_EQ(materials_->childAt(0)->model(), &model_);
}

TEST_F(TreeModelTest, PushBack_ReportsOneInsertedRowUnderItsParent)
{
    QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
    TreeItem *textures = model_.rootItem()->childAt(1);

    textures->pushBack(new NamedItem("wood_alb.png", &deleted_));
    materials_->push_back(new NamedItem("glass", &deleted_));

    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[0][0].toModelIndex(), textures->index());
    // textures had no children, so the new row is 0; glass goes after wood and rock, so it is row
    // 2.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    EXPECT_EQ(nameAt(model_, model_.index(2, 0, materials_->index())), "glass");
}

TEST_F(TreeModelTest, Erase_RemovesRowDeletesItAndRenumbersTheRest)
{
    QSignalSpy removed(&model_, &QAbstractItemModel::rowsRemoved);
    TreeItem *rock = materials_->childAt(1);
    materials_->pushBack(new NamedItem("glass", &deleted_));

    EXPECT_TRUE(materials_->erase(materials_->childAt(0)));

    // Erasing deletes the removed item rather than only detaching it.
    EXPECT_EQ(deleted_, 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(rock->row(), 0);
    EXPECT_EQ(model_.indexForItem(rock), model_.index(0, 0, materials_->index()));
    // Erasing an item that is not a child of this one, or a row out of range, fails.
    EXPECT_FALSE(materials_->erase(model_.rootItem()->childAt(1)));
    EXPECT_FALSE(materials_->erase(7));
    // Erasing a whole branch deletes every row in it.
    EXPECT_TRUE(model_.rootItem()->erase(0));
    // materials, rock and glass go with the branch, taking the count from 1 to 4.
    EXPECT_EQ(deleted_, 4);
}

TEST_F(TreeModelTest, SetChildrenAndClear_EachOneResetAndOldRowsDeleted)
{
    QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
    std::vector<NamedItem *> rows{new NamedItem("a", &deleted_), new NamedItem("b", &deleted_),
                                  new NamedItem("c", &deleted_)};

    // Replaces all the root's children with one reset and no insertions; the four old items
    // (materials, wood, rock, textures) are deleted, giving 4.
    model_.rootItem()->setChildren(rows);

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(deleted_, 4);
    ASSERT_EQ(model_.rowCount(), 3);
    EXPECT_EQ(nameAt(model_, model_.index(2, 0)), "c");
    EXPECT_EQ(rows[2]->row(), 2);

    model_.clear();

    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model_.rowCount(), 0);
    // Clearing deletes a, b and c, taking the count from 4 to 7.
    EXPECT_EQ(deleted_, 7);
}

TEST_F(TreeModelTest, SetData_ReachesItemAndReportsTheRoleOnlyOnChange)
{
    QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
    const QModelIndex wood = model_.index(0, 0, materials_->index());

    EXPECT_TRUE(model_.setData(wood, Qt::Checked, Qt::CheckStateRole));
    // Setting the same state again returns false and emits nothing, and the item refuses the edit
    // role, so only the first call signals.
    EXPECT_FALSE(model_.setData(wood, Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model_.setData(wood, "new", Qt::EditRole));

    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), wood);
    EXPECT_EQ(changed[0][1].toModelIndex(), wood);
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{Qt::CheckStateRole});
    EXPECT_EQ(model_.data(wood, Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(TreeModelTest, NotifyDataChanged_CoversTheWholeRow)
{
    QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);

    materials_->rename("mats");

    ASSERT_EQ(changed.count(), 1);
    // Spans column 0 to column 1 of the row, the full width given by the two-column header.
    EXPECT_EQ(changed[0][0].toModelIndex(), materials_->index(0));
    EXPECT_EQ(changed[0][1].toModelIndex(), materials_->index(1));
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
}

TEST_F(TreeModelTest, Header_GivesColumnsAndOneWithout)
{
    QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
    QSignalSpy headers(&model_, &QAbstractItemModel::headerDataChanged);

    model_.setHeader(QStringList{"Title", "Size"});
    // With the same column count only the header changes; a new count resets the model, and an
    // empty header still leaves one column.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(headers.count(), 1);
    model_.setHeader(Korvane::Vector<QString>{"A", "B", "C"});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model_.columnCount(), 3);
    model_.setHeader(QStringList());
    EXPECT_EQ(model_.columnCount(), 1);
}

TEST(TreeModel_Detached, TreeBuiltBeforeTheModel_KnowsNoModelUntilAdopted)
{
    auto *root = new TreeItem;
    auto *child = new TreeItem;
    root->pushBack(child);
    EXPECT_EQ(child->model(), nullptr);
    EXPECT_FALSE(child->index().isValid());

    // Adopting the root attaches the model to every item already in the tree.
    TreeModel model(root);

    EXPECT_EQ(child->model(), &model);
    EXPECT_EQ(model.rootItem(), root);
    EXPECT_EQ(child->index(), model.index(0, 0));
}

TEST(TreeModel_Proxy, MapFromSource_ThroughProxyOrAsIs)
{
    TreeModel model;
    model.rootItem()->pushBack(new TreeItem);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    const QModelIndex source = model.index(0, 0);

    EXPECT_EQ(core::mapFromSource(&proxy, source), proxy.index(0, 0));
    // With no proxy, the source index is returned unchanged.
    EXPECT_EQ(core::mapFromSource(nullptr, source), source);
}

} // namespace
