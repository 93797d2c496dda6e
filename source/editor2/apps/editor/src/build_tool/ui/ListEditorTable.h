#pragma once

class QAbstractItemModel;
class QPushButton;
class QString;
class QTableView;
class QVBoxLayout;

namespace build {

// The parts the build window's list editors share.

// A table over `model` as the list editors show one: alternating rows, one whole row selected at
// a time, a custom context menu, no row numbers, the columns stretched over the width.
QTableView *createListEditorTable(QAbstractItemModel *model);

// Appends to `layout` a row holding a push button with `text` at its left; returns the button.
QPushButton *addButtonRow(QVBoxLayout *layout, const QString &text);

// Selects every cell of `row` (replacing the selection) and scrolls the row into view.
void selectTableRow(QTableView *table, int row);

} // namespace build
