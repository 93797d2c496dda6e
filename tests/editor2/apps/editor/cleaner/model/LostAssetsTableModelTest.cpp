/*
 * Checks the table model of lost assets, whose rows each hold a lost GUID, the file asset that
 * names it, a node name and a node id. The fixture builds the model over the shared sample
 * project's asset manager and attaches a QAbstractItemModelTester in fatal mode, which aborts on
 * any inconsistent model signal or answer. Each test fills the model with reset and then checks
 * texts, roles, flags and headers, removals by file asset, cell lookups and redraw notices.
 */
#include <cleaner/model/LostAssetsTableModel.h>

#include "TableModelsTestSupport.h"

#include <memory>

namespace {

using namespace cleaner_models;

class LostAssetsTableModelTest : public TableModelsTest
{
protected:
    void SetUp() override
    {
        TableModelsTest::SetUp();
        model_ = std::make_unique<cleaner::LostAssetsTableModel>(project_->assetManager());
        tester_ = std::make_unique<QAbstractItemModelTester>(model_.get(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    std::unique_ptr<cleaner::LostAssetsTableModel> model_;
    // Declared after model_, so it is destroyed first and never outlives the model it watches.
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(LostAssetsTableModelTest, Data_RolesHeadersAndEmptyFileRow)
{
    // The second row has no node name and node id -1; the third has a null file GUID, and the test
    // expects it to show as an empty, disabled row even though a lost GUID and a node name are
    // given.
    model_->reset({{Lost1, City, "crate", 7}, {Lost2, WoodMaterial, QString(), -1}, {Lost1, KGUID(), "x", 3}});

    ASSERT_EQ(model_->rowCount(), 3);
    EXPECT_EQ(model_->columnCount(), 3);
    EXPECT_EQ(column(*model_, 0), QStringList({Lost1.makeString().get(), Lost2.makeString().get(), ""}));
    // The file column shows base names taken from the sample project: City shows "city" and
    // WoodMaterial shows "wood".
    EXPECT_EQ(column(*model_, 1), QStringList({"city", "wood", ""}));
    EXPECT_EQ(column(*model_, 2), QStringList({"crate", "", ""}));
    // UserRole + 3 answers the node name in any column, not only in the node column.
    EXPECT_EQ(column(*model_, 0, Qt::UserRole + 3), QStringList({"crate", "", ""}));
    const QModelIndex first = model_->index(0, 2);
    // In any cell, UserRole + 1 is the lost GUID, UserRole + 2 is the file GUID as a KGUID value
    // and UserRole + 4 is the node id.
    EXPECT_EQ(first.data(Qt::UserRole + 1).value<KGUID>(), Lost1);
    EXPECT_EQ(first.data(Qt::UserRole + 2).value<KGUID>(), City);
    EXPECT_EQ(first.data(Qt::UserRole + 2).userType(), qMetaTypeId<KGUID>());
    EXPECT_EQ(first.data(Qt::UserRole + 4).toInt(), 7);
    EXPECT_EQ(model_->index(1, 0).data(Qt::UserRole + 4).toInt(), -1);
    // The null-file row answers no role at all, and not even its lost GUID.
    EXPECT_EQ(model_->flags(model_->index(2, 0)), Qt::NoItemFlags);
    EXPECT_FALSE(model_->index(2, 0).data(Qt::UserRole + 1).isValid());

    const QStringList headers = {"Lost Asset", "Asset File", "Node Name"};
    for (int section = 0; section < 3; ++section)
        EXPECT_EQ(model_->headerData(section, Qt::Horizontal).toString(), headers[section]);
    EXPECT_FALSE(model_->headerData(0, Qt::Vertical).isValid());
}

TEST_F(LostAssetsTableModelTest, AssetRemoved_EveryRowOfTheFile_OthersKeepTheirOrder)
{
    // City files rows 0, 2 and 5, and Stripes files none.
    model_->reset({{Lost1, City, "n1", 1},
                   {Lost1, WoodMaterial, "w1", -1},
                   {Lost2, City, "n2", 2},
                   {Lost1, RockMaterial, "r1", -1},
                   {Lost2, WoodMaterial, "w2", -1},
                   {Lost2, City, "n3", 3}});
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);

    // Each row is announced on its own and indices shift as rows go. Removing row 0 moves the old
    // row 2 up to 1, and the old row 5 then sits at 3, which gives {0,0}, {1,1}, {3,3}.
    model_->assetRemoved(City);
    // Stripes matches no row, so it adds no notice.
    model_->assetRemoved(Stripes);

    EXPECT_EQ(removedRows(removed), (QList<QPair<int, int>>{{0, 0}, {1, 1}, {3, 3}}));
    EXPECT_EQ(column(*model_, 2), QStringList({"w1", "r1", "w2"}));
}

TEST_F(LostAssetsTableModelTest, IndexesAndRedraws_PerFileAndNode)
{
    // City has rows 0 (node 5) and 2 (node 7), and WoodMaterial has row 1 (node -1).
    model_->reset({{Lost1, City, "n5", 5}, {Lost2, WoodMaterial, "", -1}, {Lost2, City, "n7", 7}});
    auto cells = [this](int row) {
        return QModelIndexList({model_->index(row, 0), model_->index(row, 1), model_->index(row, 2)});
    };

    // A node lookup matches both the file GUID and the node id, and it yields all three cells of
    // each matching row.
    EXPECT_EQ(model_->indexesOfNode(City, 7), cells(2));
    EXPECT_EQ(model_->indexesOfAsset(City), cells(0) + cells(2));
    // Node -1 belongs only to the WoodMaterial row, so it finds nothing for City.
    EXPECT_TRUE(model_->indexesOfNode(City, -1).isEmpty());
    EXPECT_TRUE(model_->indexesOfAsset(Stripes).isEmpty());

    QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
    // The test expects one notice per City row, spanning columns 0 to 2 with only DisplayRole, and
    // none for Stripes.
    model_->assetChanged(City);
    model_->assetChanged(Stripes);
    ASSERT_EQ(changed.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const int row = i == 0 ? 0 : 2;
        EXPECT_EQ(changed[i][0].toModelIndex(), model_->index(row, 0));
        EXPECT_EQ(changed[i][1].toModelIndex(), model_->index(row, 2));
        EXPECT_EQ(changed[i][2].value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    }
}

} // namespace
