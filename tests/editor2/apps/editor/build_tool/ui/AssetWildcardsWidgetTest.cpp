/*
 * Tests the editor widget for the asset wildcard list. It shows a table with a stretching pattern
 * column and two fixed check-box columns, plus "Add Line", "Restore Defaults" and "Check" buttons
 * and a context menu. The fixture shows a 500x400 widget over the "checklist" sample, finds its
 * table view and spies on wildcardsChanged. The tests expect that signal once per real change and
 * never when an equal list is set. Selection is limited to pattern cells and decides where a line
 * is added and which lines are removed. "Check" opens a child check-list window that is reused and
 * refilled until it is closed, and any edit empties it.
 */
#include <build_tool/ui/AssetWildcardsWidget.h>

#include <build_tool/models/AssetsListModel.h>
#include <build_tool/ui/AssetListWindow.h>
#include <build_tool/ui/CenteredCheckBoxDelegate.h>

#include <testsupport/ProjectFixture.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using build::AssetWildcard;
using build::AssetWildcardList;
using build::AssetWildcardsWidget;

// Makes patterns "*.0", "*.1" and so on, with even lines having the second field set and odd lines
// the third. For example, a count of 2 gives {"*.0", true, false} and {"*.1", false, true}.
AssetWildcardList numberedLines(int count)
{
    AssetWildcardList lines;
    for (int i = 0; i < count; ++i)
        lines.append({QStringLiteral("*.%1").arg(i), i % 2 == 0, i % 2 != 0});
    return lines;
}

class AssetWildcardsWidgetTest : public ::testing::Test
{
protected:
    AssetWildcardsWidgetTest()
    {
        // The widget is shown so the table has real geometry, which visualRect and the simulated
        // mouse clicks need.
        widget_.resize(500, 400);
        widget_.show();
        table_ = widget_.findChild<QTableView *>();
    }

    QPushButton *button(const QString &text) const
    {
        // Buttons are found by their visible text, and a missing button gives nullptr, so the
        // tests fail at the lookup and do not crash later.
        for (QPushButton *button : widget_.findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    void selectPatterns(std::initializer_list<int> rows)
    {
        // Only column 0 cells are selected, since the check-box cells never join the selection.
        table_->clearSelection();
        for (int row : rows)
            table_->selectionModel()->select(table_->model()->index(row, 0), QItemSelectionModel::Select);
    }

    QStringList menuTexts()
    {
        // Each call fills a fresh menu, so its actions reflect the selection at that moment.
        QMenu menu;
        widget_.fillContextMenu(menu);
        QStringList texts;
        for (QAction *action : menu.actions())
            texts << action->text();
        return texts;
    }

    void triggerMenu(const QString &text)
    {
        QMenu menu;
        widget_.fillContextMenu(menu);
        for (QAction *action : menu.actions())
            if (action->text() == text)
                action->trigger();
    }

    testsupport::ProjectFixture project_{QStringLiteral("checklist")};
    // The widget receives the default wildcards here, yet its table starts with no rows, as the
    // first test checks.
    AssetWildcardsWidget widget_{project_.assetManager(), build::defaultAssetWildcards()};
    QTableView *table_ = nullptr;
    // The spy is declared after widget_, so it connects to an already built widget and misses
    // nothing set later.
    QSignalSpy changed_{&widget_, &AssetWildcardsWidget::wildcardsChanged};
};

TEST_F(AssetWildcardsWidgetTest, Table_StartsEmptyWithFixedFlagColumnsAndCheckBoxDelegates)
{
    ASSERT_NE(table_, nullptr);
    EXPECT_EQ(table_->model()->rowCount(), 0);
    EXPECT_EQ(table_->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(table_->selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_FALSE(table_->verticalHeader()->isVisible());
    EXPECT_EQ(table_->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(table_->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(table_->horizontalHeader()->sectionResizeMode(2), QHeaderView::Fixed);
    EXPECT_GT(table_->horizontalHeader()->minimumSectionSize(), 20);
    EXPECT_NE(dynamic_cast<build::CenteredCheckBoxDelegate *>(table_->itemDelegateForColumn(1)), nullptr);
    // Both flag columns share one delegate instance, and the pattern column keeps the table's
    // default editor.
    EXPECT_EQ(table_->itemDelegateForColumn(1), table_->itemDelegateForColumn(2));
    EXPECT_EQ(table_->itemDelegateForColumn(0), nullptr);
    for (const char *text : {"Add Line", "Restore Defaults", "Check"})
        EXPECT_NE(button(text), nullptr) << text;
}

TEST_F(AssetWildcardsWidgetTest, SetWildcards_EqualListIsSilentAnyDifferenceEmitsOnce)
{
    const AssetWildcardList lines = numberedLines(3);
    widget_.setWildcards(lines);
    EXPECT_EQ(changed_.count(), 1);
    EXPECT_EQ(widget_.wildcards(), lines);

    AssetWildcardList equal;
    for (const AssetWildcard &line : lines)
        equal.append(line); // the same values in a list of its own
    widget_.setWildcards(equal);
    EXPECT_EQ(changed_.count(), 1);

    AssetWildcardList swapped = lines;
    std::swap(swapped[0], swapped[1]);
    widget_.setWildcards(swapped);
    EXPECT_EQ(changed_.count(), 2);

    AssetWildcardList flag = swapped;
    // Flipping a single flag in one line is enough to count as a change.
    flag[2].primary = !flag[2].primary;
    widget_.setWildcards(flag);
    EXPECT_EQ(changed_.count(), 3);
    EXPECT_EQ(widget_.wildcards(), flag);

    // Whatever a damaged options file gave is shown as it is.
    const AssetWildcardList odd = {{"", false, false}, {"[", true, true}, {"", false, false}};
    widget_.setWildcards(odd);
    EXPECT_EQ(widget_.wildcards(), odd);
    EXPECT_EQ(changed_.count(), 4);
}

TEST_F(AssetWildcardsWidgetTest, AddLine_BelowTheLowestSelectedLineOrAtTheEnd)
{
    widget_.setWildcards(numberedLines(7));
    changed_.clear();

    struct Case
    {
        std::initializer_list<int> selected;
        int new_row;
    };
    // With nothing selected, the new line goes at the end, row 7. With rows 5 and 2 selected, it
    // goes below the lowest one on screen, row 5, so it lands at row 6.
    for (const Case &c : {Case{{}, 7}, Case{{5, 2}, 6}}) {
        widget_.setWildcards(numberedLines(7));
        changed_.clear();
        selectPatterns(c.selected);
        button("Add Line")->click();

        EXPECT_EQ(changed_.count(), 1);
        const AssetWildcardList lines = widget_.wildcards();
        ASSERT_EQ(lines.size(), 8);
        // A new line has an empty pattern, its second field off and its third field on.
        EXPECT_EQ(lines[c.new_row], (AssetWildcard{QString(), false, true})) << c.new_row;
        const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        // The selection moves to the new line's pattern cell alone, ready for the user to type
        // into it.
        EXPECT_EQ(selected[0], table_->model()->index(c.new_row, 0));
        EXPECT_EQ(table_->viewport()->findChild<QLineEdit *>(), nullptr) << "not opened for editing";
    }
}

TEST_F(AssetWildcardsWidgetTest, RemoveLines_TheSelectedOnesGoInOneChange)
{
    widget_.setWildcards(numberedLines(5));
    changed_.clear();
    // The rows are given out of order. Removing rows 1, 3 and 4 must still leave rows 0 and 2 in
    // their original order.
    selectPatterns({3, 1, 4});

    triggerMenu("Remove Lines");

    // All three removals arrive as one wildcardsChanged emission.
    EXPECT_EQ(changed_.count(), 1);
    const AssetWildcardList expected = {numberedLines(5)[0], numberedLines(5)[2]};
    EXPECT_EQ(widget_.wildcards(), expected);
}

TEST_F(AssetWildcardsWidgetTest, ContextMenu_ActionsFollowTheSelection)
{
    widget_.setWildcards(numberedLines(3));
    // The remove action is offered only with a selection, and its text switches to the plural for
    // more than one line.
    EXPECT_EQ(menuTexts(), QStringList{"Add Line"});
    selectPatterns({1});
    EXPECT_EQ(menuTexts(), (QStringList{"Add Line", "Remove Line"}));
    selectPatterns({0, 2});
    EXPECT_EQ(menuTexts(), (QStringList{"Add Line", "Remove Lines"}));

    // A check-box cell never joins the selection.
    table_->selectAll();
    // Selecting all of a three-row, three-column table yields only the three pattern cells.
    EXPECT_EQ(table_->selectionModel()->selectedIndexes().size(), 3);

    changed_.clear();
    selectPatterns({0});
    // With row 0 selected, the menu's Add Line inserts the empty line at row 1.
    triggerMenu("Add Line");
    EXPECT_EQ(changed_.count(), 1);
    EXPECT_EQ(widget_.wildcards().size(), 4);
    EXPECT_TRUE(widget_.wildcards()[1].pattern.isEmpty());
}

TEST_F(AssetWildcardsWidgetTest, RestoreDefaults_SilentOnTheDefaults)
{
    widget_.setWildcards(build::defaultAssetWildcards());
    changed_.clear();
    button("Restore Defaults")->click();
    // Restoring the defaults when they are already set is not a change, so nothing is emitted.
    EXPECT_EQ(changed_.count(), 0);

    widget_.setWildcards(numberedLines(2));
    changed_.clear();
    button("Restore Defaults")->click();
    EXPECT_EQ(changed_.count(), 1);
    EXPECT_EQ(widget_.wildcards(), build::defaultAssetWildcards());
}

TEST_F(AssetWildcardsWidgetTest, CheckBoxCells_ToggleOnReleaseInsideTheBoxOrOnSpace)
{
    widget_.setWildcards(numberedLines(2)); // line 0: source only
    changed_.clear();
    const QModelIndex runtime = table_->model()->index(0, 1);
    const QRect cell = table_->visualRect(runtime);
    auto *delegate = static_cast<build::CenteredCheckBoxDelegate *>(table_->itemDelegateForColumn(1));
    QStyleOptionViewItem option;
    option.initFrom(table_->viewport());
    option.rect = cell;
    // The box must lie inside the cell and be centred to within one pixel, so a click point has to
    // be chosen inside the box.
    const QRect box = delegate->checkBoxRect(option, runtime);
    ASSERT_TRUE(cell.contains(box));
    EXPECT_LE(std::abs(box.center().x() - cell.center().x()), 1);
    // This point is inside the cell but outside the box, so releasing there must not toggle.
    const QPoint outside(cell.left() + 1, cell.center().y());
    ASSERT_FALSE(box.contains(outside));

    QTest::mouseRelease(table_->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(changed_.count(), 0);
    // Pressing alone does not toggle; only the release inside the box that follows does.
    QTest::mousePress(table_->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(changed_.count(), 0);
    QTest::mouseRelease(table_->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(changed_.count(), 1);
    EXPECT_TRUE(widget_.wildcards()[0].primary);

    table_->setCurrentIndex(runtime);
    // Space toggles the current check cell back, while another key such as A does nothing.
    QTest::keyClick(table_, Qt::Key_Space);
    EXPECT_EQ(changed_.count(), 2);
    EXPECT_FALSE(widget_.wildcards()[0].primary);
    QTest::keyClick(table_, Qt::Key_A);
    EXPECT_EQ(changed_.count(), 2);
}

TEST_F(AssetWildcardsWidgetTest, Check_OneWindowRefilledUntilClosedThenANewCentredOne)
{
    ASSERT_TRUE(project_.isValid());
    widget_.setWildcards({{"*.png", false, true}});
    button("Check")->click();
    QPointer<build::AssetListWindow> first = widget_.checkList();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->parentWidget(), &widget_);
    // The first window is centred on the screen's available area, allowing four pixels of
    // Manhattan distance for the window frame.
    EXPECT_LE((first->frameGeometry().center() - widget_.screen()->availableGeometry().center()).manhattanLength(), 4);
    ASSERT_GT(first->model()->rowCount(), 0);

    // An edit empties the open list; "Check" fills the same window again.
    widget_.setWildcards({{"*.png", true, true}});
    EXPECT_EQ(first->model()->rowCount(), 0);
    // The window is moved so the test can show that a second Check reuses it and keeps the user's
    // position.
    first->move(10, 10);
    button("Check")->click();
    EXPECT_EQ(widget_.checkList(), first.data());
    EXPECT_GT(first->model()->rowCount(), 0);
    EXPECT_EQ(first->pos(), QPoint(10, 10));

    widget_.clearCheckList();
    EXPECT_EQ(first->model()->rowCount(), 0);

    first->close();
    // Closing the window leads to its deletion, and flushing deferred deletes makes the QPointer
    // null so the widget no longer reports it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(widget_.checkList(), nullptr);
    // After the old window is gone, Check creates a new window and centres it again.
    button("Check")->click();
    ASSERT_NE(widget_.checkList(), nullptr);
    EXPECT_LE((widget_.checkList()->frameGeometry().center() - widget_.screen()->availableGeometry().center())
                  .manhattanLength(),
              4);
}

} // namespace
