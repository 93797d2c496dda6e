/*
 * Tests the widget that edits copy rules, pairs of an absolute source path and a relative
 * destination, shown in a two-column table. The Editor fixture shows the widget, finds its table
 * and loads two rules. Tests cover the layout, the order of the meta-object's methods, and each
 * edit action. For each action, the rule list must change and dataChanged must fire once only when
 * the contents really change. Other tests cover add-line selection and scrolling, the context
 * menu, unusual data, and the model's assertion on an unknown header section. Typing, right clicks
 * and cell positions come from the shared list-editor test helpers.
 */
#include <build_tool/ui/CopyRulesWidget.h>

#include "../ListEditorTestSupport.h"

#include <build_tool/models/CopyRulesModel.h>
#include <build_tool/ui/PathDelegate.h>

#include <QHeaderView>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using build::CopyRuleList;
using build::CopyRulesWidget;

const CopyRuleList two_rules = {{"/home/ann/docs/readme.txt", "readme.txt"}, {"/home/ann/cfg", "config"}};

struct Editor
{
    // The widget is shown before the rules are set, and findChild assumes it holds a single table.
    Editor()
    {
        widget.resize(500, 300);
        widget.show();
        table = widget.findChild<QTableView *>();
        widget.setRules(two_rules);
    }

    CopyRulesWidget widget;
    QTableView *table = nullptr;
};

TEST(CopyRulesWidget, Built_TwoStretchedColumnsWithPathButtonAndNoRowNumbers)
{
    Editor editor;
    QTableView *table = editor.table;

    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "From (Absolute Path)");
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "To (Relative Path)");
    // An invalid vertical header value means the model supplies no row numbers.
    EXPECT_FALSE(table->model()->headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(table->verticalHeader()->isVisible());
    EXPECT_EQ(table->horizontalHeader()->minimumSectionSize(), 100);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_NE(qobject_cast<build::PathDelegate *>(table->itemDelegate()), nullptr);
    EXPECT_TRUE(table->hasMouseTracking());
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->index(1, 0).data().toString(), "/home/ann/cfg");
    EXPECT_EQ(table->model()->index(1, 1).data(Qt::EditRole).toString(), "config");
    EXPECT_TRUE(table->model()->index(0, 1).flags() & Qt::ItemIsEditable);
}

// Signatures are collected in declaration order starting at methodOffset. Reordering or adding a
// method shifts the indexes and fails this test.
TEST(CopyRulesWidget, MetaObject_SignalAndSlotsKeepTheirIndexes)
{
    const QMetaObject &meta = CopyRulesWidget::staticMetaObject;
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << meta.method(i).methodSignature();
    EXPECT_EQ(methods, (QStringList{"dataChanged()", "add_line()", "remove_line(int)", "select_line(int)"}));
}

TEST(CopyRulesWidget, Actions_ChangeTheRulesAndAnnounceRealChangesOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(Editor &)> act;
        CopyRuleList rules;
        int emitted;
    };
    // invokeMethod calls the slot by name, and on the same thread the default connection calls it
    // directly, so the removal is done when it returns.
    const auto removeLine = [](int num) {
        return [num](Editor &editor) { QMetaObject::invokeMethod(&editor.widget, "remove_line", Q_ARG(int, num)); };
    };
    // Indexes -1 and 2, the row count, are out of range and change nothing silently. setRules
    // emits even when it passes the same rules it already shows, unlike typing the same text,
    // which emits nothing.
    const Case cases[] = {
        {"add_line", [](Editor &editor) { editor.widget.findChild<QPushButton *>()->click(); },
         two_rules + CopyRuleList{{"", ""}}, 1},
        {"remove_line -1", removeLine(-1), two_rules, 0},
        {"remove_line n", removeLine(2), two_rules, 0},
        {"remove_line 0", removeLine(0), {two_rules[1]}, 1},
        {"setRules", [](Editor &editor) { editor.widget.setRules({{"/a", "b"}}); }, {{"/a", "b"}}, 1},
        {"setRules with what it shows", [](Editor &editor) { editor.widget.setRules(two_rules); }, two_rules, 1},
        {"typing the same text", [](Editor &editor) { buildtest::typeInto(editor.table, 0, 1, "readme.txt"); },
         two_rules, 0},
        {"typing another text", [](Editor &editor) { buildtest::typeInto(editor.table, 1, 1, "settings"); },
         {two_rules[0], {"/home/ann/cfg", "settings"}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        QSignalSpy changed(&editor.widget, &CopyRulesWidget::dataChanged);

        c.act(editor);

        EXPECT_EQ(editor.widget.rules(), c.rules);
        EXPECT_EQ(changed.count(), c.emitted);
        // The table's row count must follow the rule list after every action.
        EXPECT_EQ(editor.table->model()->rowCount(), c.rules.size());
    }
}

// Forty rules push the new row 40 below the visible part of the 300-pixel-high widget, so finding
// it inside the viewport proves the table scrolled. Row selection makes both of its cells
// selected.
TEST(CopyRulesWidget, AddLine_SelectsBothCellsOfTheNewRowAndScrollsToIt)
{
    Editor editor;
    CopyRuleList many;
    for (int i = 0; i < 40; ++i)
        many.append({QStringLiteral("/data/file_%1.txt").arg(i), QString()});
    editor.widget.setRules(many);

    auto *add = editor.widget.findChild<QPushButton *>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), "Add Line");
    add->click();

    const QAbstractItemModel *model = editor.table->model();
    EXPECT_EQ(editor.table->selectionModel()->selectedIndexes(),
              (QModelIndexList{model->index(40, 0), model->index(40, 1)}));
    EXPECT_TRUE(editor.table->viewport()->rect().contains(editor.table->visualRect(model->index(40, 0))));
    EXPECT_EQ(model->index(40, 0).data().toString(), "");
    EXPECT_EQ(model->index(40, 1).data().toString(), "");
}

TEST(CopyRulesWidget, RightClick_OffersRemoveOnARowOnlyAndRemovesTheFirstSelectedRow)
{
    Editor editor;
    QSignalSpy changed(&editor.widget, &CopyRulesWidget::dataChanged);

    // The result is compared with the texts of the actions the menu offered, and the "Remove"
    // action is used on row 0, emitting once.
    EXPECT_EQ(buildtest::rightClick(editor.table, buildtest::cellCenter(editor.table, 0), "Remove"),
              QStringList{"Remove"});
    EXPECT_EQ(editor.widget.rules(), CopyRuleList{two_rules[1]});
    EXPECT_EQ(changed.count(), 1);

    // The remaining row is selected, yet a click below it offers nothing.
    editor.table->selectRow(0);
    // A right click below the last row offers no action even while a row is selected, and nothing
    // is removed or announced.
    EXPECT_EQ(buildtest::rightClick(editor.table, buildtest::belowLastRow(editor.table), "Remove"), QStringList());
    EXPECT_EQ(editor.widget.rules(), CopyRuleList{two_rules[1]});
    EXPECT_EQ(changed.count(), 1);
}

TEST(CopyRulesWidget, ContextMenu_NeedsARowUnderTheClickAndASelection)
{
    Editor editor;
    QMenu menu;

    // Without a selection, a click on a row adds nothing and returns false. A click below the rows
    // also fails, even with row 1 selected.
    EXPECT_FALSE(editor.widget.fillContextMenu(menu, buildtest::cellCenter(editor.table, 1)));
    editor.table->selectRow(1);
    EXPECT_FALSE(editor.widget.fillContextMenu(menu, buildtest::belowLastRow(editor.table)));
    EXPECT_TRUE(menu.actions().isEmpty());

    // The action removes the first selected row, wherever the click was.
    ASSERT_TRUE(editor.widget.fillContextMenu(menu, buildtest::cellCenter(editor.table, 0)));
    ASSERT_EQ(menu.actions().size(), 1);
    menu.actions().first()->trigger();
    EXPECT_EQ(editor.widget.rules(), CopyRuleList{two_rules[0]});
}

TEST(CopyRulesWidget, DamagedRules_ShowAsTheyAre)
{
    Editor editor;
    const QString long_path = QStringLiteral("/") + QString(5000, QLatin1Char('d'));
    // Empty cells, duplicate rules, a path of 5001 characters and a non-ASCII destination must all
    // be shown unchanged.
    const CopyRuleList damaged = {{"", ""}, {"/same", "same"}, {"/same", "same"}, {long_path, "Данные/数据"}};

    editor.widget.setRules(damaged);

    const QAbstractItemModel *model = editor.table->model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(0, 0).data().toString(), "");
    EXPECT_EQ(model->index(2, 1).data().toString(), "same");
    EXPECT_EQ(model->index(3, 0).data().toString(), long_path);
    EXPECT_EQ(model->index(3, 1).data().toString(), "Данные/数据");
    // Row 4 lies past the end, so its data is an invalid QVariant.
    EXPECT_FALSE(model->index(4, 0).data().isValid());
}

TEST(CopyRulesWidgetDeathTest, HeaderOfAThirdColumn_IsABrokenInvariant)
{
    build::CopyRulesModel model;
    // Only sections 0 and 1 exist. The assertion message is matched as a regular expression, so
    // its parentheses are escaped.
    EXPECT_DEATH(model.headerData(2, Qt::Horizontal), "CopyRulesModel::headerData\\(\\): bad section");
}

} // namespace
