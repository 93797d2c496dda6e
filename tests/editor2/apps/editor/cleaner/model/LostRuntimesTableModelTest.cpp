/*
 * Checks the table model of lost runtimes, whose rows hold a runtime path, an asset text, a node
 * text, the asset GUID and a node id. The first test covers appends and their insert notices,
 * roles, flags, lookups, headers, removal by a set of paths and clear. The second checks that an
 * append whose memory runs out leaves both the model and its views untouched.
 */
#include <cleaner/model/LostRuntimesTableModel.h>

#include "TableModelsTestSupport.h"

#include <korvane/testing/MemoryPolicy.h>

#include <new>

namespace {

using namespace cleaner_models;

TEST(LostRuntimesTableModelTest, AppendRemoveAndLookups)
{
    cleaner::LostRuntimesTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    const struct
    {
        const char *path;
        KGUID asset;
        int node;
    } rows[] = {{"r/a", City, 4}, {"r/b", City, 9}, {"r/c", WoodMaterial, -1}, {"r/a", WoodMaterial, -1}, {"r/d", City, 4}};
    for (const auto &row : rows)
        model.append({row.path, "asset", "node", row.asset, row.node});
    ASSERT_EQ(inserted.count(), 5);
    // The fifth append announces row 4 as both its first and its last row.
    EXPECT_EQ(inserted[4][1].toInt(), 4);
    EXPECT_EQ(inserted[4][2].toInt(), 4);

    // UserRole + 1 gives the GUID and UserRole + 2 gives the node id, in any column.
    EXPECT_EQ(model.index(1, 1).data(Qt::UserRole + 1).value<KGUID>(), City);
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole + 1).userType(), qMetaTypeId<KGUID>());
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole + 2).toInt(), 9);
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    // Rows 0 and 4 match; row 1 is also City but has node 9.
    EXPECT_EQ(model.indexesOfNode(City, 4),
              QModelIndexList({model.index(0, 0), model.index(0, 1), model.index(0, 2), model.index(4, 0),
                               model.index(4, 1), model.index(4, 2)}));
    // WoodMaterial fills rows 2 and 3, so the lookup returns 2 rows of 3 cells each.
    EXPECT_EQ(model.indexesOfAsset(WoodMaterial).size(), 6);
    EXPECT_TRUE(model.indexesOfAsset(Stripes).isEmpty());
    const QStringList headers = {"Runtime Path", "Asset", "Node name"};
    for (int section = 0; section < 3; ++section)
        EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());

    Korvane::Hash<QString> deleted;
    deleted.insert(QStringLiteral("r/a"));
    deleted.insert(QStringLiteral("r/c"));
    // "R/B" differs from "r/b" only in case and removes nothing, so path matching is
    // case-sensitive. "r/a" takes out both of its rows and "r/c" takes one.
    deleted.insert(QStringLiteral("R/B"));
    model.removeRuntimes(deleted);
    // The removal is announced as a single model reset, not as per-row notices.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(column(model, 0), QStringList({"r/b", "r/d"}));

    // An empty set still resets the model, but no row goes.
    model.removeRuntimes(Korvane::Hash<QString>());
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 2);
    model.clear();
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(model.rowCount(), 0);
}

// Memory that runs out for the new row: the append throws before the views hear of the row, so
// none waits for a row that never comes, and the next append is whole.
TEST(LostRuntimesTableModelTest, AppendRunsOutOfMemory_TheViewsHearOfNothing_TheNextAppendIsWhole)
{
    cleaner::LostRuntimesTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy coming(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    {
        // While this guard lives, allocations fail and the append is expected to throw
        // std::bad_alloc. The inner scope ends the guard before any check runs.
        const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting);
        EXPECT_THROW(model.append({"r/a", "asset", "node", City, 4}), std::bad_alloc);
    }
    EXPECT_EQ(coming.count(), 0);
    EXPECT_EQ(model.rowCount(), 0);

    // With memory back, a plain append becomes row 0 and is announced once before and once after.
    model.append({"r/a", "asset", "node", City, 4});
    EXPECT_EQ(coming.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(column(model, 0), QStringList{"r/a"});
}

} // namespace
