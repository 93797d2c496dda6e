/*
 * Tests the one-column list model of screen resolutions that setResolutions fills, from the 23
 * presets or from a given list. Each row's text reads "WxH [a:b]", each row starts unchecked, and
 * each can be ticked with setData on the check role. setData checks a row for the value 2, as an
 * int or as text, and unchecks it for 1 or 0. It emits dataChanged only when the state actually
 * flips. Replacing the list clears all checks, and a resolution with zero width aborts the
 * process.
 */
#include <build_tool/models/ResolutionsModel.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using build::Resolution;
using build::ResolutionsModel;

TEST(ResolutionsModel, Presets_TwentyThreeUncheckedLabelledRows)
{
    ResolutionsModel model;
    const QVector<Resolution> presets = build::defaultResolutions();

    model.setResolutions(presets);

    ASSERT_EQ(model.rowCount(), 23);
    const QModelIndex row3 = model.index(3);
    // The label joins width and height with "x" and appends the ratio in brackets, for example
    // 1366, 768 and 16:9 give "1366x768 [16:9]".
    EXPECT_EQ(row3.data().toString(), "1366x768 [16:9]");
    EXPECT_EQ(row3.data(Qt::EditRole).toString(), "1366x768 [16:9]");
    EXPECT_EQ(row3.data(257).value<Resolution>(), presets[3]);
    EXPECT_FALSE(row3.data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.index(22).data().toString(), "3440x1440 [21:9]");
    for (int row = 0; row < model.rowCount(); ++row) {
        // The check state comes back as a plain int, so the comparison wraps Qt::Unchecked in int
        // to match its type.
        EXPECT_EQ(model.index(row).data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked))) << row;
        EXPECT_EQ(model.flags(model.index(row)),
                  Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren | Qt::ItemIsUserCheckable);
    }
}

// createIndex is protected; the tests make an index past the end with it.
struct ResolutionsModelAccess : ResolutionsModel
{
    using ResolutionsModel::createIndex;
};

TEST(ResolutionsModel, OutsideTheRows_NoFlagsNoDataNoWrite)
{
    ResolutionsModelAccess model;
    model.setResolutions({Resolution(QSize(800, 600), QSize(4, 3))});
    // index(1) on a one-row list model would return an invalid index, so createIndex is the only
    // way to build an index one past the last row.
    const QModelIndex past_end = model.createIndex(1, 0);

    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_EQ(model.flags(past_end), Qt::NoItemFlags);
    EXPECT_FALSE(model.data(past_end).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::CheckStateRole).isValid());
    // A write one row past the end is refused, not applied, even though its index carries a row
    // number.
    EXPECT_FALSE(model.setData(past_end, 2, Qt::CheckStateRole));
}

TEST(ResolutionsModel, SetData_ChecksOnlyOnTwoAndAnnouncesOnlyChanges)
{
    struct Case
    {
        const char *name;
        bool checked_before;
        QVariant value;
        int role;
        bool result;
        bool checked_after;
        int emitted;
    };
    // The values follow Qt::CheckState, where 2 is Checked, 1 is PartiallyChecked and 0 is
    // Unchecked. Only 2 ticks the row, and text is accepted only when it converts to a number.
    const Case cases[] = {
        {"2 checks", false, 2, Qt::CheckStateRole, true, true, 1},
        {"1 unchecks", true, 1, Qt::CheckStateRole, true, false, 1},
        {"0 unchecks", true, 0, Qt::CheckStateRole, true, false, 1},
        {"text 2 checks", false, QStringLiteral("2"), Qt::CheckStateRole, true, true, 1},
        {"text x refused", true, QStringLiteral("x"), Qt::CheckStateRole, false, true, 0},
        {"checked again", true, 2, Qt::CheckStateRole, true, true, 0},
        {"unchecked again", false, 0, Qt::CheckStateRole, true, false, 0},
        {"another role", false, 2, Qt::EditRole, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh model, so a check left by one case cannot change the starting
        // state of the next.
        ResolutionsModel model;
        model.setResolutions(build::defaultResolutions());
        const QModelIndex index = model.index(5);
        // The row is ticked before the spy exists, so this setup write is never counted against
        // the case.
        if (c.checked_before)
            model.setData(index, 2, Qt::CheckStateRole);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        EXPECT_EQ(model.setData(index, c.value, c.role), c.result);

        // After a refused write the state must be unchanged, for example "x" leaves a checked row
        // checked.
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), c.checked_after ? 2 : 0);
        ASSERT_EQ(changed.count(), c.emitted);
        if (c.emitted) {
            EXPECT_EQ(changed.first().at(0).toModelIndex(), index);
            EXPECT_EQ(changed.first().at(1).toModelIndex(), index);
            EXPECT_TRUE(changed.first().at(2).value<QVector<int>>().isEmpty());
        }
    }
}

TEST(ResolutionsModel, SetResolutions_ReplacesRowsAndClearsChecks)
{
    ResolutionsModel model;
    model.setResolutions(build::defaultResolutions());
    model.setData(model.index(0), 2, Qt::CheckStateRole);

    model.setResolutions({Resolution(QSize(1920, 1080), QSize(16, 9)), Resolution(QSize(640, 480), QSize(4, 3))});
    EXPECT_EQ(model.rowCount(), 2);
    // Row 0 was ticked in the old list, but the new row 0 starts unchecked, so setResolutions
    // never carries checks across by position.
    EXPECT_EQ(model.index(0).data(Qt::CheckStateRole).toInt(), 0);
    EXPECT_EQ(model.index(1).data().toString(), "640x480 [4:3]");

    // An empty list is allowed and leaves no rows.
    model.setResolutions({});
    EXPECT_EQ(model.rowCount(), 0);
}

// The DeathTest suffix makes gtest run this test before the others. The expected message is a
// regular expression, hence the escaped parentheses.
TEST(ResolutionsModelDeathTest, InvalidResolution_IsABrokenInvariant)
{
    ResolutionsModel model;
    EXPECT_DEATH(model.setResolutions({Resolution(QSize(0, 600), QSize(4, 3))}),
                 "ResolutionsModel::setResolutions\\(\\): invalid resolution");
}

} // namespace
