/*
 * Tests the three-column table model of asset wildcards through Qt's model interface. Column 0
 * holds each line's pattern as text, and columns 1 and 2 show two flags as check states. A shared
 * fixture fills two rows, and the tests read data, write with setData while a QSignalSpy counts
 * dataChanged, and check item flags and header titles. The expectations show that column 1 reads
 * the third field of each wildcard initializer and column 2 reads the second.
 */
#include <build_tool/models/AssetWildcardsModel.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using build::AssetWildcardsModel;

// Row 0 is "*.cs" with only the third field set, so its column 1 box is checked. Row 1 is
// "*.world" with only the second field set, so its column 2 box is checked.
struct Model
{
    Model() { model.setWildcards({{"*.cs", false, true}, {"*.world", true, false}}); }

    QModelIndex cell(int row, int column) const { return model.index(row, column); }

    AssetWildcardsModel model;
};

TEST(AssetWildcardsModel, Data_PatternTextAndFlagsAsCheckStates)
{
    Model m;
    ASSERT_EQ(m.model.rowCount(), 2);
    ASSERT_EQ(m.model.columnCount(), 3);

    EXPECT_EQ(m.cell(0, 0).data(), QVariant("*.cs"));
    // The pattern is the same text for display and for editing, so an editor opens on exactly what
    // is shown.
    EXPECT_EQ(m.cell(0, 0).data(Qt::EditRole), QVariant("*.cs"));
    EXPECT_FALSE(m.cell(0, 0).data(Qt::CheckStateRole).isValid());
    // Column 1 is the runtime flag, column 2 the source flag.
    EXPECT_EQ(m.cell(0, 1).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(m.cell(0, 2).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(m.cell(1, 1).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(m.cell(1, 2).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    // The check-box columns show no text.
    EXPECT_FALSE(m.cell(0, 1).data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.cell(0, 0).data(Qt::ToolTipRole).isValid());
    // With two rows, index(2, 0) is invalid, so data() gives an empty QVariant rather than reading
    // past the list.
    EXPECT_FALSE(m.model.index(2, 0).data().isValid());
}

TEST(AssetWildcardsModel, SetData_ChangesEmitOnceAndEverythingElseIsRefused)
{
    Model m;
    QSignalSpy changed(&m.model, &QAbstractItemModel::dataChanged);

    struct Case
    {
        int row, column;
        QVariant value;
        int role;
        bool accepted;
    };
    // The cases run in order on one model, so each sees what the cases above it left. For example,
    // the EditRole write of "" at column 2 still replaces row 1's pattern, because an EditRole
    // write always goes to the pattern.
    const Case cases[] = {
        {0, 0, "*.cs", Qt::EditRole, false},         // equal pattern
        {0, 0, " *.CS ", Qt::EditRole, true},        // kept as typed
        {1, 2, "", Qt::EditRole, true},              // the pattern, whatever the column
        {0, 1, int(Qt::Checked), Qt::CheckStateRole, false}, // equal flag
        {0, 1, int(Qt::Unchecked), Qt::CheckStateRole, true},
        {1, 1, int(Qt::Checked), Qt::CheckStateRole, true},
        {1, 2, "yes", Qt::CheckStateRole, false},    // not an int
        {1, 0, int(Qt::Checked), Qt::CheckStateRole, false}, // no flag in column 0
        {1, 2, int(Qt::Unchecked), Qt::DisplayRole, false},
        {1, 2, int(Qt::Unchecked), Qt::ToolTipRole, false},
    };
    for (const Case &c : cases) {
        // Clearing the spy before each case means each case's count holds only that case's
        // emission.
        changed.clear();
        const QModelIndex index = m.cell(c.row, c.column);
        EXPECT_EQ(m.model.setData(index, c.value, c.role), c.accepted) << c.row << c.column << c.role;
        ASSERT_EQ(changed.count(), c.accepted ? 1 : 0) << c.row << c.column << c.role;
        if (c.accepted) {
            EXPECT_EQ(changed[0][0].toModelIndex(), index);
            EXPECT_EQ(changed[0][1].toModelIndex(), index);
            // The signal covers just the edited cell, and its empty roles vector tells views that
            // every role of that cell may have changed.
            EXPECT_TRUE(changed[0][2].value<QVector<int>>().isEmpty());
        }
    }
    // Row 0 ends as " *.CS " with its column 1 box unchecked, so both flags are false. Row 1 ends
    // as "" with column 1 checked and its second field still true.
    const build::AssetWildcardList expected = {{" *.CS ", false, false}, {"", true, true}};
    EXPECT_EQ(m.model.wildcards(), expected);
    // setData with its default role on a row past the end is refused like any other out-of-range
    // write.
    EXPECT_FALSE(m.model.setData(m.model.index(2, 0), "x"));
}

TEST(AssetWildcardsModel, Flags_OnlyPatternsAreSelectableAndEditable)
{
    Model m;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    EXPECT_EQ(m.model.flags(m.cell(1, 0)), base | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    EXPECT_EQ(m.model.flags(m.cell(1, 1)), base | Qt::ItemIsUserCheckable);
    EXPECT_EQ(m.model.flags(m.cell(1, 2)), base | Qt::ItemIsUserCheckable);
    EXPECT_EQ(m.model.flags(m.model.index(2, 0)), Qt::NoItemFlags);
    EXPECT_EQ(m.model.flags(QModelIndex()), Qt::NoItemFlags);
}

TEST(AssetWildcardsModel, HeaderData_ThreeHorizontalTitlesOnly)
{
    AssetWildcardsModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Force-Include List");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Runtime");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Source");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // A section past the third fails an assertion, so only a death test can observe it, by
    // matching the printed message.
    EXPECT_DEATH(model.headerData(3, Qt::Horizontal), "ASSERTION FAILED: 0");
}

} // namespace
