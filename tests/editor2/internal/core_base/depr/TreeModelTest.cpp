/*
 * Checks the generic tree model against a hand-built tree and an empty one: indexes map to items
 * and back, parents and rows agree, and roles give the item's text, key and icon. Tree fills the
 * base's root and key table directly through add, so the reading side of the model is tested
 * without any loading code. Empty supplies only the required icon override. A
 * QAbstractItemModelTester in fatal mode also watches the hand-built model for consistency.
 */
#include <core_base/depr/TreeModel.h>

#include <korvane/KorvaneGUID.h>

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using Korvane::KGUID;

// Gives each n a distinct key by writing n as 40 zero-padded decimal digits, so tests can find
// items again by number.
KGUID guid(int n)
{
    KGUID result;
    result.setString(QStringLiteral("%1").arg(n, 40, 10, QLatin1Char('0')).toLatin1().constData());
    return result;
}

// A tree built by hand: A with children B and C, and D.
class Tree : public depr::TreeModel<KGUID>
{
public:
    Tree()
    {
        Item *a = add(guid(1), "A", root_);
        add(guid(2), "B", a)->editable = true;
        add(guid(3), "C", a);
        add(guid(4), "D", root_);
    }

    Item *item(int n) const { return items_.value(guid(n)); }
    // An index of the item in column 1, which no view asks for.
    QModelIndex secondColumn(int n) const { return createIndex(item(n)->row(), 1, item(n)); }

protected:
    // The override returns a reference, so the icon must be a member that outlives the call rather
    // than a temporary.
    QIcon &icon(const Item &) override { return icon_; }

private:
    // Links the child both ways and appends it after earlier siblings, so insertion order is row
    // order. It also records the child under its key for item().
    Item *add(const KGUID &key, const char *text, Item *parent)
    {
        auto *item = new Item;
        item->key = key;
        item->text = QString::fromLatin1(text);
        item->parent = parent;
        parent->children.append(item);
        items_.insert(key, item);
        return item;
    }

    QIcon icon_;
};

class Empty : public depr::TreeModel<KGUID>
{
protected:
    QIcon &icon(const Item &) override { return icon_; }

private:
    QIcon icon_;
};

TEST(TreeModelTest, AnEmptyModelHasNoRowsOneColumnAndNoData)
{
    Empty model;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);
    for (int role : {0, 1, 2, 257})
        EXPECT_FALSE(model.data(QModelIndex(), role).isValid()) << role;
    // The invalid index resolves to the root item, and mapping the root back gives an invalid
    // index again.
    EXPECT_FALSE(model.indexFromItem(model.itemFromIndex(QModelIndex())).isValid());
}

TEST(TreeModelTest, IndexesCarryTheirItems)
{
    Tree model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    const QModelIndex a = model.index(0, 0);
    const QModelIndex c = model.index(1, 0, a);
    EXPECT_EQ(model.itemFromIndex(c), model.item(3));
    EXPECT_EQ(model.indexFromItem(model.item(3)), c);
    EXPECT_EQ(model.parent(c), a);
    EXPECT_FALSE(model.parent(a).isValid());
    EXPECT_EQ(model.item(3)->row(), 1);
    EXPECT_EQ(model.itemFromIndex(QModelIndex())->row(), 0);

    EXPECT_EQ(model.data(c).toString(), QStringLiteral("C"));
    EXPECT_EQ(model.data(c, Qt::EditRole).toString(), QStringLiteral("C"));
    EXPECT_EQ(model.data(c, 257).value<KGUID>(), guid(3));
    EXPECT_FALSE(model.data(c, 256).isValid());
    EXPECT_TRUE(model.data(c, Qt::DecorationRole).canConvert<QIcon>());

    EXPECT_TRUE(model.flags(model.index(0, 0, a)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(c) & Qt::ItemIsEditable);
}

TEST(TreeModelTest, OnlyColumnZeroHasChildrenAndNullSlotsGiveNoIndex)
{
    Tree model;
    // A null child still counts as a row but gets no index.
    model.item(4)->children.append(nullptr);
    const QModelIndex d = model.index(1, 0);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    EXPECT_EQ(model.rowCount(model.secondColumn(1)), 0);
    EXPECT_EQ(model.rowCount(d), 1);
    EXPECT_FALSE(model.index(0, 0, d).isValid());
    EXPECT_FALSE(model.index(2, 0).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());
}

} // namespace
