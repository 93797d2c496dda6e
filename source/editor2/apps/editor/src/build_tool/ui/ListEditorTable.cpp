/*
 * Builds the pieces the list editors share: a preset table, a row with one left-aligned button,
 * and a row selector that also scrolls.
 */
#include <build_tool/ui/ListEditorTable.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace build {

QTableView *createListEditorTable(QAbstractItemModel *model)
{
    auto *table = new QTableView();
    table->setModel(model);
    table->setAlternatingRowColors(true);
    // Together with SelectRows, a click selects exactly one whole row, which the editors' Remove
    // action reads through the first selected index.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setShowGrid(true);
    return table;
}

QPushButton *addButtonRow(QVBoxLayout *layout, const QString &text)
{
    auto *row = new QHBoxLayout();
    auto *button = new QPushButton(text);
    row->addWidget(button);
    // The stretch after the button pushes it to the left edge of the row.
    row->addStretch(0);
    layout->addLayout(row);
    return button;
}

void selectTableRow(QTableView *table, int row)
{
    const QAbstractItemModel *model = table->model();
    const QModelIndex first = model->index(row, 0);
    // The selection spans the row from column 0 to the last column: for a two-column model and row
    // 3 it runs from (3,0) to (3,1).
    const QModelIndex last = model->index(row, model->columnCount() - 1);
    table->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    // A model reset lays the rows out later; scrolling before that would stop at the old end.
    table->doItemsLayout();
    table->scrollTo(first, QAbstractItemView::EnsureVisible);
}

} // namespace build
